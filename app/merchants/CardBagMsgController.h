// The messages of one member card as a paged list (pull to refresh, load more): plain messages, votes and
// activities, each row with its kind, text, date and, for votes and activities, the member's state. A
// row opens its detail (`MsgAdController`, `VoteDetailController`, `ActivityController`); a vote or an
// answer made there shows in its row at once (`refreshData`). The rows come from the card's
// `CardMsgFeed`. The card's detail page makes the list when it is set up and has it load the first page;
// after every page the list hands its `delegate` all its messages (`giveShopAdData`), and pushing the
// list asks nothing more.
//
// New-message pushes ("PushMsgCardAd") for this list's own card clear that card's "c1", "c15" and "c14"
// (reported to the server) and reload the list; a push for another card changes nothing here. Leaving
// clears the same counters and tells the `delegate` (a `CardBagMsgControllerDelegate`)
// `removeCellBubblesOfCardMsg`. The kind "cardBagMsg" loads and shows nothing.
#pragma once

#include "app/merchants/CardMsgFeed.h"
#include "app/merchants/records/ActivityControllerDelegate.h"
#include "app/merchants/records/CardBagMsgControllerDelegate.h"
#include "app/merchants/records/VoteDetailControllerDelegate.h"
#include "app/shell/ListViewController.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

namespace pf {
struct Notification;
}
class CardMsgCell;

class CardBagMsgController : public ListViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate,
                             public VoteDetailControllerDelegate,
                             public ActivityControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QString shopName MEMBER shopName)
public:
    static inline const QString kCardMsg = QStringLiteral("cardMsg");
    static inline const QString kCardBagMsg = QStringLiteral("cardBagMsg");
    static constexpr qreal kRowHeight = 60;

    explicit CardBagMsgController(const QString &kind = kCardMsg);
    ~CardBagMsgController() override;

    QString shopName;
    // The card's messages; made on first use from `setCard` when no feed was given.
    void setFeed(std::shared_ptr<CardMsgFeed> feed);
    std::shared_ptr<CardMsgFeed> feed() const { return m_feed; }
    // The merchant (its card's "bid") and the member's card id of a list that makes its own feed.
    void setCard(const QString &bizCardID, const QString &cardID);
    QString cardID() const;

    // Handed the messages after every page, told `removeCellBubblesOfCardMsg` when the list is left;
    // not owned.
    CardBagMsgControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(CardBagMsgControllerDelegate *delegate) { m_delegate = delegate; }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void loadData();
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void PushMsgCardAd(const pf::Notification &notification);
    // Offers membership of the merchant of row `row` (no control of the list leads here).
    void becomeMember(int row);
    // A detail screen opened from a row changed its message.
    void refreshData() override;

    int numberOfRowsInSection(pf::TableView *, int) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    // Fills a row's cell from its entry, as the list shows it.
    static void fillCell(CardMsgCell *cell, const QJsonObject &entry);

private:
    void ensureFeed();
    void pageArrived();
    void clearCounters();

    QString m_ownKind;
    QString m_bizCardID;
    QString m_cardID;
    std::shared_ptr<CardMsgFeed> m_feed;
    WeakDelegate<CardBagMsgControllerDelegate> m_delegate;
    QPointer<pf::ViewController> m_opened;
    int m_openedRow = -1;
};
