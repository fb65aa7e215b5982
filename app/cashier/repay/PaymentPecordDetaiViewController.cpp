/*
 * Fills the record screen for one fee order. The record path comes from the record id. The reply
 * becomes a PaymentModel, and its sn, amount, status, status name and channel name are copied into
 * the base's fields. The rows are drawn under the status box, with a box laid behind them. The
 * kind name kept in mStyle picks the Tenpay payType.
 */
#include "app/cashier/repay/PaymentPecordDetaiViewController.h"

#include "app/common/PaidLook.h"
#include "app/common/TimeCharge.h"
#include "app/net/ApiSupport.h"
#include "platform/ui/Screen.h"

// Only exact string matches count, so a kind name with any other wording falls to 8.
int PaymentPecordDetaiViewController::payTypeForKind(const QString &kindName)
{
    if (kindName == QStringLiteral("物业费"))
        return 1;
    if (kindName == QStringLiteral("预缴费"))
        return 2;
    if (kindName == QStringLiteral("停车费"))
        return 3;
    return 8;
}

QString PaymentPecordDetaiViewController::recordPath() const
{
    return QStringLiteral("/1.0/contribution/") + api::pathValue(prId);
}

void PaymentPecordDetaiViewController::takeRecord(const QJsonObject &reply)
{
    m_record = recordWithDataDict<PaymentModel>(reply);
    sn = m_record.sn;
    amount = m_record.amount;
    status = m_record.status;
    statusName = m_record.statusName;
    // mStyle keeps the kind name that tenpayPayType maps and the "缴费类型" row shows. payType keeps
    // the channel's display name, which recordArrived turns into a channel code.
    mStyle = m_record.kindName();
    payType = m_record.paymentName;
}

RepaymentViewController::StatusBox PaymentPecordDetaiViewController::statusBox() const
{
    // The status label's width follows the screen width less 113; a 320-wide screen gives 207.
    return {.amountTitle = QStringLiteral("应付金额 :"),
            .amount = m_record.amount,
            .statusWidth = pf::Screen::bounds().width() - 113,
            .amountTitleWidth = 80,
            .amountWidth = 150};
}

qreal PaymentPecordDetaiViewController::drawRecordRows()
{
    // Rows start at 70, below the status box that spans 5 to 55. The bottom drawRows answers sizes
    // the backing box.
    const qreal bottom = drawRows(
        70,
        {{PaidLook(status, statusName).timeTitle(QStringLiteral("缴费日期 :"), QStringLiteral("下单日期 :")),
          TimeCharge::longlongToDateTime(m_record.create_time)},
         {QStringLiteral("缴费订单 :"), m_record.sn},
         {QStringLiteral("缴费类型 :"), mStyle},
         {QStringLiteral("业主姓名 :"), m_record.CustomerName},
         {QStringLiteral("缴费地址 :"), m_record.customerAdress},
         {QStringLiteral("支付方式 :"), m_record.paymentName}},
        Qt::AlignLeft);
    // The box is added after the rows, so it is sent to the back to sit behind them rather than
    // cover them.
    pf::View *box = addBox(QRectF(10, 70, 300, bottom - 70));
    content()->sendSubviewToBack(box);
    return bottom;
}
