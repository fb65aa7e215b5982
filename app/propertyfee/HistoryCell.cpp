/*
 * Builds and fills the row of one payment in the payment log. The constructor lays out an icon and
 * five labels once. setPayLogModel then rewrites every one of them from the record and keeps the
 * record for the accessor, so a dequeued cell carries nothing over from its earlier row.
 */
#include "app/propertyfee/HistoryCell.h"

#include "app/common/AmountFormatter.h"
#include "app/common/DateFormatter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

HistoryCell::HistoryCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // The frames assume a 320-point-wide row: a 40-by-40 icon at the left, three text lines at y
    // 8, 30 and 50 starting at x 60, and the fee and date right-aligned so both end at x 310.
    const pf::ViewProps main{.background = pf::Color::clear(), .font = pf::Font::systemFont(15)};
    const pf::ViewProps minor{
        .background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(12)};
    m_imagePayIcon = pf::add(contentView(), new pf::ImageView(QRectF(10, 17, 40, 40)));
    m_lblPayType = pf::add(contentView(), new pf::Label(QRectF(60, 8, 130, 20)), main);
    m_lblChargefee = pf::add(contentView(), new pf::Label(QRectF(190, 8, 120, 20)),
                             {.background = pf::Color::clear(),
                              .textColor = pf::Color::hex("#FF6600"),
                              .font = pf::Font::systemFont(15),
                              .alignment = Qt::AlignRight});
    m_lblContextNO = pf::add(contentView(), new pf::Label(QRectF(60, 30, 250, 18)), minor);
    m_lblTollid = pf::add(contentView(), new pf::Label(QRectF(60, 50, 170, 18)), minor);
    m_lblDate = pf::add(contentView(), new pf::Label(QRectF(230, 50, 80, 18)),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::gray(),
                         .font = pf::Font::systemFont(12),
                         .alignment = Qt::AlignRight});
}

QString HistoryCell::iconName(const QString &chargetype)
{
    // The table is built on the first call only. value() gives an empty QString for any way of
    // payment not listed, and setPayLogModel turns that into an empty image.
    static const QHash<QString, QString> icons{
        {QStringLiteral("现金"), QStringLiteral("icon_xianjin.png")},
        {QStringLiteral("银行转账"), QStringLiteral("icon_yinhangzhuan_.png")},
        {QStringLiteral("网上交费"), QStringLiteral("icon_wangshang.png")}};
    return icons.value(chargetype);
}

void HistoryCell::setPayLogModel(const PayLogModel &model)
{
    // A way the app does not know shows no icon, never the icon of the row the cell showed before.
    const QString icon = iconName(model.chargetype);
    m_imagePayIcon->setImage(icon.isEmpty() ? pf::Image() : pf::Image::named(icon));
    m_lblPayType->setText(model.chargetype);
    m_lblContextNO->setText(QStringLiteral("支票号码：") + model.contextnumber);
    m_lblChargefee->setText(AmountFormatter::format(QStringLiteral("%0.2f元"), model.chargefee));
    m_lblTollid->setText(QStringLiteral("收据编号：") + model.tollid);
    // A chargedate that does not parse as yyyy-MM-dd leaves the date label empty rather than
    // keeping the text of the row the cell held before. A parsed date is shown as month and day
    // only.
    const std::optional<pf::Date> date =
        DateFormatter::stringToDateCustom(model.chargedate, QStringLiteral("yyyy-MM-dd"));
    m_lblDate->setText(date ? DateFormatter::dateToStringCustom(*date, QStringLiteral("M月d日")) : QString());
    m_payLogModel = model;
}
