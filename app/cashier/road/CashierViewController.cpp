/*
 * Runs every cashier screen, with each difference read from `road()`. The page is built into one
 * content view: `drawOrderRows` lays out the rows, then `addPayArea` adds the pay button and
 * either the UnionPay notice or the bank list. A tap passes the checks in `buttonPressed`, then
 * gets or creates the order, which sets `sn`. `runChannel` then picks a channel from `code`:
 * UnionPay through `PayUtil`, Tenpay and WeChat through the channel request, whose answer pushes
 * the Tenpay page or bank chooser or hands over to WeChat. `m_paying` blocks a second order until
 * `paymentEnded` runs, on failure, on return to the screen, or on the app's return from WeChat.
 */
#include "app/cashier/road/CashierViewController.h"

#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/channels/PayForOrderModel.h"
#include "app/cashier/channels/WebPayModel.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "app/cashier/result/PayUintView.h"
#include "app/cashier/shop/CartSucceedViewController.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "app/common/AppStyle.h"
#include "app/common/MoneyRules.h"
#include "app/common/NotificationNames.h"
#include "app/common/TenpayGateway.h"
#include "app/net/ApiSupport.h"
#include "app/shell/AppContext.h"
#include "app/shell/Blurb.h"
#include "app/shell/Hud.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

namespace {

// The notice image's height, used both for its frame and in the content height.
constexpr qreal kNoticeHeight = 245;

// The channel codes compared against `code`.
const QString kUnionPay = QStringLiteral("unionpay");
const QString kTenpayWap = QStringLiteral("tenpayWap");
const QString kTenpayBank = QStringLiteral("tenpayBank");
const QString kWeChat = QStringLiteral("weixinMobile");

pf::Analytics *cashierAnalytics()
{
    pf::StandInDevices *devices = AppContext::devices();
    // Without devices, both page analytics and the store page are skipped.
    return devices ? &devices->analytics : nullptr;
}

} // namespace

CashierViewController::CashierViewController() = default;

CashierViewController::~CashierViewController()
{
    // The foreground observer captures `this`, so it is removed before the controller goes away.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // The bank list is cleared of its delegate so it cannot call back into a destroyed controller.
    if (m_bankList)
        m_bankList->setDelegate(nullptr);
}

void CashierViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (road().greyBackground)
        view()->setBackgroundColor(AppColor::formBackground());
    setTitle(road().title, true);
    // The client must exist before any tap, because `weChatReady` and `channelAnswered` both use
    // it.
    m_weChatPay = std::make_unique<WeChatPayClient>();
    // WeChat never answers the app: the resident coming back from it ends the payment handed over.
    pf::NotificationCenter::defaultCenter().addObserver(this, AppNotification::kAppWillEnterForeground,
                                                        [this](const pf::Notification &) { paymentEnded(); });
    // Example: on a 568-high screen with system 7 or later, the scroll view is at y 64 and 504
    // high. Its height subtracts 64 on every system.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_scrollView =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});
    // Roads that redraw at every appearance get their first page from `viewWillAppear` instead.
    if (!road().rebuildOnAppear)
        drawPage();
}

void CashierViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Shown again after the channel's screen was left: that payment is over.
    paymentEnded();
    if (road().rebuildOnAppear)
        drawPage();
    // A road with no page name sends no analytics.
    if (pf::Analytics *pages = cashierAnalytics(); pages && !road().pageView.isEmpty())
        pages->beginPage(road().pageView);
}

void CashierViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = cashierAnalytics(); pages && !road().pageView.isEmpty())
        pages->endPage(road().pageView);
}

void CashierViewController::backPressed(pf::Control *)
{
    // Only the shop road goes to the root. With no navigation controller it stays put.
    if (road().backToRoot) {
        if (pf::NavigationController *navigation = navigationController())
            navigation->popToRootViewController(true);
        return;
    }
    popIfNavigated();
}

// The page is drawn into one content view, so a cashier that lays it out at every appearance replaces
// the whole of it.
void CashierViewController::drawPage()
{
    // The bank list lives in the content view that is about to be deleted, so its delegate is
    // cleared first.
    if (m_bankList)
        m_bankList->setDelegate(nullptr);
    // On the first draw `m_content` is null, and deleting null does nothing.
    delete m_content.data();
    // The content starts 0 high; `setContentHeight` later grows it to fit the scroll height and
    // every child.
    m_content = pf::add(m_scrollView, new pf::View(QRectF(0, 0, 320, 0)));
    m_content->setUserInteractionEnabled(true);
    const qreal rowsBottom = drawOrderRows();
    if (road().ownPage)
        setContentHeight(m_scrollView->contentSize().height());
    else
        addPayArea(rowsBottom);
}

void CashierViewController::addPayArea(qreal rowsBottom)
{
    // Without a pay button what follows stands as if a button of height 0 were at the rows' bottom.
    const bool hasButton = offersPayButton();
    // Example: rows ending at 300 with the default 20-point gap put the button at y 320.
    const qreal buttonY = hasButton ? rowsBottom + road().payButtonGap : rowsBottom;
    qreal buttonHeight = 0;
    if (hasButton) {
        const pf::Image image = pf::Image::named(road().payButtonImage);
        m_payButton = pf::add(m_content, new pf::Button(QRectF(QPointF(10, buttonY), image.size())),
                              {.tag = kPayButtonTag});
        m_payButton->setBackgroundImage(image);
        // The highlighted image is the same name with "_click" appended, for example
        // "paybtn_click".
        m_payButton->setBackgroundImage(pf::Image::named(road().payButtonImage + QStringLiteral("_click")),
                                        pf::Control::Highlighted);
        m_payButton->addTarget(pf::Control::TouchUpInside,
                               [this](pf::Control *sender) { buttonPressed(sender); });
        buttonHeight = image.size().height();
    }

    // Example: with a 40-high button at 320 and the default 10-point gap, the notice or list
    // starts at 370.
    const qreal extrasY = buttonY + buttonHeight + road().extrasGap;
    qreal extrasBottom = 0;
    qreal extrasHeight = 0;
    // Only UnionPay gets the notice, and only the road's `bankListCode` gets the list. Any other
    // code adds nothing, and the extras height stays 0.
    if (code == kUnionPay) {
        m_notice = pf::add(m_content, new pf::ImageView(QRectF(10, extrasY, 300, kNoticeHeight)));
        m_notice->setImage(pf::Image::named(QStringLiteral("notice")));
        extrasHeight = kNoticeHeight;
    } else if (code == road().bankListCode) {
        m_bankList = pf::add(m_content, new BankListViewController(QRectF(
                                            0, extrasY, 320, BankListViewController::kCollapsedHeight)));
        m_bankList->setDelegate(this);
        extrasHeight = BankListViewController::kCollapsedHeight;
    }
    if (extrasHeight > 0)
        extrasBottom = extrasY + extrasHeight;
    switch (road().contentHeight) {
    case CashierRoad::ContentHeight::RowsPlus120:
        // The button's height is not part of this sum. Example: rows ending at 300 with the
        // UnionPay notice give 300 + 10 + 245 + 120 = 675.
        setContentHeight(rowsBottom + 10 + extrasHeight + 120);
        break;
    case CashierRoad::ContentHeight::ExtrasPlus60:
        // Example: a notice starting at 370 gives 370 + 245 + 60 = 675.
        setContentHeight(extrasBottom + 60);
        break;
    case CashierRoad::ContentHeight::ExtrasPlus10:
        setContentHeight(extrasHeight > 0 ? extrasBottom + 10 : m_scrollView->contentSize().height());
        break;
    }
}

void CashierViewController::setContentHeight(qreal height)
{
    m_scrollView->setContentSize(QSizeF(320, height));
    // The content view holds every row whatever the scrolling height, so that all of it takes touches.
    qreal bottom = height;
    // Example: a scroll height of 60 with rows reaching 300 gives a content view 300 high, while
    // the scroll view's content height stays 60.
    for (const pf::View *child : m_content->subviews())
        bottom = std::max(bottom, child->frame().bottom());
    m_content->setFrame(QRectF(0, 0, 320, bottom));
}

void CashierViewController::drawLine(const QRectF &frame)
{
    PayUintView::addLine(m_content, frame);
}

pf::View *CashierViewController::addBox(const QRectF &frame)
{
    return PayUintView::addBox(m_content, frame);
}

qreal CashierViewController::drawRows(qreal y, const QList<RowText> &rows, Qt::Alignment alignment)
{
    return PayUintView::stackRows(m_content, y, rows, alignment);
}

qreal CashierViewController::drawBoxedRows(const QList<RowText> &rows)
{
    // The boxed rows always start at y 10 with right-aligned values.
    return PayUintView::stackBoxedRows(m_content, 10, rows, Qt::AlignRight);
}

qreal CashierViewController::drawAddress(const QString &address)
{
    // The box is added before the row, so the row is drawn above it. The returned value is the
    // row's height, not its bottom: a 76-high row returns 76 although its bottom is at 86.
    PayUintView *row =
        PayUintView::initWithUnitViewAndPointY(10, QStringLiteral("缴费信息 : "), address, Qt::AlignLeft);
    addBox(row->frame());
    pf::add(m_content, row);
    return row->payViewHeight();
}

CashierViewController::TenpayAmounts CashierViewController::lessRedPacket(const QString &countPayStr,
                                                                          const QString &amount,
                                                                          const QString &redPacket)
{
    // The third amount is what is left to pay once the red packet is taken off.
    return {countPayStr, redPacket, difference(amount, redPacket)};
}

QString CashierViewController::difference(const QString &minuend, const QString &subtrahend)
{
    // Example: "100" less "12.5" gives "87.50", always with two decimals.
    return pf::format("%0.2f", pf::floatValue(minuend) - pf::floatValue(subtrahend));
}

void CashierViewController::buttonPressed(pf::Control *)
{
    // A second tap while the payment is under way would make a second order.
    if (isBusy() || m_paying)
        return;
    // With no channel chosen (an empty channel list) there is nothing to pay with.
    if (road().orderStep != CashierRoad::OrderStep::Existing && code.isEmpty())
        return;
    // Above the limit, no order is created or fetched, and `m_paying` is not set.
    if (road().unionPayLimit && MoneyRules::exceedsUnionPayLimit(limitAmount(), code)) {
        auto *alert = new pf::AlertView(QStringLiteral("温馨提示"), MoneyRules::kUnionPayLimitMessage,
                                        nullptr, QStringLiteral("确定"), {});
        alert->show();
        return;
    }
    // A missing or outdated WeChat shows its download alert in `weChatReady`, and the tap stops
    // before any order.
    if (road().weChatCheckFirst && code == kWeChat && !weChatReady())
        return;
    switch (road().orderStep) {
    case CashierRoad::OrderStep::Existing:
        // Only the Existing and PaymentNumber branches set `m_paying` here. The Create branch
        // leaves it to `createOrder`.
        m_paying = true;
        runChannel();
        break;
    case CashierRoad::OrderStep::PaymentNumber:
        m_paying = true;
        fetchPaySN();
        break;
    case CashierRoad::OrderStep::Create:
        createOrder();
        break;
    }
}

void CashierViewController::fetchPaySN()
{
    // On success the reply goes to `orderCreated`, which reads "pay_sn". On failure only the
    // payment is ended.
    m_requests.send(
        kOrderTag,
        {.type = Get,
         .path = road().orderPath + QStringLiteral("?order_sn=") + api::pathValue(existingOrderSN())},
        [this](const QJsonObject &data) { orderCreated(data); }, [this] { paymentEnded(); });
}

// Starts the payment with its order; while a payment is under way there is no second order.
void CashierViewController::sendOrder()
{
    // This repeats `buttonPressed`'s guard so an order is never sent while another payment is
    // running.
    if (isBusy() || m_paying)
        return;
    m_paying = true;
    const BaseHttpClient::Params form = orderForm();
    if (road().logsOrder) {
        // Names, addresses and amounts of the order are personal: the log shows them masked.
        for (auto it = form.constBegin(); it != form.constEnd(); ++it)
            pf::log("%@ = %@", it.key(), pf::redacted(it.value().toString()));
    }
    ScreenRequests::Request request{.type = Post, .path = road().orderPath, .form = form};
    // Only roads with `loadingHud` give the request a loading text, which is empty.
    if (road().loadingHud)
        request.look.loading = QString();
    m_requests.send(
        kOrderTag, request, [this](const QJsonObject &data) { orderCreated(data); },
        [this] { paymentEnded(); });
}

void CashierViewController::fetchUnionPay(const QString &orderSn)
{
    // Despite the default path's name, this request serves the Tenpay and WeChat channels, while
    // UnionPay itself goes through `PayUtil`. Example: the shop posts "pay_sn" to
    // "/1.0/payNew/unionPay", and other roads post "SN" to "/1.0/pay/unionPay", each with
    // "paymentCode" set to the channel code.
    m_requests.send(
        kChannelTag,
        {.type = Post,
         .path = road().channelPath,
         .form = {{road().channelOrderKey, orderSn}, {QStringLiteral("paymentCode"), code}}},
        [this](const QJsonObject &data) { channelAnswered(data); },
        [this] {
            paymentEnded();
            channelRequestFailed();
        });
}

void CashierViewController::orderCreated(const QJsonObject &data)
{
    // A payment-number reply is not checked for red packets: its "pay_sn" goes straight to the
    // channel.
    if (road().orderStep == CashierRoad::OrderStep::PaymentNumber) {
        sn = data.value(QStringLiteral("pay_sn")).toVariant().toString();
        runChannel();
        return;
    }
    const PayForOrderModel order = recordWithDataDict<PayForOrderModel>(data);
    // "SN" is used when present, and "sn" when "SN" is null.
    sn = order.SN.isNull() ? order.sn : order.SN;
    // An order covered by red packets needs no channel and goes straight to the result page with
    // the road's covered model.
    if (order.coveredByRedPackets()) {
        openResult(road().coveredModel);
        return;
    }
    runChannel();
}

QString CashierViewController::unionPayCode() const
{
    return kUnionPay;
}

void CashierViewController::runChannel()
{
    if (code == kUnionPay) {
        // Each UnionPay payment replaces the previous `PayUtil`. Its failure callback ends the
        // payment the same way a failed channel request does.
        m_payUtil = std::make_unique<PayUtil>(this, m_requests, sn, unionPayCode(), &road(), [this] {
            paymentEnded();
            channelRequestFailed();
        });
    } else if (code == kTenpayWap || code == kTenpayBank) {
        fetchUnionPay(sn);
    } else if (code == kWeChat && (road().weChatCheckFirst || weChatReady())) {
        fetchUnionPay(sn);
    } else {
        // No channel to run: WeChat is missing, or the code is one the app does not know.
        paymentEnded();
        // A missing WeChat already has its alert, so the toast is only for other codes, and only
        // on roads that name one.
        if (code != kWeChat && !road().unknownCodeToast.isEmpty())
            toast(road().unknownCodeToast, road().unknownCodeSeconds);
    }
}

void CashierViewController::channelAnswered(const QJsonObject &data)
{
    const WebPayModel webPay = recordWithDataDict<WebPayModel>(data);
    webPayToken = webPay.token_id;
    if (code == kWeChat) {
        // A reply that is not a WeChat pay request ends the payment and shows the failure toast
        // for 3 seconds.
        if (!WeChatPayClient::isPayRequest(data)) {
            paymentEnded();
            toast(kWeChatRequestFailed, 3);
            return;
        }
        // After a successful hand-over the payment stays under way until the app comes back to the
        // foreground.
        if (!m_weChatPay->goToWeChat(data))
            paymentEnded();
        return;
    }
    if (code != kTenpayWap && code != kTenpayBank) {
        paymentEnded();
        return;
    }
    const TenpayAmounts amounts = tenpayAmounts();
    const QString payUrl = TenpayGateway::payUrl(webPay.token_id);
    // The wap channel opens the Tenpay page with TenType "1". The bank channel opens the chooser
    // with TenType "2", and its strType falls back to the Tenpay strType. For example, the
    // recharge record gives the page "1" but the chooser "0".
    if (code == kTenpayWap) {
        pushIfNavigated(TenpayPage::create({.payUrl = payUrl,
                                            .payType = tenpayPayType(),
                                            .SN = sn,
                                            .TenType = QStringLiteral("1"),
                                            .strType = road().tenpayStrType,
                                            .countPayStr = amounts.countPayStr,
                                            .strOrderTurePay = amounts.strOrderTurePay,
                                            .strOrderRedPacket = amounts.strOrderRedPacket}));
        return;
    }
    auto chooser = std::make_unique<MobileBankViewController>();
    chooser->payUrl = payUrl;
    chooser->countPayStr = amounts.countPayStr;
    chooser->SN = sn;
    chooser->payType = tenpayPayType();
    chooser->TenType = QStringLiteral("2");
    chooser->strType = road().bankStrType.value_or(road().tenpayStrType);
    chooser->strOrderRedPacket = amounts.strOrderRedPacket;
    chooser->strOrderTurePay = amounts.strOrderTurePay;
    pushIfNavigated(std::move(chooser));
}

void CashierViewController::returnWithResult(const QString &result)
{
    // The plug-in has closed, whatever it answers.
    paymentEnded();
    if (road().logsPluginAnswer)
        pf::log("银联返回数据：%@", pf::redacted(result));
    // An empty answer ends the payment with no toast and no result page.
    if (result.isEmpty())
        return;
    // Only "0000" counts as success. A road with no UnionPay model leaves the result page's own
    // `model`.
    if (PayUtil::getResCode(result) == QStringLiteral("0000"))
        openResult(road().unionPayModel);
    else
        toast(kPayFailed, 3);
}

void CashierViewController::openResult(std::optional<int> model)
{
    paymentEnded();
    // The shop result page is given only the order number.
    if (road().resultPage == CashierRoad::ResultPage::Shop) {
        auto shopPage = std::make_unique<CartSucceedViewController>();
        shopPage->strSN = sn;
        pushIfNavigated(std::move(shopPage));
        return;
    }
    std::unique_ptr<PayResultViewController> page;
    if (road().resultPage == CashierRoad::ResultPage::Electricity)
        page = std::make_unique<PaySuccessViewController>();
    else
        page = std::make_unique<PaySucceViewController>();
    page->strOrderSN = sn;
    page->strType = road().resultStrType;
    if (model)
        page->model = *model;
    pushIfNavigated(std::move(page));
}

bool CashierViewController::weChatReady()
{
    QString message;
    int tag = 0;
    // A missing WeChat is checked before an outdated one. Each case gets its own tag so
    // `clickedButtonAtIndex` can recognise the alert.
    if (!m_weChatPay->isHaveWechat()) {
        message = QStringLiteral("您的手机暂未安装微信，是否现在下载？");
        tag = kNoWeChatAlertTag;
    } else if (!m_weChatPay->isCanUseWeChatPay()) {
        message = QStringLiteral("您的手机安装的微信版本较低不能支付，是否下载最新版本？");
        tag = kOldWeChatAlertTag;
    } else {
        return true;
    }
    auto *alert = new pf::AlertView(QStringLiteral("温馨提示"), message, this, QStringLiteral("暂不下载"),
                                    {QStringLiteral("下载")});
    alert->setTag(tag);
    alert->show();
    return false;
}

void CashierViewController::clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex)
{
    const bool weChatOffer = alertView->tag() == kNoWeChatAlertTag || alertView->tag() == kOldWeChatAlertTag;
    // Index 1 is "下载". "暂不下载" and the controller's other alerts do nothing here.
    if (weChatOffer && buttonIndex == 1)
        openAppStore();
}

void CashierViewController::openAppStore()
{
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices)
        return;
    // Below system 6.0, the download URL is opened instead of the in-app product page.
    if (pf::Screen::systemVersionNumber() < 6.0f) {
        devices->device.openUrl(QUrl(m_weChatPay->getWeChatDownloadUrl()));
        return;
    }
    pf::StoreProductPage *page = devices->store.makeProductPage();
    // Both callbacks hold only a weak pointer, so they do nothing once the controller is gone.
    QPointer<CashierViewController> self(this);
    page->setOnFinish([self](pf::StoreProductPage *finished) {
        if (!self)
            return;
        if (self->road().storeFinish == CashierRoad::StoreFinish::PopToRoot) {
            if (pf::NavigationController *navigation = self->navigationController())
                navigation->popToRootViewController(true);
        }
        // The page is closed in either case, so it never stays over the stack it left.
        finished->dismissViewController(true);
    });
    page->loadProduct(kWeChatItemId, [self, page](bool loaded) {
        // When the product fails to load, or the controller has gone, the page is deleted without
        // ever being shown.
        if (!loaded || !self) {
            pf::log("Error %@ with User Info %@.", QStringLiteral("加载失败"), QStringLiteral("{}"));
            delete page;
            return;
        }
        self->presentViewController(page, true);
    });
}

void CashierViewController::tableViewHeight(int height)
{
    if (!m_bankList)
        return;
    // The list stays where it was laid out, so rows that moved it down (a wrapped address, more
    // months) are never covered.
    QRectF frame = m_bankList->frame();
    // The list's height follows its table plus 40, and the content ends 10 below it. Example: a
    // table 200 high with the list at y 370 gives a 240-high list and a content height of 620.
    frame.setHeight(height + 40);
    m_bankList->setFrame(frame);
    setContentHeight(frame.bottom() + 10);
}

void CashierViewController::toast(const QString &text, int seconds)
{
    std::unique_ptr<Blurb> blurb = Blurb::makeText(text);
    // The duration is the number of seconds passed in: 1 for the road default, and 3 for the
    // payment and WeChat failures.
    blurb->setGravity(2).setDuration(seconds).show();
}
