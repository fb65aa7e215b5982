// The resident's coupons, ten entries a page asked by how many are loaded ("count"): all of them, or one
// merchant's when opened with `bid`. A tap opens the coupon's detail. A pushed coupon ("getCoupon"), a
// joined merchant ("addMemberSuccess") and given codes ("givenCouponSnSuccess") reload from the first
// page. Back tells `couponDelegate` (a `CouponListDelegate`) `backToRefreshBadge` and returns to the root
// when `isCouponTicket` (opened after a claim), otherwise one screen.
#pragma once

#include "app/merchants/records/CouponListDelegate.h"
#include "app/shell/ListViewController.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>

class CouponListController : public ListViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString bid MEMBER bid)
    Q_PROPERTY(bool isCouponTicket MEMBER isCouponTicket)
    Q_PROPERTY(CouponListDelegate *couponDelegate READ couponDelegate WRITE setCouponDelegate)
public:
    static inline const QString kPageSize = QStringLiteral("10");

    CouponListController();
    ~CouponListController() override;
    void initWithBid(const QString &merchant) { bid = merchant; }

    QString bid;
    bool isCouponTicket = false;
    CouponListDelegate *couponDelegate() const { return m_couponDelegate.get(); }
    void setCouponDelegate(CouponListDelegate *delegate) { m_couponDelegate = delegate; }
    const QJsonArray &dataArray() const { return m_dataArray; }
    pf::ImageView *bottomImageView() const { return m_bottomImageView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    void load();

    QJsonArray m_dataArray;
    WeakDelegate<CouponListDelegate> m_couponDelegate;
    QPointer<pf::ImageView> m_bottomImageView;
    int m_generation = 0;
    QObject m_observer;
};
