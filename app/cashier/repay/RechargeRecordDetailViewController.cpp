/*
 * Fills the top-up record screen. The reply becomes a RechareDetailMode, which is copied into the
 * base's fields plus payCode and the kind. The status box shows the bank-paid sum. The rows list
 * the number, kind, order, times, red packet, owed sum and channel, with an order title label
 * above them.
 */
#include "app/cashier/repay/RechargeRecordDetailViewController.h"

#include "app/common/PaidLook.h"
#include "app/common/TimeCharge.h"
#include "app/net/ApiSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

// Only exact matches on the top-up kind count. The fee record screen uses 1 to 3, and both screens
// fall back to 8.
int RechargeRecordDetailViewController::payTypeForKind(const QString &virtualType)
{
    if (virtualType == QStringLiteral("手机充值"))
        return 5;
    if (virtualType == QStringLiteral("QQ充值"))
        return 6;
    if (virtualType == QStringLiteral("游戏充值"))
        return 7;
    return 8;
}

QString RechargeRecordDetailViewController::timesPutOut(const QString &seconds)
{
    return TimeCharge::longlongToDateTime(seconds);
}

QString RechargeRecordDetailViewController::recordPath() const
{
    return QStringLiteral("/1.0/recharge/") + api::pathValue(m_rechargeID);
}

void RechargeRecordDetailViewController::takeRecord(const QJsonObject &reply)
{
    m_record = recordWithDataDict<RechareDetailMode>(reply);
    sn = m_record.sn;
    payCode = m_record.payCode;
    amount = m_record.amount;
    status = m_record.status;
    statusName = m_record.statusName;
    // payName keeps the kind for tenpayPayType, while payType keeps the channel name that
    // recordArrived turns into a code.
    payName = m_record.virtualType;
    payType = m_record.payment;
    // An order with no game name is titled as a phone top-up; an empty gameName shows "手机充值".
    recharege = m_record.gameName.isEmpty() ? QStringLiteral("手机充值") : m_record.gameName;
}

RepaymentViewController::StatusBox RechargeRecordDetailViewController::statusBox() const
{
    // The status box shows bank_pay, the part paid by bank, rather than the owed amount, which
    // appears among the rows.
    return {.amountTitle = QStringLiteral("实付金额 :"),
            .amount = m_record.bank_pay,
            .statusWidth = 90,
            .amountTitleWidth = 70,
            .amountWidth = 90};
}

qreal RechargeRecordDetailViewController::drawRecordRows()
{
    const qreal bottom =
        drawRows(100,
                 {{QStringLiteral("充值号码 :"), m_record.gameUserId},
                  {QStringLiteral("类型 :"), m_record.virtualType},
                  {QStringLiteral("订单号 :"), m_record.sn},
                  {QStringLiteral("下单时间:"), timesPutOut(m_record.create_time)},
                  {QStringLiteral("交易时间 :"),
                   PaidLook(status, statusName).isPaid() ? timesPutOut(m_record.pay_time) : QString()},
                  {QStringLiteral("红包金额 :"), m_record.red_packet_pay},
                  {QStringLiteral("应付金额 :"), m_record.amount},
                  {QStringLiteral("支付方式 :"), m_record.payment}},
                 Qt::AlignLeft);
    // The box is added after the rows, so it is sent back behind them.
    pf::View *box = addBox(QRectF(10, 70, 300, bottom - 70));
    content()->sendSubviewToBack(box);
    // The title label is added after the box was sent back, so it sits on top of the box at its
    // upper edge.
    pf::add(content(), new pf::Label(QRectF(20, 80, 180, 20), recharege),
            {.textColor = pf::Color::black(), .font = pf::Font::systemFont(14)});
    return bottom;
}
