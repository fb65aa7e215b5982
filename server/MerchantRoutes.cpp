/*
 * Serves the member-card routes of the sample server and keeps their state, which is seeded at
 * install and changed by the routes. A log-in listener tracks the current resident as `m_cid`, and
 * `cards()` gives that resident's held cards, so every card route acts on whoever logged in last.
 * Settling a transaction moves data in one direction: the pending entry in `m_transactions` is
 * marked done, `charge` updates the held card, and the settled data is prepended to the merchant's
 * money or points records; a money spend also gets a spend detail. Records and spend details carry
 * "{{receipts}}/" addresses. `withReceipts` rewrites these into token-prefixed URLs, and `receipt`
 * serves them as pages only while some record still names them. `saved` and `restore` carry the
 * changing parts across runs, and both do nothing unless `install` ran with a non-empty seed.
 */
#include "server/MerchantRoutes.h"

#include "server/ApiServer.h"
#include "server/Cents.h"
#include "server/CursorPage.h"
#include "server/GatewayPages.h"
#include "server/PageToken.h"
#include "server/ReceiptPage.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace server {

namespace {

// Sets "result" to 0 on the given object, overwriting any "result" it already has; with no
// argument the reply is just {"result": 0}.
QJsonObject succeeded(QJsonObject reply = {})
{
    reply.insert(QStringLiteral("result"), 0);
    return reply;
}

// Shared failure text for every route that finds no held card matching the request.
const QString kMerchantNoCard = QStringLiteral("会员卡不存在");

// A count of points: whole, without sign; nothing for any other text.
std::optional<qint64> pointsOf(const QJsonValue &value)
{
    // Anchored to 1–15 digits, so the value always fits in a qint64: "007" gives 7, while "-5",
    // "1.5", "" and a 16-digit number give nothing.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,15}$"));
    const QString text = replyText(value);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

} // namespace

// Returning early leaves `m_server` null, which `saved` and `restore` test so that they keep no
// state for this folder.
void MerchantRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // A sample folder without member-card state keeps its own routes for these paths.
    if (seed.isEmpty())
        return;
    m_server = &server;
    m_residents = seed.value(QStringLiteral("residents")).toObject();
    m_defaultCid = seed.value(QStringLiteral("defaultCid")).toString();
    // Until a recognised log-in is recorded, every card route acts on the default resident.
    m_cid = m_defaultCid;
    const QJsonObject cards = seed.value(QStringLiteral("cards")).toObject();
    // Held cards are grouped per resident id, each group an array of card objects.
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it)
        m_cards.insert(it.key(), it.value().toArray());
    m_cardInfo = seed.value(QStringLiteral("cardInfo")).toObject();
    m_prepared = seed.value(QStringLiteral("preparedCards")).toObject();
    m_merchants = seed.value(QStringLiteral("merchants")).toObject();
    for (const QJsonValue &bid : seed.value(QStringLiteral("searchable")).toArray())
        m_searchable.append(bid.toString());
    m_transactions = seed.value(QStringLiteral("transactions")).toArray();
    m_moneyRecords = seed.value(QStringLiteral("moneyRecords")).toObject();
    m_pointsRecords = seed.value(QStringLiteral("pointsRecords")).toObject();
    m_spendDetails = seed.value(QStringLiteral("spendDetails")).toObject();
    m_orders = seed.value(QStringLiteral("orders")).toObject();
    m_orderDetails = seed.value(QStringLiteral("orderDetails")).toObject();
    // A fresh token each install, so receipt URLs from one run do not reach receipts in another
    // unless `restore` brings the token back.
    m_receiptToken = pageToken();

    // The resident is the one of the latest log-in.
    QObject::connect(&server, &ApiServer::requestRecorded, &server, [this](const RecordedRequest &request) {
        // The listener sees every recorded request and reacts only to the log-in path.
        if (request.path != u"/1.0/customer/login")
            return;
        const QString mobile = request.formValue(QStringLiteral("username")).value_or(QString());
        // Only the sample's accounts log in; a refused log-in leaves the resident as it was.
        if (m_residents.contains(mobile))
            m_cid = m_residents.value(mobile).toString();
    });

    // The card list and merchant entry routes read plain form fields, not envelope parameters.
    server.on("POST", "/1.0/parvel/membercardCardlist",
              [this](const RecordedRequest &r) { return cardList(r); });
    server.on("POST", "/1.0/parvel/membercardGet",
              [this](const RecordedRequest &r) { return merchantEntry(r); });
    // Registers one handler on the shared envelope path, told apart by its "module" and "func"
    // values; the handler receives the envelope's parameters as an object. The lambda captures
    // `server` by reference and is used only while `install` runs.
    const auto envelope = [this, &server](const char *module, const char *func,
                                          std::function<ApiReply(const QJsonObject &)> handler) {
        server.on("POST", QString::fromLatin1(kEnvelopePath),
                  {{QStringLiteral("module"), QString::fromLatin1(module)},
                   {QStringLiteral("func"), QString::fromLatin1(func)}},
                  [handler](const RecordedRequest &r) { return handler(envelopeParams(r)); });
    };
    server.on("POST", "/1.0/parvel/membercardSearch", [this](const RecordedRequest &r) { return search(r); });
    envelope("membercard", "getshopinfov3", [this](const QJsonObject &p) { return shopInfo(p); });
    envelope("membercard", "getcardinfo", [this](const QJsonObject &p) { return heldCardInfo(p); });
    envelope("membercard", "addonlinecard", [this](const QJsonObject &p) { return join(p); });
    envelope("membercard", "removeonlinecard", [this](const QJsonObject &p) { return removeCard(p); });
    envelope("favcard", "addfav", [this](const QJsonObject &p) { return markFavourite(p, true); });
    envelope("favcard", "removefav", [this](const QJsonObject &p) { return markFavourite(p, false); });
    envelope("membercard", "gettempcardinfo", [this](const QJsonObject &p) { return preparedCard(p); });
    envelope("membercard", "transfercard", [this](const QJsonObject &p) { return takeOver(p); });
    // Both the lookup and the QR request answer with the same money-transaction view.
    envelope("transaction", "trsinfobytnum", [this](const QJsonObject &p) { return transaction(p, false); });
    envelope("transaction", "qrtrsrequest", [this](const QJsonObject &p) { return transaction(p, false); });
    envelope("pointstransaction", "trsinfobytnum",
             [this](const QJsonObject &p) { return transaction(p, true); });
    // Money confirmations name the transaction as "TransactionNo", points confirmations as "tnum".
    envelope("transaction", "confirmtrsrequest", [this](const QJsonObject &p) {
        return confirm(replyText(p.value(QStringLiteral("TransactionNo"))), false);
    });
    envelope("pointstransaction", "confirmtrsrequest", [this](const QJsonObject &p) {
        return confirm(replyText(p.value(QStringLiteral("tnum"))), true);
    });
    envelope("transaction", "trslist", [this](const QJsonObject &p) { return records(p, false); });
    envelope("pointstransaction", "trslist", [this](const QJsonObject &p) { return records(p, true); });
    envelope("transaction", "delete", [this](const QJsonObject &p) { return removeRecord(p); });
    envelope("transaction", "trsinfov3", [this](const QJsonObject &p) { return spendDetail(p); });
    envelope("bizorder", "getlist", [this](const QJsonObject &p) { return orders(p); });
    envelope("bizorder", "getinfo", [this](const QJsonObject &p) { return orderDetail(p); });
    envelope("bizorder", "cancel", [this](const QJsonObject &p) { return cancelOrder(p); });
    // Receipts are served as pages, not JSON; the `{id}` segment carries the token and the receipt
    // name.
    server.onPage("GET", QStringLiteral("/receipts/{id}"),
                  [this](const RecordedRequest &r) { return receipt(r); });
}

// Only the parts the routes change are written out. Residents, merchants, card info, prepared
// cards, order lists and the searchable list are read from the seed again at every install.
QJsonObject MerchantRoutes::saved() const
{
    if (!m_server)
        return {};
    QJsonObject cards;
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
        cards.insert(it.key(), it.value());
    return QJsonObject{{QStringLiteral("cid"), m_cid},
                       {QStringLiteral("cards"), cards},
                       {QStringLiteral("transactions"), m_transactions},
                       {QStringLiteral("moneyRecords"), m_moneyRecords},
                       {QStringLiteral("pointsRecords"), m_pointsRecords},
                       {QStringLiteral("spendDetails"), m_spendDetails},
                       {QStringLiteral("orderDetails"), m_orderDetails},
                       {QStringLiteral("taken"), QJsonArray::fromStringList(m_taken)},
                       {QStringLiteral("nextId"), m_nextId},
                       {QStringLiteral("receiptToken"), m_receiptToken}};
}

// Values missing from `saved` keep what install set, because each `toString`/`toInt` falls back to
// the current member.
void MerchantRoutes::restore(const QJsonObject &saved)
{
    if (!m_server || saved.isEmpty())
        return;
    m_cid = saved.value(QStringLiteral("cid")).toString(m_cid);
    // Cards, records and taken ids are replaced wholesale, not merged with the seed.
    m_cards.clear();
    const QJsonObject cards = saved.value(QStringLiteral("cards")).toObject();
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it)
        m_cards.insert(it.key(), it.value().toArray());
    m_transactions = saved.value(QStringLiteral("transactions")).toArray();
    m_moneyRecords = saved.value(QStringLiteral("moneyRecords")).toObject();
    m_pointsRecords = saved.value(QStringLiteral("pointsRecords")).toObject();
    m_spendDetails = saved.value(QStringLiteral("spendDetails")).toObject();
    m_orderDetails = saved.value(QStringLiteral("orderDetails")).toObject();
    m_taken.clear();
    for (const QJsonValue &tcid : saved.value(QStringLiteral("taken")).toArray())
        m_taken.append(tcid.toString());
    m_nextId = saved.value(QStringLiteral("nextId")).toInt(m_nextId);
    // State kept before receipts named their resident keeps the token made at install from then on.
    m_receiptToken = saved.value(QStringLiteral("receiptToken")).toString(m_receiptToken);
    // Raises the id counter to the largest held card id, so later joins and take-overs never reuse
    // one. Example: saved "nextId" 3 and a held card with id "7" give 7, so the next card gets 8.
    for (const QJsonArray &held : std::as_const(m_cards)) {
        for (const QJsonValue &card : held)
            m_nextId = std::max(m_nextId, replyText(card.toObject().value(QStringLiteral("id"))).toInt());
    }
}

// Indexing the container creates an empty array for a resident who holds nothing yet, so after one
// look that resident also appears in `saved()`.
QJsonArray &MerchantRoutes::cards()
{
    return m_cards[m_cid];
}

// "0" stands for "no card held" in merchant entries and search results.
QString MerchantRoutes::cardNumber(const QString &bid)
{
    const QJsonObject held = heldCard(bid);
    return held.isEmpty() ? QStringLiteral("0") : replyText(held.value(QStringLiteral("cardnum")));
}

// Returns a copy of the first held card whose "bid" matches, or an empty object; changing it does
// not change the held card.
QJsonObject MerchantRoutes::heldCard(const QString &bid)
{
    for (const QJsonValue &card : cards()) {
        if (replyText(card.toObject().value(QStringLiteral("bid"))) == bid)
            return card.toObject();
    }
    return {};
}

// Returns -1 for an empty `cardId` without scanning, so a card stored with an empty "cardid" can
// never be found.
qsizetype MerchantRoutes::heldIndex(const QString &cardId)
{
    const QJsonArray &held = cards();
    for (qsizetype i = 0; !cardId.isEmpty() && i < held.size(); ++i) {
        if (replyText(held.at(i).toObject().value(QStringLiteral("cardid"))) == cardId)
            return i;
    }
    return -1;
}

// The card as the card reply names it.
QJsonObject MerchantRoutes::cardInfo(const QJsonObject &held) const
{
    // Copies only the listed keys the held card has, then sets "cid" to the current resident.
    // Given an empty card, the result holds just "cid".
    QJsonObject card;
    for (const char *key : {"cardid", "bid", "cardnum", "amounts", "discounts", "points", "clientname"}) {
        const QString name = QString::fromLatin1(key);
        if (held.contains(name))
            card.insert(name, held.value(name));
    }
    card.insert(QStringLiteral("cid"), m_cid);
    return card;
}

QJsonObject MerchantRoutes::merchant(const QString &bid) const
{
    return m_merchants.value(bid).toObject();
}

// Money and points transactions may share a number; "kind" keeps them apart, and the first entry
// that matches wins.
qsizetype MerchantRoutes::transactionIndex(const QString &tnum, bool points) const
{
    const QString kind = points ? QStringLiteral("points") : QStringLiteral("money");
    for (qsizetype i = 0; i < m_transactions.size(); ++i) {
        const QJsonObject entry = m_transactions.at(i).toObject();
        if (entry.value(QStringLiteral("kind")).toString() == kind &&
            replyText(entry.value(QStringLiteral("data")).toObject().value(QStringLiteral("tnum"))) == tnum)
            return i;
    }
    return -1;
}

// Receipt addresses are written "{{receipts}}/<name>"; they are served by this server under the host
// "localhost", another origin than the API's, as "/receipts/<the resident's token>-<name>".
QJsonObject MerchantRoutes::withReceipts(QJsonObject object) const
{
    const QString origin =
        QStringLiteral("http://localhost:%1/receipts/%2-").arg(m_server->port()).arg(m_receiptToken);
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))
                             .replace(QStringLiteral("{{receipts}}/"), origin);
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

ApiReply MerchantRoutes::cardList(const RecordedRequest &)
{
    // Sends the current resident's held cards as they stand, including their "isfav" flags.
    return ApiReply::json(succeeded({{QStringLiteral("CardList"), cards()}}));
}

ApiReply MerchantRoutes::shopInfo(const QJsonObject &params)
{
    const QString bid = replyText(params.value(QStringLiteral("bid")));
    // An empty or unknown bid fails before any merchant data is read.
    if (bid.isEmpty() || !m_merchants.contains(bid))
        return ApiReply::failure(1, QStringLiteral("商家不存在"));
    const QJsonObject shop = merchant(bid);
    QJsonObject card = shop.value(QStringLiteral("bizcard")).toObject();
    card.insert(QStringLiteral("businessinfo"), shop.value(QStringLiteral("businessinfo")));
    const QJsonObject held = heldCard(bid);
    // A card the resident does not hold is reported as an empty string, not as an empty object.
    card.insert(QStringLiteral("cardinfo"),
                held.isEmpty() ? QJsonValue(QString()) : QJsonValue(cardInfo(held)));
    return ApiReply::json(succeeded({{QStringLiteral("cardinfo"), card}}));
}

ApiReply MerchantRoutes::join(const QJsonObject &params)
{
    const QString bid = replyText(params.value(QStringLiteral("bid")));
    const QJsonObject shop = merchant(bid);
    const QJsonObject bizcard = shop.value(QStringLiteral("bizcard")).toObject();
    // The request's "cardId" must equal the merchant's own card id, and the merchant must exist.
    if (shop.isEmpty() || replyText(bizcard.value(QStringLiteral("cardid"))) !=
                              replyText(params.value(QStringLiteral("cardId"))))
        return ApiReply::failure(1, QStringLiteral("商家或会员卡不存在"));
    if (!heldCard(bid).isEmpty())
        return ApiReply::failure(1, QStringLiteral("您已经是该商家的会员"));
    // All three numbers come from the one counter. Example: with `m_nextId` at 4, the card gets id
    // "5", cardid "11005" and cardnum "870005", a zero balance, "100" discounts and zero points.
    const int id = ++m_nextId;
    cards().append(
        QJsonObject{{QStringLiteral("id"), QString::number(id)},
                    {QStringLiteral("cardid"), QString::number(id + 11000)},
                    {QStringLiteral("cardname"), bizcard.value(QStringLiteral("cardname"))},
                    {QStringLiteral("amounts"), QStringLiteral("0")},
                    {QStringLiteral("discounts"), QStringLiteral("100")},
                    {QStringLiteral("frontimageurl"), bizcard.value(QStringLiteral("frontimageurl"))},
                    {QStringLiteral("isfav"), QStringLiteral("0")},
                    {QStringLiteral("cardtypes"), QStringLiteral("online")},
                    {QStringLiteral("bid"), bid},
                    {QStringLiteral("cardnum"), QString::number(id + 870000)},
                    {QStringLiteral("points"), QStringLiteral("0")}});
    return ApiReply::json(succeeded({{QStringLiteral("msg"), QStringLiteral("加入成功")}}));
}

ApiReply MerchantRoutes::merchantEntry(const RecordedRequest &request)
{
    // This route reads "bid" from the form; the envelope routes read it from the envelope
    // parameters.
    const QString bid = request.formValue(QStringLiteral("bid")).value_or(QString());
    if (!m_merchants.contains(bid))
        return ApiReply::failure(1, QStringLiteral("商家不存在"));
    const QJsonObject shop = merchant(bid);
    QJsonObject info = shop.value(QStringLiteral("info")).toObject();
    // The seeded info gets the resident's card number, or "0" when none is held.
    info.insert(QStringLiteral("cardnum"), cardNumber(bid));
    return ApiReply::json(succeeded({{QStringLiteral("info"), info},
                                     {QStringLiteral("bizcard"), shop.value(QStringLiteral("bizcard"))},
                                     {QStringLiteral("branch"), shop.value(QStringLiteral("branch"))}}));
}

ApiReply MerchantRoutes::search(const RecordedRequest &request)
{
    // An empty or all-space word matches every searchable merchant, because `contains` of an empty
    // string is true.
    const QString word = request.formValue(QStringLiteral("skeys")).value_or(QString()).trimmed();
    QJsonArray found;
    for (const QString &bid : m_searchable) {
        const QJsonObject shop = merchant(bid);
        if (shop.isEmpty())
            continue;
        QJsonObject entry = shop.value(QStringLiteral("info")).toObject();
        const QJsonObject bizcard = shop.value(QStringLiteral("bizcard")).toObject();
        // The two names are joined with a line break, so a word without one cannot match across
        // both names.
        const QString names = entry.value(QStringLiteral("name")).toString() + QLatin1Char('\n') +
                              bizcard.value(QStringLiteral("cardname")).toString();
        if (!names.contains(word))
            continue;
        entry.remove(QStringLiteral("industryid"));
        entry.insert(QStringLiteral("cardnum"), cardNumber(bid));
        entry.insert(QStringLiteral("bizcard"), bizcard);
        entry.insert(QStringLiteral("branch"), shop.value(QStringLiteral("branch")));
        found.append(entry);
    }
    bool numeric = false;
    // "last_id" is an offset into the filtered list. Negative values are clamped to 0, and
    // non-numeric or missing text starts from 0.
    const qsizetype from =
        std::max(0, request.formValue(QStringLiteral("last_id")).value_or(QString()).toInt(&numeric));
    // A missing, non-numeric or non-positive page size falls back to 10.
    int size = request.formValue(QStringLiteral("pagesize")).value_or(QString()).toInt();
    if (size <= 0)
        size = 10;
    QJsonArray page;
    for (qsizetype i = numeric ? from : 0; i < found.size() && page.size() < size; ++i)
        page.append(found.at(i));
    // Example: 25 matches, last_id "20", pagesize 10 give 5 entries and "0", which marks the end;
    // last_id "0" gives 10 entries and "10".
    const qsizetype next = (numeric ? from : 0) + page.size();
    return ApiReply::json(succeeded(
        {{QStringLiteral("last_id"), next < found.size() ? QString::number(next) : QStringLiteral("0")},
         {QStringLiteral("list"), page}}));
}

ApiReply MerchantRoutes::heldCardInfo(const QJsonObject &params)
{
    // The id may be the held card's cardid, its cardnum or the merchant's card id; the first held
    // card matching any of them answers.
    const QString id = replyText(params.value(QStringLiteral("cardID")));
    for (const QJsonValue &value : cards()) {
        const QJsonObject held = value.toObject();
        const QString bid = replyText(held.value(QStringLiteral("bid")));
        const QJsonObject shop = merchant(bid);
        const QJsonObject bizcard = shop.value(QStringLiteral("bizcard")).toObject();
        if (id.isEmpty() || (replyText(held.value(QStringLiteral("cardid"))) != id &&
                             replyText(held.value(QStringLiteral("cardnum"))) != id &&
                             replyText(bizcard.value(QStringLiteral("cardid"))) != id))
            continue;
        // Seeded card info is looked up by the id the request sent, so the same card can have
        // seeded info under one form of its id and built info under another.
        if (m_cardInfo.contains(id)) {
            // The card's balance and points are the held card's, as its spends left them.
            QJsonObject info = m_cardInfo.value(id).toObject();
            if (info.contains(QStringLiteral("Card"))) {
                QJsonObject card = info.value(QStringLiteral("Card")).toObject();
                for (const QString &key : {QStringLiteral("amounts"), QStringLiteral("points")}) {
                    if (held.contains(key))
                        card.insert(key, held.value(key));
                }
                info.insert(QStringLiteral("Card"), card);
            }
            return ApiReply::json(succeeded(info));
        }
        QJsonObject card = cardInfo(held);
        // Unlike the other card replies, "cid" here is the card number, not the resident.
        card.insert(QStringLiteral("cid"), held.value(QStringLiteral("cardnum")));
        card.insert(QStringLiteral("businessinfo"), shop.value(QStringLiteral("businessinfo")));
        card.insert(QStringLiteral("cardinfo"), bizcard);
        return ApiReply::json(succeeded(
            {{QStringLiteral("bizswitch"), QJsonObject{{QStringLiteral("production"), QStringLiteral("0")}}},
             {QStringLiteral("branch"), shop.value(QStringLiteral("branch"))},
             {QStringLiteral("Card"), card}}));
    }
    return ApiReply::failure(1, kMerchantNoCard);
}

ApiReply MerchantRoutes::removeCard(const QJsonObject &params)
{
    // A card is found by "cardId"; a missing or unknown id fails with the shared no-card message.
    const qsizetype index = heldIndex(replyText(params.value(QStringLiteral("cardId"))));
    if (index < 0)
        return ApiReply::failure(1, kMerchantNoCard);
    cards().removeAt(index);
    return ApiReply::json(succeeded({{QStringLiteral("msg"), QStringLiteral("删除成功")}}));
}

ApiReply MerchantRoutes::markFavourite(const QJsonObject &params, bool favourite)
{
    const qsizetype index = heldIndex(replyText(params.value(QStringLiteral("cardId"))));
    if (index < 0)
        return ApiReply::failure(1, kMerchantNoCard);
    // Array elements are values, so the changed copy must be written back with `replace`.
    QJsonObject card = cards().at(index).toObject();
    card.insert(QStringLiteral("isfav"), favourite ? QStringLiteral("1") : QStringLiteral("0"));
    cards().replace(index, card);
    return ApiReply::json(succeeded(
        {{QStringLiteral("msg"), favourite ? QStringLiteral("收藏成功") : QStringLiteral("取消成功")}}));
}

QJsonObject MerchantRoutes::offered(const QJsonObject &params) const
{
    // A prepared card is offered only if it exists, has not been taken, and belongs to the
    // merchant the request names; otherwise the result is empty.
    const QString tcid = replyText(params.value(QStringLiteral("tcid")));
    const QJsonObject prepared = m_prepared.value(tcid).toObject();
    if (prepared.isEmpty() || m_taken.contains(tcid) ||
        replyText(prepared.value(QStringLiteral("bid"))) != replyText(params.value(QStringLiteral("bid"))))
        return {};
    return prepared;
}

ApiReply MerchantRoutes::preparedCard(const QJsonObject &params) const
{
    const QJsonObject prepared = offered(params);
    // Sections the prepared card lacks, or that are not objects, are sent as empty strings.
    const auto part = [&prepared](const char *key) {
        const QJsonValue value = prepared.value(QLatin1String(key));
        return value.isObject() ? value : QJsonValue(QString());
    };
    return ApiReply::json(succeeded({{QStringLiteral("temp_card_info"), part("info")},
                                     {QStringLiteral("temp_member_info"), part("member")},
                                     {QStringLiteral("old_card_info"), part("old")}}));
}

ApiReply MerchantRoutes::takeOver(const QJsonObject &params)
{
    const QString tcid = replyText(params.value(QStringLiteral("tcid")));
    const QJsonObject prepared = offered(params);
    // A taken card fails with its own message; an unknown card, or one asked for with the wrong
    // bid, fails as not existing.
    if (prepared.isEmpty()) {
        return ApiReply::failure(1, m_taken.contains(tcid) ? QStringLiteral("此卡已经被领走")
                                                           : QStringLiteral("此卡不存在"));
    }
    // The prepared card's mobile must map, through the residents table, to the resident now logged
    // in.
    if (m_residents.value(prepared.value(QStringLiteral("mobile")).toString()).toString() != m_cid)
        return ApiReply::failure(1, QStringLiteral("此卡不是为您准备的，不能领取"));
    const QString bid = replyText(prepared.value(QStringLiteral("bid")));
    const QJsonObject held = heldCard(bid);
    // A resident who already holds this merchant's card may replace it only when "isreplacecard"
    // is "1"; the old card is then removed.
    if (!held.isEmpty()) {
        if (replyText(params.value(QStringLiteral("isreplacecard"))) != u"1")
            return ApiReply::failure(1, QStringLiteral("您已经是该商家的会员"));
        cards().removeAt(heldIndex(replyText(held.value(QStringLiteral("cardid")))));
    }
    QJsonObject card = prepared.value(QStringLiteral("card")).toObject();
    // Only the id is new; the cardid, cardnum and balances are those the prepared card carries.
    card.insert(QStringLiteral("id"), QString::number(++m_nextId));
    cards().append(card);
    // Recording the tcid makes a second take-over fail, and it is saved with the state.
    m_taken.append(tcid);
    return ApiReply::json(succeeded({{QStringLiteral("msg"), QStringLiteral("领卡成功")}}));
}

ApiReply MerchantRoutes::transaction(const QJsonObject &params, bool points)
{
    const qsizetype index = transactionIndex(replyText(params.value(QStringLiteral("tnum"))), points);
    if (index < 0)
        return ApiReply::failure(1, QStringLiteral("交易不存在"));
    const QJsonObject entry = m_transactions.at(index).toObject();
    const QJsonObject data = entry.value(QStringLiteral("data")).toObject();
    const QString bid = replyText(data.value(QStringLiteral("bid")));
    // Without a held card the card info is only the resident's "cid"; "bid" is added in either
    // case.
    QJsonObject card = cardInfo(heldCard(bid));
    card.insert(QStringLiteral("bid"), bid);
    return ApiReply::json(
        succeeded({{QStringLiteral("businfo"), merchant(bid).value(QStringLiteral("businessinfo"))},
                   {QStringLiteral("cardinfo"), card},
                   {QStringLiteral("data"), data}}));
}

ApiReply MerchantRoutes::confirm(const QString &tnum, bool points)
{
    const qsizetype index = transactionIndex(tnum, points);
    if (tnum.isEmpty() || index < 0)
        return ApiReply::failure(1, QStringLiteral("交易不存在"));
    QJsonObject entry = m_transactions.at(index).toObject();
    QJsonObject data = entry.value(QStringLiteral("data")).toObject();
    // A transaction can be settled only by the resident its entry names.
    if (entry.value(QStringLiteral("cid")).toString() != m_cid)
        return ApiReply::failure(1, QStringLiteral("该交易不属于您的会员卡"));
    // Points data keeps its settled state under "status", money data under "tstatus". Both kinds
    // must still have "tstatus" "0" to be settled.
    const QString state = points ? QStringLiteral("status") : QStringLiteral("tstatus");
    if (replyText(data.value(QStringLiteral("tstatus"))) != u"0")
        return ApiReply::failure(1, QStringLiteral("该交易已完成，无须重复交易"));
    const QString bid = replyText(data.value(QStringLiteral("bid")));
    // Charging happens before anything is marked, so a refusal leaves the transaction pending and
    // the card unchanged.
    const QString refusal = charge(data, points);
    if (!refusal.isEmpty())
        return ApiReply::failure(1, refusal);
    data.insert(QStringLiteral("tstatus"), QStringLiteral("1"));
    data.insert(state, QStringLiteral("1"));
    // From now on the transaction is dated when it was settled.
    data.insert(QStringLiteral("creationtime"), QString::number(m_server->now()));
    entry.insert(QStringLiteral("data"), data);
    m_transactions.replace(index, entry);

    // The settled transaction heads the merchant's records.
    QJsonObject &all = points ? m_pointsRecords : m_moneyRecords;
    QJsonArray list = all.value(bid).toArray();
    list.prepend(data);
    all.insert(bid, list);
    if (!points) {
        // The detail is keyed by "tid" and read after `charge`, so "user_balance" is the balance
        // after this spend.
        const QJsonObject held = heldCard(bid);
        m_spendDetails.insert(
            replyText(data.value(QStringLiteral("tid"))),
            QJsonObject{{QStringLiteral("name"), merchant(bid)
                                                     .value(QStringLiteral("businessinfo"))
                                                     .toObject()
                                                     .value(QStringLiteral("name"))},
                        {QStringLiteral("tnum"), data.value(QStringLiteral("tnum"))},
                        {QStringLiteral("creationtime"), data.value(QStringLiteral("creationtime"))},
                        {QStringLiteral("amount"), data.value(QStringLiteral("amount"))},
                        {QStringLiteral("user_balance"), held.value(QStringLiteral("amounts"))},
                        {QStringLiteral("need_pay"), data.value(QStringLiteral("amount"))},
                        {QStringLiteral("charge_amount"), data.value(QStringLiteral("amount"))},
                        {QStringLiteral("discount"), held.value(QStringLiteral("discounts"))},
                        {QStringLiteral("saving_amount"), QStringLiteral("0.00")},
                        {QStringLiteral("rate"), QStringLiteral("0")},
                        {QStringLiteral("is_rate"), QStringLiteral("0")},
                        {QStringLiteral("rate_amount"), QStringLiteral("0")},
                        {QStringLiteral("coupon_amount"), QStringLiteral("")},
                        {QStringLiteral("is_coupon"), QStringLiteral("0")},
                        {QStringLiteral("itemlist"), data.value(QStringLiteral("itemlist"))},
                        {QStringLiteral("receipt"), data.value(QStringLiteral("receipt"))}});
    }
    return ApiReply::json(succeeded({{QStringLiteral("msg"), QStringLiteral("交易成功")}}));
}

// Returns the refusal text, or an empty string when the spend is allowed or nothing is taken.
QString MerchantRoutes::charge(const QJsonObject &data, bool points)
{
    // A balance spend takes its amount from the card's balance, a points spend (points going out) its
    // points; a cash spend and points coming in take nothing.
    const bool balanceSpend = !points && replyText(data.value(QStringLiteral("maintype"))) == u"2" &&
                              replyText(data.value(QStringLiteral("subtype"))) == u"2";
    const bool pointsSpend = points && replyText(data.value(QStringLiteral("cptypes"))) == u"2";
    if (!balanceSpend && !pointsSpend)
        return {};
    const QString bid = replyText(data.value(QStringLiteral("bid")));
    // The held card is found by bid and then located by its cardid, so it can be replaced in
    // place.
    const qsizetype at = heldIndex(replyText(heldCard(bid).value(QStringLiteral("cardid"))));
    if (at < 0)
        return kMerchantNoCard;
    QJsonObject card = cards().at(at).toObject();
    if (balanceSpend) {
        // An amount `Cents` cannot read is refused before the balance is read.
        const std::optional<qint64> amount = Cents::fromText(replyText(data.value(QStringLiteral("amount"))));
        if (!amount)
            return QStringLiteral("交易金额有误");
        // An unreadable balance counts as zero, so any positive amount is then refused.
        const qint64 balance = Cents::fromText(replyText(card.value(QStringLiteral("amounts")))).value_or(0);
        if (*amount > balance)
            return QStringLiteral("卡内余额不足，无法完成交易");
        card.insert(QStringLiteral("amounts"), Cents::text(balance - *amount));
    } else {
        // Example: held points "120" and spent "50" leave "70"; spent "150" is refused and the
        // card keeps 120.
        const std::optional<qint64> spent = pointsOf(data.value(QStringLiteral("points")));
        if (!spent)
            return QStringLiteral("交易积分有误");
        const qint64 held = pointsOf(card.value(QStringLiteral("points"))).value_or(0);
        if (*spent > held)
            return QStringLiteral("卡内积分不足，无法完成交易");
        card.insert(QStringLiteral("points"), QString::number(held - *spent));
    }
    // Only an allowed spend reaches this write.
    cards().replace(at, card);
    return {};
}

ApiReply MerchantRoutes::records(const QJsonObject &params, bool points)
{
    // Pages the merchant's records by "tid", starting after "last_id", "limits" at a time, under
    // "data"; receipt placeholders become URLs on the way out.
    const QJsonObject &all = points ? m_pointsRecords : m_moneyRecords;
    const QJsonArray list = all.value(replyText(params.value(QStringLiteral("bid")))).toArray();
    return ApiReply::json(withReceipts(
        cursorPage(list, QStringLiteral("tid"), replyText(params.value(QStringLiteral("last_id"))),
                   replyText(params.value(QStringLiteral("limits"))).toInt(), QStringLiteral("data"))));
}

ApiReply MerchantRoutes::removeRecord(const QJsonObject &params)
{
    // Searches only the money records, across every merchant, and removes the first record with
    // that tid. Points records and the spend detail of that tid stay.
    const QString tid = replyText(params.value(QStringLiteral("tid")));
    for (auto it = m_moneyRecords.begin(); it != m_moneyRecords.end(); ++it) {
        QJsonArray list = it.value().toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (replyText(list.at(i).toObject().value(QStringLiteral("tid"))) == tid) {
                list.removeAt(i);
                it.value() = list;
                return ApiReply::json(succeeded());
            }
        }
    }
    return ApiReply::failure(1, QStringLiteral("记录不存在"));
}

ApiReply MerchantRoutes::spendDetail(const QJsonObject &params)
{
    const QString tid = replyText(params.value(QStringLiteral("tid")));
    if (!m_spendDetails.contains(tid))
        return ApiReply::failure(1, QStringLiteral("交易不存在"));
    return ApiReply::json(withReceipts(succeeded({{QStringLiteral("data"), m_spendDetails.value(tid)}})));
}

ApiReply MerchantRoutes::orders(const QJsonObject &params)
{
    // The seeded order list never changes; each row takes its status from the order's detail, so a
    // cancelled order shows as cancelled.
    const QJsonArray list = m_orders.value(replyText(params.value(QStringLiteral("bid")))).toArray();
    // The list shows each order's current state.
    QJsonArray current;
    for (const QJsonValue &order : list) {
        QJsonObject row = order.toObject();
        const QString id = replyText(row.value(QStringLiteral("id")));
        const QJsonObject info =
            m_orderDetails.value(id).toObject().value(QStringLiteral("orderinfo")).toObject();
        if (info.contains(QStringLiteral("status")))
            row.insert(QStringLiteral("status"), info.value(QStringLiteral("status")));
        current.append(row);
    }
    return ApiReply::json(
        cursorPage(current, QStringLiteral("id"), replyText(params.value(QStringLiteral("last_id"))),
                   replyText(params.value(QStringLiteral("pagesize"))).toInt(), QStringLiteral("orderlist")));
}

ApiReply MerchantRoutes::orderDetail(const QJsonObject &params)
{
    const QString id = replyText(params.value(QStringLiteral("id")));
    if (!m_orderDetails.contains(id))
        return ApiReply::failure(1, QStringLiteral("订单不存在"));
    return ApiReply::json(succeeded(m_orderDetails.value(id).toObject()));
}

ApiReply MerchantRoutes::cancelOrder(const QJsonObject &params)
{
    const QString id = replyText(params.value(QStringLiteral("id")));
    // Only an order whose detail status is "0" can be cancelled; it becomes "-3", which the list
    // and the detail then show.
    QJsonObject detail = m_orderDetails.value(id).toObject();
    QJsonObject info = detail.value(QStringLiteral("orderinfo")).toObject();
    if (detail.isEmpty())
        return ApiReply::failure(1, QStringLiteral("订单不存在"));
    if (replyText(info.value(QStringLiteral("status"))) != u"0")
        return ApiReply::failure(1, QStringLiteral("该订单已不能取消"));
    info.insert(QStringLiteral("status"), QStringLiteral("-3"));
    detail.insert(QStringLiteral("orderinfo"), info);
    m_orderDetails.insert(id, detail);
    return ApiReply::json(succeeded());
}

// Spend details are searched before records, so a receipt named by both is served with the
// detail's merchant name and balance.
QJsonObject MerchantRoutes::receiptHolder(const QString &name) const
{
    const QJsonValue address(QStringLiteral("{{receipts}}/") + name);
    for (auto it = m_spendDetails.constBegin(); it != m_spendDetails.constEnd(); ++it) {
        if (it.value().toObject().value(QStringLiteral("receipt")) == address)
            return it.value().toObject();
    }
    for (const QJsonObject *records : {&m_moneyRecords, &m_pointsRecords}) {
        for (const QJsonValue &list : *records) {
            for (const QJsonValue &record : list.toArray()) {
                if (record.toObject().value(QStringLiteral("receipt")) == address)
                    return record.toObject();
            }
        }
    }
    return {};
}

// The path id must be the token, a "-", then a non-empty name that some spend detail or record
// names exactly. With no token, no receipt is served.
QString MerchantRoutes::receiptName(const RecordedRequest &request) const
{
    const QString mine = m_receiptToken + QLatin1Char('-');
    const QString id = pathId(request);
    if (m_receiptToken.isEmpty() || !id.startsWith(mine))
        return {};
    // Only the receipts his records and spend details name, the addresses he is given, are his.
    const QString name = id.mid(mine.size());
    return name.isEmpty() || receiptHolder(name).isEmpty() ? QString() : name;
}

// Only receipt paths naming a receipt the current state holds are claimed.
bool MerchantRoutes::claims(const RecordedRequest &request) const
{
    return request.path.startsWith(QLatin1String("/receipts/")) && !receiptName(request).isEmpty();
}

ApiReply MerchantRoutes::receipt(const RecordedRequest &request) const
{
    const QString name = receiptName(request);
    // An unknown, foreign or already deleted receipt gets a refusal page with status 404.
    if (name.isEmpty())
        return ApiReply::page(GatewayPages::refused(QStringLiteral("没有这张小票。")), 404);
    // A spend's detail names its merchant and the balance it left; a record only its merchant's id.
    const QJsonObject holder = receiptHolder(name);
    // A spend detail carries the merchant's name; a record carries only "bid", so the name is
    // looked up from the merchant.
    const QString merchantName = holder.contains(QStringLiteral("name"))
                                     ? replyText(holder.value(QStringLiteral("name")))
                                     : replyText(merchant(replyText(holder.value(QStringLiteral("bid"))))
                                                     .value(QStringLiteral("businessinfo"))
                                                     .toObject()
                                                     .value(QStringLiteral("name")));
    // Fields the holder lacks become empty text; a missing or non-numeric time becomes 0.
    return ApiReply::page(
        ReceiptPage::html({.merchant = merchantName,
                           .number = replyText(holder.value(QStringLiteral("tnum"))),
                           .amount = replyText(holder.value(QStringLiteral("amount"))),
                           .items = replyText(holder.value(QStringLiteral("itemlist"))),
                           .balance = replyText(holder.value(QStringLiteral("user_balance"))),
                           .time = replyText(holder.value(QStringLiteral("creationtime"))).toLongLong()}));
}

} // namespace server
