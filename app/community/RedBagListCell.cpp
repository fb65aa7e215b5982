/*
 * Lays out a 60-point list row in its constructor: date and time on the left, kind and red amount
 * on the right, and a one-point line along the bottom. setRedReceiveModel fills the labels from a
 * record. The sign of the amount comes from the flag, so setIsLeftOrRight must be called before
 * the record is set, and a reused cell keeps its last flag. The static formatters are also used by
 * the detail screen.
 */
#include "app/community/RedBagListCell.h"

#include "app/common/AppStyle.h"
#include "app/community/EpochText.h"
#include "platform/ui/ViewProps.h"

RedBagListCell::RedBagListCell() : pf::TableViewCell(pf::TableViewCell::Style::Default, kIdentifier)
{
    setBackgroundColor(pf::Color::clear());
    setSelectionStyle(pf::TableViewCell::SelectionStyle::Gray);
    pf::View *content = contentView();
    m_lblDate = pf::add(
        content, new pf::Label(QRectF(15, 10, 100, 20)),
        {.background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::small()});
    m_lblHour = pf::add(
        content, new pf::Label(QRectF(15, 32, 100, 18)),
        {.background = pf::Color::clear(), .textColor = AppColor::secondaryText(), .font = AppFont::tiny()});
    m_lblTypeName = pf::add(
        content, new pf::Label(QRectF(120, 20, 110, 20)),
        {.background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::small()});
    m_lblPrice = pf::add(content, new pf::Label(QRectF(230, 20, 75, 20)),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::rgb255(214, 0, 0),
                          .font = pf::Font::boldSystemFont(15),
                          .alignment = Qt::AlignRight | Qt::AlignVCenter});
    // The line sits at y 59, the last point of the 60-point row.
    pf::add(content, new pf::View(QRectF(10, kHeight - 1, 300, 1)), {.background = AppColor::fieldBorder()});
}

QString RedBagListCell::dayPutOut(const QString &seconds)
{
    return epochText(seconds, QStringLiteral("yyyy-MM-dd"));
}

QString RedBagListCell::timesPutOut(const QString &seconds)
{
    return epochText(seconds, QStringLiteral("HH:mm"));
}

QString RedBagListCell::priceText(const QString &sum, bool received)
{
    // The sum is inserted as given: "5" gives "5元" received or "-5元" spent, and an empty sum gives
    // "元" or "-元".
    return (received ? QStringLiteral("%1元") : QStringLiteral("-%1元")).arg(sum);
}

void RedBagListCell::setRedReceiveModel(const RedReceiveModel &record)
{
    m_lblDate->setText(dayPutOut(record.create_time));
    m_lblHour->setText(timesPutOut(record.create_time));
    m_lblTypeName->setText(record.typeName);
    // The flag starts true, so a cell that is never told its side shows received amounts.
    m_lblPrice->setText(priceText(record.sum, m_isLeftOrRight));
}
