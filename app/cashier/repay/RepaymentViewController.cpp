/*
 * Runs the record screens' shared road. viewDidLoad adds a reload button and asks for the record.
 * The reply goes to the screen's takeRecord, the channel's display name becomes its code, and the
 * page is drawn. drawOrderRows puts the status box above the screen's own rows.
 */
#include "app/cashier/repay/RepaymentViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/PaidLook.h"
#include "app/shell/ReloadButton.h"
#include "app/shell/TaggedRequest.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

QString RepaymentViewController::codeForChannelName(const QString &name)
{
    // Only exact display names count. An unknown name gives an empty code, so code stays empty
    // after recordArrived.
    if (name == QStringLiteral("银联手机"))
        return QStringLiteral("unionpay");
    if (name == QStringLiteral("财付通快捷支付"))
        return QStringLiteral("tenpayWap");
    if (name == QStringLiteral("财付通银行直连"))
        return QStringLiteral("tenpayBank");
    if (name == QStringLiteral("微信手机支付"))
        return QStringLiteral("weixinMobile");
    return {};
}

void RepaymentViewController::viewDidLoad()
{
    CashierViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    // The reload button sits at the scroll view's top and asks for the record again when it is
    // tapped.
    m_reload = ReloadButton::add(view(), scrollView()->frame().top(), [this] { getUserDataConnection(); });
    getUserDataConnection();
}

void RepaymentViewController::getUserDataConnection()
{
    sendTaggedRequest(
        signRequestURL(recordPath()), {}, kRecordTag, Get, this,
        [this](const QJsonObject &data, int) { recordArrived(data); },
        [this](int, RequestOutcome outcome) {
            // Only a failure before any record has arrived shows the reload button. Once a record
            // is shown, a failed re-ask, such as the one after a refused channel, leaves the page
            // as it stands.
            if (outcome != RequestOutcome::Reply && !m_hasRecord)
                m_reload->setHidden(false);
        });
}

void RepaymentViewController::recordArrived(const QJsonObject &reply)
{
    takeRecord(reply);
    // The code is derived after takeRecord because takeRecord fills payType. Drawing comes last,
    // so offersPayButton sees m_hasRecord already set.
    code = codeForChannelName(payType);
    m_hasRecord = true;
    drawPage();
}

qreal RepaymentViewController::drawOrderRows()
{
    // Before the record arrives, the page draws no rows and answers a bottom of 0.
    if (!m_hasRecord)
        return 0;
    processingOrders();
    return drawRecordRows();
}

void RepaymentViewController::processingOrders()
{
    const StatusBox box = statusBox();
    // The status box spans y 5 to 55; the screens' rows begin at 70 or below.
    pf::View *statusView = addBox(QRectF(10, 5, 300, 50));
    const pf::Font font = pf::Font::systemFont(15);
    pf::add(statusView, new pf::Label(QRectF(20, 10, 70, 19), QStringLiteral("订单状态 :")),
            {.textColor = pf::Color::black(), .font = font});
    // The status text's colour comes from PaidLook on status and statusName.
    pf::add(statusView, new pf::Label(QRectF(93, 10, box.statusWidth, 19), statusName),
            {.textColor = PaidLook(status, statusName).statusColor(), .font = font});
    pf::add(statusView, new pf::Label(QRectF(20, 33, box.amountTitleWidth, 19), box.amountTitle),
            {.textColor = pf::Color::black(), .font = font});
    pf::add(statusView, new pf::Label(QRectF(93, 33, box.amountWidth, 19), box.amount),
            {.textColor = pf::Color::black(), .font = font});
}

CashierViewController::TenpayAmounts RepaymentViewController::tenpayAmounts() const
{
    // No red packet is sent again: the record's amount fills both amount places, with "0" between
    // them.
    return {amount, QStringLiteral("0"), amount};
}
