// One record of a card's transaction list as labelled rows: a points record, a money recharge or a money
// spend, the spend with its full detail from the server (amounts due and paid, discount, cash-back or
// points ratio, coupons used, item list). The footer tells whether the transaction went through; the
// title bar's "小票" opens the merchant's receipt page when there is one.
#pragma once

#include "app/merchants/records/TransInfoData.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class TransactionDetailController : public PVBaseViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 35;

    TransactionDetailController();
    ~TransactionDetailController() override;

    void initWithTransInfoData(std::shared_ptr<TransInfoData> record, bool points, const QString &consumeID);

    std::shared_ptr<TransInfoData> transInfoData;
    bool pointTable = false;
    QString relatedid;
    QString shopName = QStringLiteral("");

    // Row titles: one for a one-column row, two for a two-column row.
    const QList<QStringList> &dataArray() const { return m_dataArray; }
    const QJsonObject &dataDict() const { return m_dataDict; }
    pf::TableView *tv() const { return m_tv; }
    // The footer's state text, "交易成功" or "交易取消".
    QString footerText() const;

    // The discount column: "%.1f" of d ÷ 10 in single precision for 0 < d < 100, else "无".
    static QString discountText(const QJsonValue &discount);
    // The ratio column: "%0.0f%%" of the exact rate for a rate whose integer is not 0, else "无".
    static QString rateText(const QJsonValue &rate);

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void rightButtonPressed(pf::Control *sender) override;
    void prepareData();
    void loadData();
    void fillData();
    void receiptClicked();

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    bool isRecharge() const;
    int itemListRow() const;
    QString itemList() const;
    QString receiptAddress() const;
    QStringList valuesForRow(int row) const;
    void setReceiptShown(bool shown);

    QList<QStringList> m_dataArray;
    QJsonObject m_dataDict;
    QJsonArray m_couponArray;
    QPointer<pf::TableView> m_tv;
    QPointer<pf::Label> m_titleLbl;
    QPointer<pf::Label> m_footerLbl;
};
