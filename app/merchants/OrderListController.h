// A member's orders at one merchant, twenty a page, newest first, with their number, total, time and
// state. A tap opens the order's detail; a changed order ("GetOrderDetail") or a cancellation reloads
// the list from the first page.
#pragma once

#include "app/common/CursorList.h"
#include "app/merchants/OrderDetailsController.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/OrderListDelegate.h"
#include "app/shell/ListViewController.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>
#include <memory>

// As an OrderDetailsDelegate it hears of a cancellation made in the detail screen it pushed.
class OrderListController : public ListViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate,
                            public OrderDetailsDelegate {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<BusInfo> shop MEMBER shop)
    Q_PROPERTY(OrderListDelegate *delegate READ delegate WRITE setDelegate)
public:
    // Sent to the server as text, so it is kept as a string.
    static inline const QString kPageSize = QStringLiteral("20");

    OrderListController();
    ~OrderListController() override;

    // Should be set before viewDidLoad; without a shop the request goes with an empty bid and
    // cells stay blank.
    void initWithshop(std::shared_ptr<BusInfo> merchant) { shop = std::move(merchant); }

    std::shared_ptr<BusInfo> shop;
    const QJsonArray &orderMsgData() const { return m_orderMsgData; }
    const CursorList &cursor() const { return m_cursor; }
    // The card screen, told `removeOrderBadgePush` on the way back.
    OrderListDelegate *delegate() const { return m_delegate.get(); }
    // Stored in a WeakDelegate, so the controller does not own it.
    void setDelegate(OrderListDelegate *delegate) { m_delegate = delegate; }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void getOrderData();
    void getOrderPush();
    void didCancelOrderSuccess() override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    // Ignores a reply whose generation is no longer m_generation.
    void replied(const QJsonObject &reply, int generation);

    // The orders as received, one JSON object each, appended page after page and cleared on
    // reload.
    QJsonArray m_orderMsgData;
    CursorList m_cursor;
    // Raised on each reload; every request carries the value it started with.
    int m_generation = 0;
    WeakDelegate<OrderListDelegate> m_delegate;
    // Serves only as the notification observer's identity and is removed in the destructor.
    QObject m_observer;
};
