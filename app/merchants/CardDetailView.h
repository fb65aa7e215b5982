// The second page of a card: one table of the card (balance, points, discount), the merchant (logo,
// name, number, phone, address, introduction, web site) and its shown branches ("isshow" 1), under a
// header of the merchant's promotion and its newest message with the card's unread count. Rows open the
// money and points records, the card's messages, the web site, a map page or a call (behind "拨打电话").
// A member's page makes the card's message list, which loads the first page and hands every page to the
// page (`giveShopAdData`); the table shows once the first page is in (or failed: the table then shows
// without messages). The recommended-card page uses it without member
// flag, card or card design: the merchant and its branches only. Its owner places the view itself as
// the page (its `topView` fills it).
#pragma once

#include "app/merchants/CardDetailHeaderView.h"
#include "app/merchants/CardMsgFeed.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardBagMsgControllerDelegate.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/TranstionControllerDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <memory>

namespace pf {
class NavigationController;
class ViewController;
} // namespace pf
class CardBagMsgController;
class Cell1;
class Cell2;
class Cell3;
class Cell4;
class Cell5;

class CardDetailView : public pf::View,
                       public pf::TableViewDataSource,
                       public pf::TableViewDelegate,
                       public TranstionControllerDelegate,
                       public CardBagMsgControllerDelegate {
    Q_OBJECT
public:
    enum Section { CardSection, MerchantSection, BranchSection };

    CardDetailView(const QRectF &frame, pf::NavigationController *nav, std::shared_ptr<CardInfo> card,
                   std::shared_ptr<BusInfo> shop, std::shared_ptr<BizCardInfo> bizCard, bool isMember,
                   const QJsonArray &subShop);
    ~CardDetailView() override;

    pf::View *topView() const { return m_topView; }
    pf::TableView *tv() const { return m_tv; }
    std::shared_ptr<CardMsgFeed> cardMsgFeed() const { return m_feed; }
    const QJsonArray &subbranchShop() const { return m_subbranchShop; }
    bool isMember() const { return m_isMember; }

    // Fills the header from the newest of `messages`, rebuilds the shown branches and shows the table.
    void prepareData(const QList<QJsonObject> &messages);
    // Re-reads the header's count ("c1" + "c15" + "c14" of the card).
    void getPushBubbles();
    // Told by the records and the message list on the way back.
    void removeCellBubbles() override;
    void removeCellBubblesOfCardMsg() override;
    // The card's messages after every page of its message list.
    void giveShopAdData(const QList<QJsonObject> &dataArray) override;

    void goToCardMsg();
    void goToTranstion(bool points);
    void goToWeb();
    void goToMap();
    void goToSubShopMap(int tag);
    void goToCall();
    void callToSubShop(int tag);

    // The sections shown, in order.
    QList<Section> sections() const;

    int numberOfSectionsInTableView(pf::TableView *) override;
    int numberOfRowsInSection(pf::TableView *, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(pf::TableView *, int) override { return 40; }
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    void fillCardCell(Cell3 *cell, int row) const;
    void fillLogoCell(Cell2 *cell) const;
    void fillPhoneCell(Cell4 *cell) const;
    void fillAddressCell(Cell4 *cell) const;
    void fillIntroCell(Cell5 *cell) const;
    void fillBranchCell(Cell1 *cell, int row);
    void openMap(const QJsonObject &place);
    void push(std::unique_ptr<pf::ViewController> screen);
    int badgeSum(const QStringList &kinds) const;

    QPointer<pf::View> m_topView;
    QPointer<pf::TableView> m_tv;
    QPointer<CardDetailHeaderView> m_headerView;
    // The message list until it is first shown; the stack owns it from then on.
    std::unique_ptr<CardBagMsgController> m_cardMsg;
    std::shared_ptr<CardMsgFeed> m_feed;
    QJsonArray m_data;
    QJsonArray m_subbranchShop;
    std::shared_ptr<CardInfo> m_card;
    std::shared_ptr<BusInfo> m_shop;
    std::shared_ptr<BizCardInfo> m_bizCardInfo;
    QPointer<pf::NavigationController> m_nav;
    bool m_isMember = false;
    bool m_prepared = false;
    QString m_shopName;
};
