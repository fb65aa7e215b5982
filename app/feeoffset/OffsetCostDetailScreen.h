// "冲抵明细": how one successful offset order has offset fees so far, a header with the amount pre-stored and
// the amount offset, then one row per offset entry. The past-due and the property-fee screens are one
// body driven by their row of `Kind`: the endpoint, the gate of the reply, where the entries sit, whether
// amounts are printed with two decimals or shown as sent, the columns and the row height.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class OffsetCostDetailScreen : public BaseViewController,
                               public pf::TableViewDataSource,
                               public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kDetailTag = 1001;
    static inline const QString kNoRecord = QStringLiteral("客官莫急,店小二暂未发现冲抵记录");

    struct Kind {
        // The request, "%1" the order id.
        QString path;
        // "pay_or_not" (1 shows, 0 leaves, other "网络异常") or "status" (1 shows, other the notice).
        bool payOrNotGate = false;
        // The entries in "dataList" inside "arrearlist", else at the top level.
        bool nestedEntries = false;
        // Amounts printed with two decimals, else shown as sent.
        bool formatted = false;
        QString secondLine;
        QStringList columns;
        // The entry keys of the columns; `moneyKey` is the amount among them.
        QStringList keys;
        QString moneyKey;
        // The font size of the column titles and of the rows; none for the label's own.
        std::optional<qreal> titleSize;
        std::optional<qreal> rowSize;
        qreal rowHeight = 40;
        // The table's height is the screen's less this.
        qreal tableHeightLess = 64;
        bool whiteTable = true;
        bool indicator = false;
    };

    QString orderID;

    explicit OffsetCostDetailScreen(const Kind &kind);
    ~OffsetCostDetailScreen() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void loadDefaultData();
    void requestDetail();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void createBaseView();
    void showTheDetailData();
    void createNoStartReduceView(const QString &text = kNoRecord);
    void back();

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_rows.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override
    {
        return m_kind.rowHeight;
    }

protected:
    // Whether the screen asks at all, from its inputs.
    virtual bool asks() const = 0;

private:
    void showEntries(const QJsonObject &holder);
    QString amount(const QJsonValue &value) const;

    const Kind &m_kind;
    QList<QStringList> m_rows;
    QString m_payAmount;
    QString m_discountPerMonth;
    QPointer<pf::Label> m_payLabel;
    QPointer<pf::Label> m_discountLabel;
    QPointer<pf::TableView> m_tableView;
    QPointer<pf::View> m_noticeView;
    QPointer<pf::ActivityIndicatorView> m_activity;
};
