// "冲抵明细": how one successful offset order has offset fees so far, a header with the amount pre-stored and
// the amount offset, then one row per offset entry. The past-due and the property-fee screens are one
// body driven by their row of `Kind`: the endpoint, the gate of the reply, where the entries sit, whether
// amounts are printed with two decimals or shown as sent, the column titles and the row height. Each
// screen keeps its entries as its own records and draws them in its own cells.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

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
        // The font size of the column titles; none for the label's own.
        std::optional<qreal> titleSize;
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

    int numberOfRowsInSection(pf::TableView *, int) override { return entryCount(); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override
    {
        return entryCell(tableView, indexPath.row);
    }
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override
    {
        return m_kind.rowHeight;
    }

protected:
    // Whether the screen asks at all, from its inputs.
    virtual bool asks() const = 0;
    // The screen's entries: emptied, one added from an element of "dataList", counted, drawn.
    virtual void clearEntries() = 0;
    virtual void addEntry(const QJsonObject &entry) = 0;
    virtual int entryCount() const = 0;
    virtual pf::TableViewCell *entryCell(pf::TableView *tableView, int row) = 0;

private:
    void showEntries(const QJsonObject &holder);
    QString amount(const QJsonValue &value) const;

    const Kind &m_kind;
    QString m_payAmount;
    QString m_discountPerMonth;
    QPointer<pf::Label> m_payLabel;
    QPointer<pf::Label> m_discountLabel;
    QPointer<pf::TableView> m_tableView;
    QPointer<pf::View> m_noticeView;
    QPointer<pf::ActivityIndicatorView> m_activity;
};
