// "冲抵往期费用": the plan screen of the "PropertyFees" kind, the property-fee plan screen's twin. The
// resident asks for the address's past-due bills ("查询欠费清单"); after the repeat-join check the bills
// come grouped by bill month with their total and the plans offered for that total. The total and every
// bill id go to the order confirmation with the chosen plan; the month ticks are only shown.
#pragma once

#include "app/feeoffset/OffsetPlanScreen.h"
#include "app/propertyfee/FileItemTableCellDelegate.h"
#include "app/propertyfee/records/Item.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class ENeedPayViewController : public OffsetPlanScreen,
                               public FileItemTableCellDelegate,
                               public pf::TableViewDataSource,
                               public pf::TableViewDelegate {
    Q_OBJECT
public:
    enum { ArrearsTag = 1002 };
    static inline const QString kModel = QStringLiteral("PropertyFees");
    static inline const QString kNetworkError = QStringLiteral("网络错误");

    ENeedPayViewController();
    ~ENeedPayViewController() override;

    void loadDefaultData() override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void getArreasRecordsData(const QString &addressID);
    void checkTheNeedPayList();
    void addTableView();
    void scrollToTheTop();
    void detailButttonPressed(pf::Button *sender) override;

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_items.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QList<Item> &items() const { return m_items; }
    QString skyvaneBills() const { return m_skyvaneBills; }

    // The month's amount: its rows' amounts added in single precision, two decimals.
    static QString monthAmount(const Item &month);

protected:
    void addressShown() override;
    void addressChosen() override;
    void repeatAnswered(const QJsonObject &data) override;
    void screenReply(const QJsonObject &data, int tag) override;
    void removePanels() override;
    void completeHandOver(PlanHandOver &values) const override;
    void addressesAsked() override;

private:
    void createCheckButton();
    void arrearsAnswered(const QJsonObject &data);

    QList<Item> m_items;
    QString m_propertyFeesTotalMoney;
    QString m_skyvaneBills;
    QPointer<pf::ActivityIndicatorView> m_activity;
    QPointer<pf::Button> m_checkButton;
    QPointer<pf::Button> m_scrollButton;
    QPointer<pf::Label> m_totalLabel;
    QPointer<pf::TableView> m_mTableView;
    QPointer<pf::View> m_view;
};
