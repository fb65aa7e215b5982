/*
 * Shows one electricity purchase as boxed title/value rows under a status icon and its order
 * number. For a paid status, the view first asks the server for the recharge code by order `sn`.
 * The rows are built when that reply arrives with `kCodeTag`. Any other status builds the rows at
 * once with an empty code and adds a "继续支付" button. That button pushes a new purchase screen for
 * the same meter.
 */
#include "app/bills/PayBilllRecordDetaiViewController.h"

#include "app/bills/IBuyElecNowViewController.h"
#include "app/bills/PowerFeesModel.h"
#include "app/cashier/result/PayUintView.h"
#include "app/common/PaidLook.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

void PayBilllRecordDetaiViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("买电详情"), true);
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_scrollView =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});
    // The paid path returns before the button is made, so a paid purchase never offers to pay
    // again.
    if (PowerFeesModel::isPaid(status)) {
        getUserDataPage(sn);
        return;
    }
    // An unpaid purchase has no recharge code, so the code row shows empty.
    FRechargeCode = QString(QLatin1String(""));
    Finterface = QString(QLatin1String(""));
    addContextView(rowValues());
    // The button sits at a fixed y of 350, under the rows.
    m_buy = pf::add(m_scrollView, new pf::Button(QRectF(10, 350, 300, 40)),
                    {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(18)});
    m_buy->setTitle(QStringLiteral("继续支付"));
    m_buy->setBackgroundImage(pf::Image::named(QStringLiteral("btnban.png")));
    m_buy->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedBuyElecNow(); });
}

void PayBilllRecordDetaiViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

void PayBilllRecordDetaiViewController::getUserDataPage(const QString &orderSn)
{
    addRequestOperation(
        signRequestURL(QStringLiteral("/1.0/powerRechargeCode?sn=") + api::pathValue(orderSn)), {}, kCodeTag,
        Get);
}

void PayBilllRecordDetaiViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // Replies with any other tag are ignored.
    if (tag != kCodeTag)
        return;
    // Going through a `QVariant` turns a numeric or a string JSON value into text alike.
    FRechargeCode = data.value(QStringLiteral("recharge_code")).toVariant().toString();
    Finterface = data.value(QStringLiteral("interface_order")).toVariant().toString();
    addContextView(rowValues());
}

QStringList PayBilllRecordDetaiViewController::rowValues() const
{
    // The values line up by index with the titles in `addContextView`. The first pair is empty and
    // the second is the fetched recharge code.
    return {QString(QLatin1String("")),
            FRechargeCode,
            meter,
            customer_name,
            meter_address,
            PowerFeesModel::timeText(create_time, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            bank_pay};
}

void PayBilllRecordDetaiViewController::addContextView(const QStringList &values)
{
    static const QStringList titles = {QString(),
                                       QStringLiteral("买电码 :"),
                                       QStringLiteral("电表号 :"),
                                       QStringLiteral("签约人 :"),
                                       QStringLiteral("电表地址 :"),
                                       QStringLiteral("下单时间 :"),
                                       QStringLiteral("支付金额:")};
    QList<PayUintView::Row> rows;
    // `value(i)` gives an empty string where fewer values than titles are passed.
    for (int i = 0; i < titles.size(); ++i)
        rows.append({titles.at(i), values.value(i)});
    // The stack starts 20 points down and returns the height kept in `viewheight`.
    viewheight = PayUintView::stackBoxedRows(m_scrollView, 20, rows, Qt::AlignLeft);
    // Not paid shows status13. Paid with status "99" shows status15. Any other paid status shows
    // status14.
    const QString icon = !PaidLook(status).isPaid()      ? QStringLiteral("status13")
                         : status == QLatin1String("99") ? QStringLiteral("status15")
                                                         : QStringLiteral("status14");
    // The icon and the order number are laid over the top-left of the rows.
    pf::add(m_scrollView, new pf::ImageView(QRectF(14, 23, 34, 34)))->setImage(pf::Image::named(icon));
    pf::add(
        m_scrollView, new pf::Label(QRectF(54, 25, 220, 20), pf::format("订单号: %@", sn)),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(13)});
}

void PayBilllRecordDetaiViewController::didPressedBuyElecNow()
{
    // Only the meter, holder and address go to the new purchase; the amount is chosen again there.
    auto purchase = std::make_unique<IBuyElecNowViewController>();
    purchase->recMeter = meter;
    purchase->recCustomer_name = customer_name;
    purchase->recMeter_address = meter_address;
    pushIfNavigated(std::move(purchase));
}
