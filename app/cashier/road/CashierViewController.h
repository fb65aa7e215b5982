// The base of the cashiers: it shows an order for a last look, creates it on the server when the pay
// button is tapped and runs the chosen channel. The road is the same for every cashier: red packets
// covering the order lead to the result page; otherwise "unionpay" goes through the plug-in bridge,
// "tenpayWap" and "tenpayBank" ask for a gateway token and open the Tenpay page or the bank chooser,
// "weixinMobile" checks WeChat (offering the store page) and sends the pay request to it. What differs is
// a `CashierRoad` row and the steps a cashier overrides: its rows, its order form and its Tenpay amounts.
#pragma once

#include "app/cashier/banks/BankListViewController.h"
#include "app/cashier/result/PayUintView.h"
#include "app/cashier/road/CashierRoad.h"
#include "app/cashier/unionpay/PayUtil.h"
#include "app/cashier/wechat/WeChatPayClient.h"
#include "app/net/BaseHttpClient.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/device/UnionPayPlugin.h"
#include "platform/ui/AlertView.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace pf {
class Button;
class ScrollView;
class ImageView;
} // namespace pf

class CashierViewController : public BaseViewController,
                              public pf::UnionPayPluginDelegate,
                              public BankListViewControllerDelegat,
                              public pf::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kOrderTag = 1001;
    static constexpr int kChannelTag = 1002;
    static constexpr int kPayButtonTag = 4;
    static constexpr int kNoWeChatAlertTag = 101;
    static constexpr int kOldWeChatAlertTag = 102;
    static inline const QString kWeChatItemId = QStringLiteral("414478124");
    static inline const QString kPayFailed = QStringLiteral("支付失败！");
    // A WeChat channel reply without the fields of a pay request: WeChat cannot be asked.
    static inline const QString kWeChatRequestFailed =
        QStringLiteral("微信支付请求失败，请重新支付或选择其他支付方式");

    CashierViewController();
    ~CashierViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    // The pay button: sends the order (or asks its payment number, or pays the existing one), unless a
    // payment is under way or no channel is chosen.
    void buttonPressed(pf::Control *sender = nullptr);
    void fetchUnionPay(const QString &sn);
    void returnWithResult(const QString &result) override;
    // The bank limits list's new height: the list keeps its place and grows or shrinks.
    void tableViewHeight(int height) override;
    void clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex) override;
    void openAppStore();

    // Set by the opener.
    QString payment_id;
    QString code;
    QString payName;

    // Kept by the cashier.
    QString sn;
    QString webPayToken;

    virtual const CashierRoad &road() const = 0;

    pf::ScrollView *scrollView() const { return m_scrollView; }
    BankListViewController *bankList() const { return m_bankList; }
    pf::Button *payButton() const { return m_payButton; }
    pf::ImageView *noticeView() const { return m_notice; }
    PayUtil *payUtil() const { return m_payUtil.get(); }
    // Whether an order, payment-number or channel request (the UnionPay bridge's included) is on its way.
    bool isBusy() const { return m_requests.isAnyOut(); }
    // Whether a payment is under way: from the pay tap until a request of it fails, the road ends
    // without a channel, the plug-in answers, or the cashier shows again after the channel's screen (or,
    // after the hand-over to WeChat, the app comes back to the foreground). One pay tap makes one order.
    bool isPaying() const { return m_paying; }

protected:
    struct TenpayAmounts {
        QString countPayStr;
        QString strOrderRedPacket;
        QString strOrderTurePay;
    };

    // Lays out the cashier's rows in the scroll view and answers the bottom of the last one.
    virtual qreal drawOrderRows() = 0;
    virtual BaseHttpClient::Params orderForm() const { return {}; }
    virtual TenpayAmounts tenpayAmounts() const = 0;
    // Whether the page has a pay button under its rows.
    virtual bool offersPayButton() const { return true; }
    // The Tenpay pages' `payType`, the road's unless the record decides it.
    virtual int tenpayPayType() const { return road().tenpayPayType; }
    // The code the UnionPay bridge sends for the order.
    virtual QString unionPayCode() const;
    // The number of the existing order whose payment number is asked for.
    virtual QString existingOrderSN() const { return sn; }
    // Heard when the channel request for the order failed (the server refused it, or no reply came), once
    // its text has been shown.
    virtual void channelRequestFailed() {}
    // The amount the UnionPay limit is checked against.
    virtual float limitAmount() const { return 0; }

    // The pay tap's order creation: the cashier's own named operation where it has one, else `sendOrder`.
    virtual void createOrder() { sendOrder(); }
    // Sends the order of a new payment; does nothing while a payment is under way, so however the order
    // creation is reached, one payment makes one order.
    void sendOrder();

    // Lays out the page again (the rows, then the pay button and what follows it).
    void drawPage();

    using RowText = PayUintView::Row;

    // The page's content view in the scroll view, made anew at every drawing.
    pf::View *content() const { return m_content; }
    // A 1-point "#B3B3B3" line on the page.
    void drawLine(const QRectF &frame);
    // A white box with a 1-point "#B3B3B3" border and corner radius 8.
    pf::View *addBox(const QRectF &frame);
    // Label rows from `y` down, each sharing its top border line with the row above, a line under every
    // row but the last; answers the y after the last row (its bottom less one point).
    qreal drawRows(qreal y, const QList<RowText> &rows, Qt::Alignment alignment = Qt::AlignRight);
    // Rows from y 10 on a white box laid behind them, as the parking and electricity cashiers show them.
    qreal drawBoxedRows(const QList<RowText> &rows);
    // The address row "缴费信息 : " at y 10 on its white box; answers its height.
    qreal drawAddress(const QString &address);

    // "%0.2f" of `minuend` less `subtrahend`, both read as single-precision numbers.
    static QString difference(const QString &minuend, const QString &subtrahend);
    // The Tenpay amounts of an order of `amount` of which `redPacket` is paid by red packets.
    static TenpayAmounts lessRedPacket(const QString &countPayStr, const QString &amount,
                                       const QString &redPacket);

private:
    void addPayArea(qreal rowsBottom);
    void setContentHeight(qreal height);
    void fetchPaySN();
    void orderCreated(const QJsonObject &data);
    // Runs the chosen channel for the order `sn`.
    void runChannel();
    void channelAnswered(const QJsonObject &data);
    // False, with the alert tagged 101 or 102, when WeChat is missing or cannot pay.
    bool weChatReady();
    void openResult(std::optional<int> model);
    void toast(const QString &text, int seconds);
    // The payment is over, whichever way: the next pay tap starts a new one.
    void paymentEnded() { m_paying = false; }

    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::View> m_content;
    QPointer<BankListViewController> m_bankList;
    QPointer<pf::Button> m_payButton;
    QPointer<pf::ImageView> m_notice;
    // The order and channel requests; declared before the bridge, which sends through them.
    ScreenRequests m_requests{this};
    std::unique_ptr<PayUtil> m_payUtil;
    std::unique_ptr<WeChatPayClient> m_weChatPay;
    bool m_paying = false;
};
