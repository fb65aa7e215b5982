// The red packets ("我的红包"): the balance first, then the received and the spent packets under two tab
// buttons, ten a page, with the total of the list on display in the bottom bar and a text when a list is
// empty. Each list has its own table, pages and total: a reply changes only its own list, and the bar and
// the empty text show the list on display. A tap on a spent packet opens its detail.
#pragma once

#include "app/community/RedReceiveModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <array>

class PagedOrderList;

class MyRedBagViewController : public BaseViewController,
                               public pf::TableViewDataSource,
                               public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kBalanceTag = 1001;
    static constexpr int kReceiveTag = 1002;
    static constexpr int kExpendTag = 1003;
    static constexpr int kLeftTag = 101;
    static constexpr int kRightTag = 102;

    enum Side { Received = 0, Spent = 1 };

    MyRedBagViewController();
    ~MyRedBagViewController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void didPressedLeftOrRight(int tag);
    // Restarts the list on display from page 1.
    void changeData();

    int numberOfRowsInSection(pf::TableView *tableView, int) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 60; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    bool isLeft() const { return m_shown == Received; }
    QString strBalance() const { return m_strBalance; }
    const QList<RedReceiveModel> &records(Side side) const { return m_lists[side].rows; }
    QString total(Side side) const { return m_lists[side].total; }
    PagedOrderList *paging(Side side) const { return m_lists[side].paging; }
    pf::TableView *table(Side side) const { return m_lists[side].table; }
    pf::Label *lblBalance() const { return m_lblBalance; }
    pf::Label *lblTotal() const { return m_lblTotal; }
    pf::View *viewEmpty() const { return m_viewEmpty; }
    pf::Label *lblEmpty() const { return m_lblEmpty; }
    pf::Button *btnLeft() const { return m_btnLeft; }
    pf::Button *btnRight() const { return m_btnRight; }

private:
    struct List {
        QList<RedReceiveModel> rows;
        QString total;
        bool answered = false;
        PagedOrderList *paging = nullptr;
        QPointer<pf::TableView> table;
    };

    void createBaseView();
    void pageAnswered(Side side, const QJsonObject &reply, bool firstPage);
    // The bar and the empty text of the list on display.
    void showState();
    Side sideOf(pf::ScrollView *view) const;

    std::array<List, 2> m_lists;
    Side m_shown = Received;
    QString m_strBalance;
    QPointer<pf::View> m_viewHead;
    QPointer<pf::Label> m_lblBalance;
    QPointer<pf::Button> m_btnLeft;
    QPointer<pf::Button> m_btnRight;
    QPointer<pf::View> m_viewBottom;
    QPointer<pf::Label> m_lblTotal;
    QPointer<pf::View> m_viewEmpty;
    QPointer<pf::Label> m_lblEmpty;
};
