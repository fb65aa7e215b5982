/*
 * Builds the purchase detail screen. viewDidLoad adds an empty scroll view and asks for the order
 * by its id. The reply fills m_record, and then the status rows, the goods block and the context
 * rows are stacked top to bottom. The scroll content is sized from the last y. The phone button
 * hands the shop's number to the owned MerchantCall, which confirms before it dials.
 */
#include "app/cashier/shop/OrderDetailViewController.h"

#include "app/common/TimeCharge.h"
#include "app/net/ApiSupport.h"
#include "app/shell/TaggedRequest.h"
#include "app/views/ShowInfoView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

void OrderDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("订单记录详情"), true);
    // The scroll view starts below the bar, at 64 on system 7 or later and 44 before it; its
    // height always subtracts 64.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_scrollView =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});
    // Nothing inside the scroll view is drawn until this reply reaches takeRecord.
    sendTaggedRequest(signRequestURL(QStringLiteral("/1.0/order/") + api::pathValue(orderID)), {}, kDetailTag,
                      Get, this, [this](const QJsonObject &data, int) { takeRecord(data); });
}

void OrderDetailViewController::takeRecord(const QJsonObject &data)
{
    // The model is filled from the whole reply object, not from a nested entry.
    m_record = recordWithDataDict<OrderDetaiLModel>(data);
    // The buyer's name, address and phone are personal: the log shows the record masked.
    pf::log("%@", pf::redacted(api::jsonText(data)));
    // The status and amount labels take y 10 to 52, so the goods block starts at 60.
    processingOrders(m_record.statusName, m_record.amount);
    ShowInfoView *goods = ShowInfoView::initWithPointYDescribe(60, m_record.goods_brief, m_record.goods_url);
    m_scrollView->addSubview(goods);
    // The context rows start 10 below the goods block; for example, a goods block 80 high puts the
    // first row at y 150.
    viewheight = addOrderContextView(60 + goods->showInfoViewHeight() + 10);
    // Sixty spare points below the last y keep the final view clear of the bottom when scrolled.
    m_scrollView->setContentSize(QSizeF(320, viewheight + 60));
}

// A purchase's status reads by its name: red while it waits for payment ("待付款", "已下单，待付款"), once it
// is cancelled ("订单已取消") or after its payment failed ("支付失败"); green for every other name (paid,
// shipped, completed, whatever code the server gives it).
pf::Color OrderDetailViewController::statusColor(const QString &statusName)
{
    // The name is trimmed first, so surrounding spaces cannot turn a red status green.
    const QString name = statusName.trimmed();
    // endsWith covers both "待付款" and "已下单，待付款".
    const bool unpaid = name.endsWith(QStringLiteral("待付款")) || name == QStringLiteral("订单已取消") ||
                        name == QStringLiteral("支付失败");
    return unpaid ? pf::Color::redColor() : pf::Color::greenColor();
}

void OrderDetailViewController::processingOrders(const QString &status, const QString &amount)
{
    const pf::Font font = pf::Font::systemFont(15);
    pf::add(m_scrollView, new pf::Label(QRectF(10, 10, 70, 19), QStringLiteral("订单状态 :")),
            {.background = pf::Color::clear(), .textColor = pf::Color::black(), .font = font});
    pf::add(m_scrollView, new pf::Label(QRectF(83, 10, 150, 19), status),
            {.background = pf::Color::clear(), .textColor = statusColor(status), .font = font});
    pf::add(m_scrollView, new pf::Label(QRectF(10, 33, 70, 19), QStringLiteral("应付金额 :")),
            {.background = pf::Color::clear(), .textColor = pf::Color::black(), .font = font});
    pf::add(m_scrollView, new pf::Label(QRectF(83, 33, 90, 19), amount),
            {.background = pf::Color::clear(), .textColor = pf::Color::redColor(), .font = font});
}

qreal OrderDetailViewController::addOrderContextView(qreal y)
{
    // Each row goes at the running y, and y then advances by the row's height less 1, so
    // neighbouring borders overlap by one point. The lambda returns the row's own y, so a button
    // can line up with it.
    auto addRow = [this, &y](const QString &title, const QString &value) {
        ShowInfoView *row = ShowInfoView::initWithPointYInformation(float(y), title, value);
        m_scrollView->addSubview(row);
        const qreal rowY = y;
        y += row->showInfoViewHeight() - 1;
        return rowY;
    };
    addRow(QStringLiteral("下单日期 :"), TimeCharge::longlongToDate(m_record.create_time));
    addRow(QStringLiteral("订单编号 :"), m_record.sn);
    // A 12-point gap separates the order rows from the buyer rows.
    y += 12;
    addRow(QStringLiteral("收货地址 :"), m_record.buyer_address);
    addRow(QStringLiteral("姓名 :"), m_record.buyer_name);
    addRow(QStringLiteral("电话 :"), m_record.buyer_tel);
    // The divider sits 10 below the buyer rows and the merchant heading 33 below them. y then
    // jumps 60, so the merchant rows clear the heading.
    pf::add(m_scrollView, new pf::View(QRectF(0, y + 10, 320, 1)),
            {.borderWidth = 1, .borderColor = pf::Color::hex(QStringLiteral("#B3B3B3"))});
    pf::add(m_scrollView, new pf::Label(QRectF(10, y + 33, 80, 19), QStringLiteral("商家信息 :")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(15)});
    y += 60;
    addRow(QStringLiteral("商家 :"), m_record.shop_name);
    const qreal phoneY = addRow(QStringLiteral("联系方式 :"), m_record.shop_Tel);
    // Placing the button at phoneY + 3 aligns it with the phone row; x 275 sets it near the right
    // edge of the 320-wide view.
    m_telButton = pf::add(m_scrollView, new pf::Button(QRectF(275, phoneY + 3, 30, 30)));
    m_telButton->setBackgroundImage(pf::Image::named(QStringLiteral("ico_tel")));
    m_telButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { telClick(); });
    // telphone keeps the number that telClick hands to the call.
    telphone = m_record.shop_Tel;
    auto *notice = pf::add(m_scrollView, new pf::ImageView(QRectF(10, y + 20, 300, 245)));
    notice->setImage(pf::Image::named(QStringLiteral("notice")));
    // The returned y counts the notice's 245-point height; the caller adds its own margin.
    return y + 245;
}

void OrderDetailViewController::telClick()
{
    // The number is logged masked, like the record.
    pf::log("%@", pf::redacted(telphone));
    m_call->call(telphone);
}

void OrderDetailViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
