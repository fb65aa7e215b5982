/*
 * Builds the card panel once in the constructor and fills it in setCard. setCard keeps the raw
 * row, so the action buttons hand back the row shown at the moment of the tap rather than one
 * captured when the cell was built. The line formats are chosen by kind, and each line's value
 * goes into its format's placeholder. Only a Home cell gets action buttons; in a Manage cell
 * actionButton returns null.
 */
#include "app/bills/PowerCardCell.h"

#include "app/bills/PowerAddressModel.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace {

// The three lines of each kind.
const char *const kHomeLines[] = {"卡号: %@", "姓名: %@", "地址: %@"};
// Both tables list the card number, the holder and the address in that order, matching the values
// array setCard builds.
const char *const kManageLines[] = {"电表卡号 : %@", "签约人 : %@", "地址 :  %@"};

pf::Label *cardLabel(pf::View *parent, const QRectF &frame, const QString &text = QString(), qreal size = 13)
{
    return pf::add(parent, new pf::Label(frame, text),
                   {.background = pf::Color::clear(), .font = pf::Font::systemFont(size)});
}

void cardImage(pf::View *parent, const QRectF &frame, const QString &name)
{
    pf::add(parent, new pf::ImageView(frame))->setImage(pf::Image::named(name));
}

} // namespace

PowerCardCell::PowerCardCell(Kind kind) : pf::TableViewCell(Style::Default, kIdentifier), m_kind(kind)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(pf::Color::clear());
    // A Home panel is 170 tall to hold the three action rows; a Manage panel holds only the three
    // lines in 76.
    const qreal height = kind == Kind::Home ? 170 : 76;
    m_panel = pf::add(contentView(), new pf::ImageView(QRectF(10, 5, 300, height)));
    cardImage(m_panel, QRectF(10, 24, 30, 30), QStringLiteral("dianci(1).png"));
    for (int i = 0; i < 3; ++i)
        m_lines[i] = cardLabel(m_panel, QRectF(50, 12 + 17 * i, 250, 20));
    if (kind == Kind::Home)
        addActions();
}

void PowerCardCell::addActions()
{
    pf::setProps(cardLabel(m_panel, QRectF(190, 26, 100, 20), QStringLiteral("立即买电"), 14),
                 {.textColor = pf::Color::hex(QStringLiteral("#FF6600")), .alignment = Qt::AlignRight});
    cardImage(m_panel, QRectF(0, 80, 300, 1), QStringLiteral("line3.png"));
    cardImage(m_panel, QRectF(0, 125, 300, 1), QStringLiteral("line3.png"));
    cardLabel(m_panel, QRectF(30, 92, 280, 20), QStringLiteral("买电记录:"), 14);
    cardLabel(m_panel, QRectF(30, 135, 280, 20), QStringLiteral("电表管理:"), 14);
    const pf::Image arrow = pf::Image::named(QStringLiteral("ico_arrow"));
    // One arrow sits beside the buy label and one beside each of the two rows under the
    // separators.
    for (const qreal y : {30, 100, 140})
        cardImage(m_panel, QRectF(290, y, arrow.size().width(), 12), QStringLiteral("ico_arrow"));
    // In content coordinates the buy button covers y 5 to 85, and the records and management
    // buttons cover 85 to 130 and 130 to 175, matching the rows under the separators at 80 and 125
    // of the panel.
    const QRectF frames[] = {QRectF(10, 5, 300, 80), QRectF(10, 85, 300, 45), QRectF(10, 130, 300, 45)};
    for (int i = 0; i < 3; ++i) {
        m_actions[i] = pf::add(contentView(), new pf::Button(frames[i]), {.background = pf::Color::clear()});
        // The index is captured by value and cast to Action, so the frames must follow the order
        // Buy, Records, Manage; m_card is read when the tap happens.
        m_actions[i]->addTarget(pf::Control::TouchUpInside, [this, i](pf::Control *) {
            // With no callback set, taps do nothing.
            if (actionTapped)
                actionTapped(Action(i), m_card);
        });
    }
}

void PowerCardCell::setCard(const QJsonObject &row, const QString &background)
{
    m_card = row;
    m_panel->setImage(pf::Image::named(background));
    const auto card = recordWithDataDict<PowerAddressModel>(row);
    const char *const *formats = m_kind == Kind::Home ? kHomeLines : kManageLines;
    const QString values[] = {card.meter, card.customer_name, card.meter_address};
    for (int i = 0; i < 3; ++i)
        m_lines[i]->setText(pf::format(formats[i], values[i]));
}

pf::Button *PowerCardCell::actionButton(Action action) const
{
    // Null in a Manage cell, whose buttons are never made.
    return m_actions[int(action)];
}
