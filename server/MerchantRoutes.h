// The member-card side of the local server that changes as the resident acts, seeded from
// "state/merchants.json". The requests name no resident, so they answer for the one whose log-in the
// server saw last, told by the mobile number it was made with (before any log-in: the seed's
// "defaultCid"); without a seed file nothing is installed. Every envelope call is a POST
// "/1.0/parvel/businessagentRequest" whose form carries "module", "func" and "params" (the JSON text of an
// object of texts):
//  - POST "/1.0/parvel/membercardCardlist": the resident's cards under "CardList";
//  - "membercard"/"getshopinfov3" ("bid"): the merchant's card template under "cardinfo" with the merchant
//    under "businessinfo" and, when the resident holds its card, that card under a nested "cardinfo"
//    (otherwise ""); an unknown merchant is refused with "商家不存在";
//  - "membercard"/"addonlinecard" ("bid", "cardId"): joins the merchant; the card then shows in the card
//    list; refused for an unknown merchant or card template and for a merchant already joined;
//  - POST "/1.0/parvel/membercardGet" ("bid"): the merchant as a list entry under "info", beside
//    "bizcard" and "branch";
//  - POST "/1.0/parvel/membercardSearch" ("skeys", "last_id", "pagesize"): the seed's "searchable"
//    merchants whose name or card name holds the keyword (all of them for none), as list entries with
//    "bizcard" and "branch", a page from row "last_id" ("0" from the start; the reply's "last_id" is where
//    the next page starts while more follow, "0" on the last page);
//  - "membercard"/"getcardinfo" ("cardID"): a card of the resident, named by its card id, its number or
//    its merchant's card template, under "Card" with the merchant and the template, or what the seed's
//    "cardInfo" gives for the id asked (its "Card" with the held card's balance and points); a card the
//    resident does not hold is refused;
//  - "membercard"/"removeonlinecard" ("cardId"): the held card of that card id leaves the card list (and
//    its info is refused from then on); a card not held is refused;
//  - "favcard"/"addfav" and "removefav" ("cardId", "cardType"): marks the held card of that card id as a
//    favourite, or unmarks it: its "isfav" in the card list is "1" or "0" from then on; a card not held
//    is refused;
//  - "membercard"/"gettempcardinfo" ("bid", "tcid"): the card the merchant prepared, from the seed's
//    "preparedCards" by "tcid" ("bid", the "mobile" of the member it was made for, and what the reply
//    names: "info" the card, "member" the member, "old" the card the member holds in the merchant's own
//    books), or "" for each when there is none to take (the app says it was taken);
//  - "membercard"/"transfercard" ("bid", "tcid", "isreplacecard"): takes the prepared card over: its
//    card-list entry ("card") joins the list, in place of a card held at that merchant when
//    "isreplacecard" is "1", and it is not offered again; a card not prepared, taken already, made for
//    another member's number, or one beside a card held there without "isreplacecard" "1" is refused;
//  - "transaction"/"trsinfobytnum" and "qrtrsrequest", "pointstransaction"/"trsinfobytnum" ("tnum"): the
//    pending transaction under "data" with "businfo" and "cardinfo";
//  - "transaction"/"confirmtrsrequest" ("TransactionNo") and "pointstransaction"/"confirmtrsrequest"
//    ("tnum"): settles a pending transaction of the resident, which then answers "tstatus" 1, is dated
//    when it was settled (by the server's clock) and heads the merchant's records; a balance spend
//    (maintype and subtype 2) takes its amount from the card's "amounts", a points spend (cptypes 2) its
//    points from the card's "points", both exact to the cent; a balance spend's detail names the balance
//    it left. Another member's transaction, a settled one and a spend larger than what the card holds
//    (or at a merchant whose card the resident does not hold) are refused with a "reason", changing
//    nothing;
//  - "transaction"/"trslist" and "pointstransaction"/"trslist" ("bid", "last_id", "limits"), "bizorder"/
//    "getlist" ("bid", "last_id", "pagesize"): pages after the record whose id is "last_id" ("0" from the
//    start); the reply's "last_id" names the last row sent while more follow, and "0" on the last page;
//  - "transaction"/"delete" ("tid"), "transaction"/"trsinfov3" ("tid"): a spend's detail;
//  - "bizorder"/"getinfo" ("id") and "bizorder"/"cancel" ("id"): only an order in state "0" cancels.
// What the resident changes (the cards joined, taken over, removed and marked as favourites, the
// transactions settled and the records they head, the records deleted, the orders cancelled) is kept
// with the resident, the prepared cards taken and the next card id; a restored id is never below one past
// the highest card id kept.
// Receipt pages are served unsigned under "/receipts/" and named in replies with the host "localhost", so
// they are of another origin than the API's "127.0.0.1". A receipt's address names its resident: a random
// token of his, kept with his state (so that the addresses given still open after a restart), before the
// receipt's name; only his account claims it (`claims`), and only for a receipt his records or spend
// details name. The page shows the payment that names it (ReceiptPage): from its spend detail when it
// has one, else from its record. An address that names no receipt of a resident's (another resident's
// receipt under one's own token, a token of nobody's, a name without one) is answered by a page in words.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace server {

class MerchantRoutes : public StateRoutes {
public:
    static constexpr const char *kEnvelopePath = "/1.0/parvel/businessagentRequest";

    QString name() const override { return QStringLiteral("merchants"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    bool claims(const RecordedRequest &request) const override;

    // Another area's merchant (the nearby merchants), answered like the seed's own: `shop` holds "info",
    // "businessinfo", "bizcard" and "branch".
    void addMerchant(const QString &bid, const QJsonObject &shop) { m_merchants.insert(bid, shop); }
    // The number of the resident's card at the merchant, "0" when the resident holds none.
    QString cardNumber(const QString &bid);

private:
    using Handler = ApiReply (MerchantRoutes::*)(const QJsonObject &params);

    QJsonArray &cards();
    QJsonObject heldCard(const QString &bid);
    // The row of the resident's card whose card id is `cardId` in the card list; -1 when he holds none.
    qsizetype heldIndex(const QString &cardId);
    QJsonObject cardInfo(const QJsonObject &held) const;
    QJsonObject merchant(const QString &bid) const;
    qsizetype transactionIndex(const QString &tnum, bool points) const;
    QJsonObject withReceipts(QJsonObject object) const;

    ApiReply cardList(const RecordedRequest &request);
    ApiReply shopInfo(const QJsonObject &params);
    ApiReply join(const QJsonObject &params);
    ApiReply merchantEntry(const RecordedRequest &request);
    ApiReply search(const RecordedRequest &request);
    ApiReply heldCardInfo(const QJsonObject &params);
    ApiReply removeCard(const QJsonObject &params);
    ApiReply markFavourite(const QJsonObject &params, bool favourite);
    ApiReply preparedCard(const QJsonObject &params) const;
    ApiReply takeOver(const QJsonObject &params);
    // The prepared card `params` names ("bid", "tcid") while it is there to take; empty otherwise.
    QJsonObject offered(const QJsonObject &params) const;
    ApiReply transaction(const QJsonObject &params, bool points);
    ApiReply confirm(const QString &tnum, bool points);
    // Takes what the pending transaction `data` spends from the resident's card at its merchant; answers
    // why it cannot (and changes nothing then), or "".
    QString charge(const QJsonObject &data, bool points);
    ApiReply records(const QJsonObject &params, bool points);
    ApiReply removeRecord(const QJsonObject &params);
    ApiReply spendDetail(const QJsonObject &params);
    ApiReply orders(const QJsonObject &params);
    ApiReply orderDetail(const QJsonObject &params);
    ApiReply cancelOrder(const QJsonObject &params);
    // The spend detail, else the record, whose receipt is named `name`; empty for none.
    QJsonObject receiptHolder(const QString &name) const;
    // The name of the receipt of this resident's (one his records or spend details name) that the
    // request's address names; empty for none.
    QString receiptName(const RecordedRequest &request) const;
    ApiReply receipt(const RecordedRequest &request) const;

    ApiServer *m_server = nullptr;
    QJsonObject m_residents; // mobile → cid
    QString m_defaultCid;
    QString m_cid;
    QHash<QString, QJsonArray> m_cards; // cid → card-list entries
    QJsonObject m_cardInfo;             // card id or number asked → what "getcardinfo" answers
    QJsonObject m_prepared;             // tcid → the card a merchant prepared
    QStringList m_taken;                // the tcids of the prepared cards taken over
    QJsonObject m_merchants;            // bid → {"info", "businessinfo", "bizcard", "branch"}
    QStringList m_searchable;           // the merchants the search knows, in the order it lists them
    QJsonArray m_transactions;          // {"kind": "money" or "points", "cid", "data"}
    QJsonObject m_moneyRecords;         // bid → records, newest first
    QJsonObject m_pointsRecords;        // bid → records, newest first
    QJsonObject m_spendDetails;         // tid → detail
    QJsonObject m_orders;               // bid → orders, newest first
    QJsonObject m_orderDetails;         // order id → {"orderinfo", "detaillist"}
    QString m_receiptToken;             // what the resident's receipt addresses name him by
    int m_nextId = 9100;
};

} // namespace server
