// One order: number, total, mobile and time above its items; below them the address, the memo and the
// merchant's reply, each block growing with its text and pushing the ones under it down, the state and,
// for an order the merchant has not handled, a button that cancels it.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

class OrderDetailsDelegate {
public:
    virtual ~OrderDetailsDelegate() = default;
    virtual void didCancelOrderSuccess() {}
};

class OrderDetailsController : public PVBaseViewController,
                               public pf::TableViewDataSource,
                               public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 21;
    static constexpr qreal kTextWidth = 210;

    OrderDetailsController();
    ~OrderDetailsController() override;

    void initWithorderid(const QString &orderId) { orderid = orderId; }

    QString orderid;
    QJsonObject orderinfo;
    QJsonArray detaillist;
    OrderDetailsDelegate *delegate() const { return m_delegateObject ? m_delegate : nullptr; }
    // Not owned; a delegate that is a QObject is forgotten when it goes.
    void setDelegate(OrderDetailsDelegate *delegate)
    {
        m_delegate = delegate;
        m_delegateObject = dynamic_cast<QObject *>(delegate);
    }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void getOrderData();
    void prepareData();
    void cancelOrderClicked();

    int numberOfRowsInSection(pf::TableView *, int) override { return int(detaillist.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::TableView *tv() const { return m_tv; }
    pf::View *headerView() const { return m_headerView; }
    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Label *memoLbl() const { return m_memoLbl; }
    pf::Label *statusLbl() const { return m_statusLbl; }

private:
    void buildViews();
    // Sets a block's text, fitted to 210 points; when taller than a line, grows its background, moves
    // every view in `below` down and grows the footer by the extra height.
    void fillBlock(pf::Label *label, pf::ImageView *background, const QString &value,
                   const QList<pf::View *> &below);

    OrderDetailsDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    QPointer<pf::TableView> m_tv;
    QPointer<pf::View> m_headerView;
    QPointer<pf::View> m_footerView;
    QPointer<pf::Label> m_orderNumLbl;
    QPointer<pf::Label> m_totalPriceLbl;
    QPointer<pf::Label> m_mobileLbl;
    QPointer<pf::Label> m_dateLbl;
    QPointer<pf::Label> m_addrNameLbl;
    QPointer<pf::Label> m_addressLbl;
    QPointer<pf::ImageView> m_addressIV;
    QPointer<pf::Label> m_memoNameLbl;
    QPointer<pf::Label> m_memoLbl;
    QPointer<pf::ImageView> m_memoIV;
    QPointer<pf::Label> m_replyNameLbl;
    QPointer<pf::Label> m_replyLbl;
    QPointer<pf::ImageView> m_replyIV;
    QPointer<pf::Label> m_statusLbl;
    QPointer<pf::Button> m_cancelOrderBtn;
};
