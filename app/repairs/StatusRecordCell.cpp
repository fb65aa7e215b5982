/*
 * Lays out the shared record row's four views once in the constructor. fill then sets them for one
 * record; it is protected, for the row types built on this one.
 */
#include "app/repairs/StatusRecordCell.h"

#include "app/common/AppStyle.h"
#include "app/common/TimeCharge.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

StatusRecordCell::StatusRecordCell(const QString &reuseIdentifier)
    : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::Gray);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    // 17 points from the top centres the 40-point icon in the 75-point row (17 + 40 + 18).
    m_imageIcon = pf::add(contentView(), new pf::ImageView(QRectF(12, 17, 40, 40)));
    m_lblContent = pf::add(
        contentView(), new pf::Label(QRectF(62, 12, 225, 22)),
        {.background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::small()});
    m_lblDate = pf::add(contentView(), new pf::Label(QRectF(62, 42, 165, 20)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(11)});
    // The date label spans x 62 to 227 and the status label 227 to 287, so they share the second
    // line side by side.
    m_lblStatus = pf::add(contentView(), new pf::Label(QRectF(227, 42, 60, 20)),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::orangeColor(),
                           .font = pf::Font::systemFont(13),
                           .alignment = Qt::AlignRight | Qt::AlignVCenter});
}

QString StatusRecordCell::dateText(const QString &seconds)
{
    return TimeCharge::timeChargeToCustomDate(seconds, QStringLiteral("yyyy-MM-dd HH:mm"));
}

void StatusRecordCell::fill(const QString &content, const QString &dateTitle, const QString &createTime,
                            const RecordStatus &status)
{
    m_lblContent->setText(content);
    // The title is joined straight to the date with nothing between them, so the title carries its
    // own separator. E.g. "投诉日期：" followed by "yyyy-MM-dd HH:mm".
    m_lblDate->setText(dateTitle + dateText(createTime));
    m_lblStatus->setText(status.text);
    // status.image is a picture name, looked up through pf::Image::named.
    m_imageIcon->setImage(pf::Image::named(status.image));
}
