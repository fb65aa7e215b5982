/*
 * A fixed-layout table cell for one charge item: four views sit at set points across the 320-point
 * row. setBalanceItems fills them from a BalanceItemsModel and keeps that model for
 * balanceItems(). kindText maps the TollType codes "0" to "3" to their labels.
 */
#include "app/propertyfee/BalanceCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

BalanceCell::BalanceCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // Rows do not highlight when tapped.
    setSelectionStyle(SelectionStyle::None);
    const pf::ViewProps text{.background = pf::Color::clear(), .font = pf::Font::systemFont(14)};
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(15, 12, 130, 20)), text);
    m_imageOpen = pf::add(contentView(), new pf::ImageView(QRectF(150, 12, 20, 20)));
    m_lblStatus = pf::add(contentView(), new pf::Label(QRectF(176, 12, 60, 20)), text);
    m_lblType = pf::add(
        contentView(), new pf::Label(QRectF(245, 12, 60, 20)),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(14), .alignment = Qt::AlignRight});
}

QString BalanceCell::kindText(const QString &tollType)
{
    static const QHash<QString, QString> kinds{{"0", QStringLiteral("固定")},
                                               {"1", QStringLiteral("抄表")},
                                               {"2", QStringLiteral("面积")},
                                               {"3", QStringLiteral("动态")}};
    // QHash::value answers an empty string for a code not in the table, so a TollType of "7" shows
    // no kind at all.
    return kinds.value(tollType);
}

void BalanceCell::setBalanceItems(const BalanceItemsModel &item)
{
    m_lblName->setText(item.Name);
    // Any `checked` value other than the text "0" counts as opened.
    const bool opened = item.checked != QLatin1String("0");
    m_imageOpen->setImage(
        pf::Image::named(opened ? QStringLiteral("icon_open") : QStringLiteral("icon_unopen")));
    m_lblStatus->setText(opened ? QStringLiteral("已开通") : QStringLiteral("未开通"));
    m_lblStatus->setTextColor(opened ? pf::Color::hex("#FF6600") : pf::Color::gray());
    // A kind the app does not know shows none, never the kind of the row the cell showed before.
    m_lblType->setText(kindText(item.TollType));
    // Stored after the views are set, so balanceItems() answers with the row last shown.
    m_balanceItems = item;
}
