// The base of the two record screens that pay an unpaid order again under its own number: it asks for
// the record when it loads, draws the status box and the rows, offers the pay button only while the status
// is "待付款" (its status in red, as every status but a paid one), and takes the channel road from the
// channel's display name the record carries. When the server refuses the channel (the order was paid or
// closed meanwhile), its reason shows and the record is asked for again. The red packet is never sent
// again: the Tenpay pages get the record's amount and "0". While no record has come, a failed request
// leaves words in the page's place that ask again when tapped.
#pragma once

#include "app/cashier/road/CashierViewController.h"
#include "platform/ui/Button.h"

class RepaymentViewController : public CashierViewController {
    Q_OBJECT
public:
    static constexpr int kRecordTag = 1001;
    static inline const QString kUnpaid = QStringLiteral("待付款");

    // The channel code of a channel's display name; empty for a name outside the four.
    static QString codeForChannelName(const QString &name);

    void viewDidLoad() override;
    // Asks for the record; its reply draws the page.
    void getUserDataConnection();
    bool hasRecord() const { return m_hasRecord; }
    pf::Button *reloadButton() const { return m_reload; }

    // Kept from the record.
    QString amount;
    QString payType; // the channel's display name
    QString status;  // the status code, which the status's colour follows (see PaidLook)
    QString statusName;

protected:
    struct StatusBox {
        QString amountTitle;
        QString amount;
        qreal statusWidth;
        qreal amountTitleWidth;
        qreal amountWidth;
    };

    virtual QString recordPath() const = 0;
    // Takes the record's fields from the reply (sn, amount, payType, status, statusName and the screen's
    // own).
    virtual void takeRecord(const QJsonObject &reply) = 0;
    virtual StatusBox statusBox() const = 0;
    // Draws the rows under the status box; answers their bottom.
    virtual qreal drawRecordRows() = 0;

    qreal drawOrderRows() override;
    bool offersPayButton() const override { return m_hasRecord && statusName == kUnpaid; }
    // A refused channel request (the order was paid or closed meanwhile, by another order of the same
    // bill, say) leaves the server's words on screen and asks for the record again, which then shows how
    // the order stands, without the pay button once it is no longer unpaid.
    void channelRequestFailed() override { getUserDataConnection(); }
    TenpayAmounts tenpayAmounts() const override;

private:
    void recordArrived(const QJsonObject &reply);
    void processingOrders();

    bool m_hasRecord = false;
    QPointer<pf::Button> m_reload;
};
