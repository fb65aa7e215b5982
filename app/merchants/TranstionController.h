// A card's money records ("消费记录") or points records ("积分记录"): ten a page, newest first, under
// month headers that fold and unfold, the money months with their recharge and spend totals. Money
// records can be deleted in editing mode. A tap opens the record's detail; the push notifications of a
// new record reload the list.
#pragma once

#include "app/common/CursorList.h"
#include "app/common/MonthGroups.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/TransInfoData.h"
#include "app/merchants/records/TranstionControllerDelegate.h"
#include "app/shell/ListViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <memory>

namespace pf {
struct Notification;
} // namespace pf

class TranstionController : public ListViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<BusInfo> shop READ shop WRITE setShop)
    Q_PROPERTY(QString cid MEMBER cid)
    Q_PROPERTY(bool isPoints READ isPoints WRITE setIsPoints)
    Q_PROPERTY(std::shared_ptr<BizCardInfo> occ MEMBER occ)
    Q_PROPERTY(TranstionControllerDelegate *delegate READ delegate WRITE setDelegate)
public:
    static constexpr qreal kRowHeight = 60;
    static constexpr qreal kHeaderHeight = 26;
    static inline const QString kPageSize = QStringLiteral("10");

    TranstionController();
    ~TranstionController() override;

    void initWithShop(std::shared_ptr<BusInfo> merchant, const QString &memberId, bool points);

    QString bid;
    QString cid;
    QString shopName;
    std::shared_ptr<BizCardInfo> occ;

    std::shared_ptr<BusInfo> shop() const { return m_shop; }
    void setShop(std::shared_ptr<BusInfo> merchant);
    bool isPoints() const { return m_ownKind; }
    void setIsPoints(bool points) { m_ownKind = points; }
    // The card screen, told `removeCellBubbles` on the way back.
    TranstionControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TranstionControllerDelegate *delegate) { m_delegate = delegate; }

    const MonthGroups<TransInfoData> &groups() const { return m_groups; }
    const CursorList &cursor() const { return m_cursor; }

    // The month header's text: the month alone for points; for money with "(充值:%.2f 消费:%.2f)", the sums
    // in single precision of recharges (`maintype` 1) and of every other record, records of `tstatus` 100
    // in neither.
    QString headerText(int section) const;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void rightButtonPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void loadData();
    void editTableCell();
    void sectionViewDidSelect(int section);
    void pushMsgMoney(const pf::Notification &notification);
    void pointsTransactionWithPush(const pf::Notification &notification);

    int numberOfSectionsInTableView(pf::TableView *) override { return m_groups.count(); }
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return !m_ownKind; }
    void commitEditingStyle(pf::TableView *tableView, pf::TableViewCell::EditingStyle style,
                            const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    qreal heightForHeaderInSection(pf::TableView *, int) override { return kHeaderHeight; }
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    void replied(const QJsonObject &reply, int generation);
    void removeRecord(const QString &tid);
    void updateFooter();

    std::shared_ptr<BusInfo> m_shop;
    bool m_ownKind = false;
    WeakDelegate<TranstionControllerDelegate> m_delegate;
    MonthGroups<TransInfoData> m_groups;
    CursorList m_cursor;
    // Replies of a load made before the latest refresh are dropped.
    QPointer<pf::Button> m_btnEdit;
    QPointer<pf::Label> m_lblTitle;
    QObject m_observer;
    // The deletions, one per record at a time.
    ScreenRequests m_requests{this};
};
