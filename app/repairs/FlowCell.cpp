/*
 * Lays out one timeline row and sizes the row from its note. The same 12-point font and 215-point
 * width serve both noteHeight (used by rowHeight for the table's row height) and the note label,
 * so the row height and the label height agree. isFirst and isLast must be set before
 * setFlowModel, because it picks the card images from them.
 */
#include "app/repairs/FlowCell.h"

#include "app/common/AppStyle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

namespace {

pf::Font flowNoteFont()
{
    return pf::Font::systemFont(12);
}

// Empty text gives an empty label. Any other text is read as whole seconds, and text that is not a
// number parses as 0.
QString flowDate(const QString &seconds, const QString &format)
{
    if (seconds.isEmpty())
        return {};
    return pf::DateFormat::format(pf::Date(double(seconds.toLongLong())), format);
}

} // namespace

FlowCell::FlowCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(pf::Color::clear());
    contentView()->setBackgroundColor(pf::Color::clear());
    m_lblDay = pf::add(contentView(), new pf::Label(QRectF(2, 10, 46, 14)),
                       {.background = pf::Color::clear(),
                        .textColor = AppColor::bodyText(),
                        .font = pf::Font::systemFont(11),
                        .alignment = Qt::AlignCenter});
    m_lblTime = pf::add(contentView(), new pf::Label(QRectF(2, 26, 46, 14)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(11),
                         .alignment = Qt::AlignCenter});
    m_imageIcon = pf::add(contentView(), new pf::ImageView(QRectF(52, 8, 24, 24)));
    m_imageHeadBg = pf::add(contentView(), new pf::ImageView(QRectF(80, 0, 230, 40)));
    m_imageBottonBg = pf::add(contentView(), new pf::ImageView(QRectF(80, 40, 230, 40)));
    m_lblName = pf::add(
        contentView(), new pf::Label(QRectF(90, 10, 210, 20)),
        {.background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::small()});
    m_lblNotice = pf::add(
        contentView(), new pf::Label(QRectF(88, 50, kNoteWidth, 20)),
        {.background = pf::Color::clear(), .textColor = AppColor::secondaryText(), .font = flowNoteFont()});
    m_lblNotice->setNumberOfLines(0);
}

qreal FlowCell::noteHeight(const QString &note)
{
    // The box is 2000 points high, so only the width limits the measured text.
    return pf::TextMeasurer::shared().measure(note, flowNoteFont(), QSizeF(kNoteWidth, 2000)).height();
}

qreal FlowCell::rowHeight(const QString &note)
{
    const qreal height = noteHeight(note);
    // The result equals the bottom of the lower card: the note starts at 50 and the card ends 10
    // below it. So a 40-point note gives 100, and any note under 20 points is held at 20, giving
    // 80.
    return height < 20 ? 80 : height + 60;
}

QString FlowCell::dayPutOut(const QString &seconds)
{
    return flowDate(seconds, QStringLiteral("M月d日"));
}

QString FlowCell::timesPutOut(const QString &seconds)
{
    return flowDate(seconds, QStringLiteral("HH:mm"));
}

QString FlowCell::iconName(const QString &state)
{
    // States 1 and 2 share the in-progress icon. Any other state, including an empty one, gets the
    // closing icon.
    if (state == QStringLiteral("0"))
        return QStringLiteral("icon_daichuli.png");
    if (state == QStringLiteral("1") || state == QStringLiteral("2"))
        return QStringLiteral("icon_chulizhon.png");
    if (state == QStringLiteral("3"))
        return QStringLiteral("icon_yichuli.png");
    if (state == QStringLiteral("4"))
        return QStringLiteral("icon_pinglunwancheng.png");
    return QStringLiteral("icon_chulijieshu.png");
}

void FlowCell::setFlowModel(const FlowModel &model)
{
    m_lblDay->setText(dayPutOut(model.create_time));
    m_lblTime->setText(timesPutOut(model.create_time));
    m_lblName->setText(model.state_name);
    m_lblNotice->setText(model.content);
    const qreal height = noteHeight(model.content);
    QRectF notice = m_lblNotice->frame();
    // The label is held at least 20 points high, so a short or empty note keeps one line of room.
    notice.setHeight(height < 20 ? 20 : height);
    m_lblNotice->setFrame(notice);

    m_imageHeadBg->setImage(
        pf::Image::named(isFirst ? QStringLiteral("cell_top_gray.png") : QStringLiteral("cell_top_zhi.png")));
    QRectF lower = m_imageBottonBg->frame();
    // The lower card starts at 40 and runs to 10 below the note. For example, a 20-point note
    // gives 50 + 20 + 10 - 40 = 40.
    lower.setHeight(notice.y() + notice.height() + 10 - 40);
    m_imageBottonBg->setFrame(lower);
    const pf::EdgeInsets caps{10, 10, 10, 10};
    // The 10-point caps keep the card's edges intact while the middle tiles to fill the varying
    // height.
    m_imageBottonBg->setImage(
        pf::Image::named(isLast ? QStringLiteral("cell_bottom.png") : QStringLiteral("cell_bank.png"))
            .resizable(caps, pf::Image::ResizingMode::Tile));
    m_imageIcon->setImage(pf::Image::named(iconName(model.state)));
    m_model = model;
}
