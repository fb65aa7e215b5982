/*
 * Builds a non-selectable progress-step row: a background image, two small centred white labels on
 * the left for the day and the time, and a bold white name to their right. setStrName fills every
 * part from strTime and strImageName, so those must be set before it is called.
 */
#include "app/repairs/OrderFlowCell.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

OrderFlowCell::OrderFlowCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_imageBg = pf::add(contentView(), new pf::ImageView(QRectF(10, 0, 300, 50)));
    m_lblDay = pf::add(contentView(), new pf::Label(QRectF(6, 8, 60, 16)),
                       {.background = pf::Color::clear(),
                        .textColor = pf::Color::whiteColor(),
                        .font = pf::Font::systemFont(11),
                        .alignment = Qt::AlignCenter});
    m_lblTime = pf::add(contentView(), new pf::Label(QRectF(6, 26, 60, 16)),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::whiteColor(),
                         .font = pf::Font::systemFont(11),
                         .alignment = Qt::AlignCenter});
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(74, 10, 216, 30)),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::whiteColor(),
                         .font = pf::Font::boldSystemFont(15)});
}

void OrderFlowCell::setStrName(const QString &name)
{
    if (!strTime.isEmpty()) {
        // strTime is read as a whole number; non-empty text that is not a number reads as 0 and
        // still produces a date, rather than blank labels.
        const pf::Date date(double(strTime.toLongLong()));
        m_lblDay->setText(pf::DateFormat::format(date, QStringLiteral("M月d日")));
        m_lblTime->setText(pf::DateFormat::format(date, QStringLiteral("HH:mm")));
    } else {
        // An empty time clears both labels, so a reused cell does not keep an earlier step's day
        // and time.
        m_lblDay->setText(QString());
        m_lblTime->setText(QString());
    }
    m_lblName->setText(name);
    // The background is looked up by name on every fill, and the name is stored only after the
    // labels are set.
    m_imageBg->setImage(pf::Image::named(strImageName));
    strName = name;
}
