// Every route of the real halvio-server program that changes something keeps its change over a restart on
// the same state file, and numbers given after the restart are new; every route the server registers, of
// every method (told apart as the server tells them apart: by their query, form and "params" items too),
// has its row here when it changes something, or is named as changing nothing, so that a route added later
// is not forgotten. A change the program cannot keep is answered in words (a page for a page), naming no
// path of the machine; and the bound on a request's items counts every item, the signing ones among them.
#include "platform/foundation/SqliteDatabase.h"
#include "server/SampleFiles.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QDate>
#include <QDateTime>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

namespace routerestart {

using servertest::Reply;

using servertest::Pair;

using servertest::encoded;
using servertest::exchange;
using servertest::exchangedPair;
using servertest::uploadPicture;

// The value at `path` ("a/0/b": keys and array indexes) of `json`, as text.
QString at(const QJsonObject &json, const QString &path)
{
    // Walks the path one step at a time from the whole object. A step that reads as an integer
    // indexes an array, and any other step is an object key. For "list/0/aid" that means the key
    // "list", then its first element, then that element's "aid". A step that misses gives an
    // undefined value, and every later step stays undefined, so a missing item ends as empty text
    // rather than an error. A key made only of digits cannot be reached, because it is taken as an
    // index.
    QJsonValue value = json;
    for (const QString &step : path.split('/')) {
        bool index = false;
        const int i = step.toInt(&index);
        value = index ? value.toArray().at(i) : value.toObject().value(step);
    }
    // Turns the value into text that can be compared. Strings stay as they are. Numbers go through
    // QString::number with its default six significant digits, so 118.74 gives "118.74" and 10001
    // gives "10001". Objects and arrays become compact JSON. Booleans, null and undefined give
    // empty text. Reads compare these strings before and after a change and across the restart, so
    // the same value must always give the same text.
    return value.isString() ? value.toString()
           : value.isDouble()
               ? QString::number(value.toDouble())
               : QString::fromUtf8(
                     value.isObject()  ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                     : value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                       : QByteArray());
}

// The `key` of each row of the list under `list`, joined.
QString column(const QJsonObject &json, const QString &list, const QString &key = "id")
{
    // Each row goes through at(), so `key` may itself be a path such as "msg_extinfo/is_join". A
    // missing list, or one that is not an array, gives empty text. A row that lacks the key still
    // adds an empty entry: rows with ids 1, 2 and none join to "1,2,".
    QStringList values;
    for (const QJsonValue &row : json.value(list).toArray())
        values << at(row.toObject(), key);
    return values.join(',');
}

// Requests signed with one pair, as the app sends them, to the program at `address`.
class Resident {
public:
    // Keeps a pointer to the address, not a copy. Rows and residents are built before any program
    // starts, and each request reads whatever address the current run has stored there. So one
    // Resident serves the first run and, after the restart, the second. The pointed-to string must
    // outlive every Resident. The pair is copied in here; a default-made Resident passes an empty
    // key and secret to signedPath.
    Resident(const QString *address, Pair pair = {}) : m_address(address), m_pair(std::move(pair)) {}

    // Builds the URL as the address plus the path signed with this resident's key and secret. GET
    // carries no content type, and every other method announces a urlencoded form. The encoded
    // form is passed as the body in all cases, and is empty when no form is given.
    Reply send(const QByteArray &method, const QString &path, const pf::HttpParams &form = {}) const
    {
        return exchange(method, *m_address + servertest::signedPath(path, m_pair.key, m_pair.secret),
                        method == "GET" ? QByteArray() : "application/x-www-form-urlencoded", encoded(form));
    }
    // These shorthands keep only the parsed JSON and drop the status. Rows and tests that need the
    // status or the raw text call send() themselves.
    QJsonObject get(const QString &path) const { return send("GET", path).json; }
    QJsonObject post(const QString &path, const pf::HttpParams &form = {}) const
    {
        return send("POST", path, form).json;
    }
    QJsonObject put(const QString &path, const pf::HttpParams &form) const
    {
        return send("PUT", path, form).json;
    }
    QJsonObject del(const QString &path) const { return send("DELETE", path).json; }
    // Every merchant-side call goes through this one route. Module and func travel as form items,
    // and params as a compact JSON string in the "params" item. The tables name such a call "POST
    // /1.0/parvel/businessagentRequest module.func", which is the key routeKey() builds for a
    // route that declares those module and func items.
    QJsonObject envelope(const char *module, const char *func, const QJsonObject &params) const
    {
        return post("/1.0/parvel/businessagentRequest",
                    {{"module", module},
                     {"func", func},
                     {"params", QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact))}});
    }
    // The reply is the account record, and callers read "id", "reason", "name", "nickname" or
    // "portraitUrl" from it. The login row shows that a pair can fetch a token only after it has
    // logged in this way.
    QJsonObject logIn(const QString &mobile, const QString &password) const
    {
        return post("/1.0/customer/login", {{"username", mobile}, {"password", password}});
    }
    // Lets the payment helper sign with the same pair as the resident who created the order.
    const Pair &pair() const { return m_pair; }

private:
    // Not owned: it points at the address string of the test that built the resident.
    const QString *m_address;
    Pair m_pair;
};

// A picture upload as the repair form sends one; answers the photo's number.
QString uploadPhoto(const QString &address)
{
    // Keeps "id" only when it is a JSON string; any other form gives empty text. The first test
    // checks given numbers for empty text and reports such a number as not given.
    return uploadPicture(address, "/1.0/photo", servertest::jpegPicture()).json["id"].toString();
}

// The status and digest of the picture served unsigned at the path of `url` by the program at `address`
// (a run's addresses name its own port); empty for no address.
QString servedPicture(const QString &address, const QString &url)
{
    // An empty URL means there is nothing to fetch. Answering empty text lets a row's read differ
    // before and after only when the change really produced a picture.
    if (url.isEmpty())
        return {};
    // Only the URL's path is used, on the current run's address. A URL handed out before the
    // restart names the first run's port, and fetching its path from the second run checks that
    // the picture itself was kept.
    const Reply served = exchange("GET", address + QUrl(url).path());
    // Answers "status digest", such as "200 " followed by the 64 hex digits of the body's SHA-256.
    // A missing file and changed bytes therefore both give different text.
    return QString::number(served.status) + ' ' +
           QCryptographicHash::hash(served.body, QCryptographicHash::Sha256).toHex();
}

// What the rows share: the numbers and pairs the changes were given, read again by later rows and after
// the restart.
struct Given {
    Pair newcomer{{}, {}}; // registers 13700000011
    Pair li{{}, {}};       // logs in as 13900139000
    Pair leaving{{}, {}};  // logs in, then out
    // Each field stays empty until the row whose prepare or change fills it has run. A row that
    // reads a field must therefore come after that row in changingRoutes(). The first test also
    // checks, kind by kind, that none of these numbers was left empty.
    QString newAddress, movedAddress, parking, spareParking;
    // Order numbers, read from the "SN" or "sn" of the reply that created each order. topUp is
    // also the order that tenpayToken opens at the gateway, and prepayId belongs to paySN.
    QString feeOrder, prepay, roomPrepay, parkingOrder, powerOrder, topUp, tenpayToken, paySN, prepayId;
    QString card, planOrder, arrearsPlan, parkingPlan, repair, complaint, personal, coupon, booking;
    // Ids of door records, each read from the head of the sender's list right after the request
    // that made it.
    QString application, grant;
    QString photoComplaint, webPicture; // a complaint filed with a photo; a web page's picture's address
};

// Used as both the mobile and the username at registration, so each password row and its read can
// log in with it.
const QString kNewcomer = QStringLiteral("13700000011");
// One plate ties together the parking address, the parking fee, the parking plan and the repeat
// checks. The last check after the restart depends on the parking plan paid for this plate.
const QString kPlate = QStringLiteral("粤B54321");

// One changing route: `change` sends it (after `prepare`, whose own change is another row's); `read`
// answers what shows the change, and must answer otherwise before it than after it.
struct Row {
    // Several rows may name the same route; the card gateway route has two rows, one per order it
    // pays. The coverage test gathers all row routes into a set, so repeats count once.
    QStringList routes; // "METHOD path" or, for the envelope, "METHOD path module.func"
    // Optional; an empty function is skipped. It sets up what the change needs, such as a fresh
    // pair or a spare record to delete, and it runs before the "before" read.
    std::function<void(Given &)> prepare;
    std::function<void(Given &)> change;
    // Optional. A row without it is sent but never compared, neither around its change nor across
    // the restart.
    std::function<QString(const Given &)> read;
};

// The newest booking at merchant 30001.
QString firstBooking(const Resident &zhang)
{
    // Asks for the first page of merchant 30001's bookings (last_id 0, at most 50) and takes the
    // first row's "aid". The answer is empty when there are no bookings.
    return at(zhang.envelope("appointment", "getlistbybid",
                             {{"bid", "30001"}, {"last_id", "0"}, {"pagesize", "50"}}),
              "list/0/aid");
}

// Every code of the resident's coupons.
QStringList couponCodes(const Resident &zhang)
{
    // Walks every coupon row and every code under its "sns", so a coupon with several codes adds
    // each of them. The claim row compares two such lists to find the code that is new.
    QStringList codes;
    const QJsonObject page =
        zhang.post("/1.0/parvel/couponGetmylist", {{"bid", ""}, {"count", "0"}, {"limit", "100"}});
    for (const QJsonValue &row : page.value("List").toArray()) {
        for (const QJsonValue &code : row.toObject().value("sns").toArray())
            codes << code.toObject().value("sn").toString();
    }
    return codes;
}

QString orderStatus(const Resident &zhang, const QString &sn)
{
    // An empty number is never looked up. A row whose number was not given then reads empty both
    // before and after its change, and the first test reports that as a change that did not show.
    return sn.isEmpty() ? QString() : at(zhang.get("/1.0/orderStatus?sn=" + sn), "info/0/status");
}

QString gatewayPath(const QString &query)
{
    // The query is appended as it is, with no encoding, so callers pass ready text such as
    // "action=pay&token_id=" followed by a token.
    return QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi?") + query;
}

// Builds the rows without contacting any program; every request is made later, through the
// pointer. The same list therefore serves the restart run and the coverage tests, which never call
// a row. The order of the list matters: many rows read Given fields, or server records, left by
// the rows above them.
QList<Row> changingRoutes(const QString *address)
{
    // Signs with the default pair. Each test that runs requests logs this resident in as account
    // 10001 before anything else.
    const Resident zhang(address);
    // Builds the Resident when the lambda runs, so it signs with the pair that is in Given at that
    // moment, filled in by an earlier prepare or change.
    const auto as = [address](const Pair &pair) { return Resident(address, pair); };
    // Reads "is_can_click" for an order. The plan rows compare it before and after paying on the
    // pay page.
    const auto payable = [zhang](const QString &sn) {
        return at(zhang.get("/1.0/activity/checkPropertyPaycan?ordersn=" + sn), "is_can_click");
    };
    // What 张三's doors show: the records he sent and those addressed to him, with their state.
    const auto doors = [zhang](const Given &) -> QString {
        QStringList records;
        for (const char *list :
             {"/1.0/parvel/authorizationGetList4top", "/1.0/parvel/authorizationGetList4topByToID"}) {
            for (const QJsonValue &row : zhang.get(list).value("list").toArray()) {
                const QJsonObject r = row.toObject();
                records << QStringList{at(r, "id"), at(r, "type"), at(r, "isdeleted"), at(r, "usertype")}
                               .join(':');
            }
        }
        return records.join(',');
    };
    // 张三's member cards as the card list shows them: each card and whether it is a favourite.
    const auto memberCards = [zhang](const Given &) -> QString {
        QStringList shown;
        for (const QJsonValue &card :
             zhang.post("/1.0/parvel/membercardCardlist").value("CardList").toArray())
            shown << at(card.toObject(), "cardid") + ':' + at(card.toObject(), "isfav");
        return shown.join(',');
    };
    // Reads the whole list as compact JSON, so both a newly claimed coupon and one given away
    // change it.
    const auto coupons = [zhang](const Given &) -> QString {
        return at(zhang.post("/1.0/parvel/couponGetmylist", {{"bid", ""}, {"count", "0"}, {"limit", "100"}}),
                  "List");
    };
    // `figure` of 张三's card 20001 as the card list and the card's page show it.
    const auto goldCard = [zhang](const QString &figure) -> QString {
        QString listed;
        for (const QJsonValue &card :
             zhang.post("/1.0/parvel/membercardCardlist").value("CardList").toArray()) {
            if (at(card.toObject(), "cardid") == u"20001")
                listed = at(card.toObject(), figure);
        }
        return listed + '/' +
               at(zhang.envelope("membercard", "getcardinfo", {{"cardType", "online"}, {"cardID", "20001"}}),
                  "Card/" + figure);
    };
    // The member cards' unread counters.
    const auto counters = [zhang]() -> QString {
        return at(zhang.envelope("bizmessage", "checkmsg", {}), "msgs");
    };
    // Two days ahead at 10:00, so the booking lies in the future whatever the hour of the run.
    // After the restart the test books three days ahead at 11:00, so the two bookings differ.
    const QString tomorrow =
        QDateTime(QDate::currentDate().addDays(2), QTime(10, 0)).toString("yyyy-MM-dd HH:mm:ss");

    // The first test runs, for each row in this order, prepare, read, change and read again on the
    // first program, and then every read once more after the restart.
    QList<Row> rows{
        {{"POST /1.0/auth"},
         {},
         [address](Given &g) { g.newcomer = exchangedPair(*address); },
         [address](const Given &g) -> QString {
             // Before the exchange the newcomer's key is empty and so is the read. Afterwards the
             // read is the status of a signed region request, and after the restart that same
             // status shows the server still accepts the pair.
             return g.newcomer.key.isEmpty()
                        ? QString()
                        : QString::number(Resident(address, g.newcomer).send("GET", "/1.0/region").status);
         }},
        {{"POST /1.0/customerNew"},
         {},
         [as](Given &g) {
             // Registers with the newcomer's own pair and the demo SMS check token. The read logs
             // in with pw-1 and keeps only "reason", which differs between an unknown account and
             // one that exists.
             as(g.newcomer)
                 .post("/1.0/customerNew", {{"mobile", kNewcomer},
                                            {"reg_type", "2"},
                                            {"channel", ""},
                                            {"token", "sms-check-demo"},
                                            {"username", kNewcomer},
                                            {"password", "pw-1"},
                                            {"invite_code", ""}});
         },
         [as](const Given &g) -> QString { return at(as(g.newcomer).logIn(kNewcomer, "pw-1"), "reason"); }},
        {{"POST /1.0/customer/password"},
         {},
         [as](Given &g) {
             // Resets the password to pw-2 through the SMS check. The registration row above must
             // have run, since this is the account it made.
             as(g.newcomer)
                 .post("/1.0/customer/password",
                       {{"mobile", kNewcomer}, {"token", "sms-check-demo"}, {"password", "pw-2"}});
         },
         [as](const Given &g) -> QString { return at(as(g.newcomer).logIn(kNewcomer, "pw-2"), "reason"); }},
        {{"PUT /1.0/customer/password"},
         {},
         [as](Given &g) {
             // Changes pw-2 to pw-3 by giving the old password, so it depends on the reset row
             // above having set pw-2.
             as(g.newcomer).put("/1.0/customer/password", {{"password", "pw-2"}, {"new_password", "pw-3"}});
         },
         [as](const Given &g) -> QString { return at(as(g.newcomer).logIn(kNewcomer, "pw-3"), "reason"); }},
        {{"POST /1.0/customer/login"},
         [address](Given &g) { g.li = exchangedPair(*address); },
         [as](Given &g) { as(g.li).logIn("13900139000", "1"); },
         [as](const Given &g) -> QString { return at(as(g.li).get("/1.0/parvel/userGettoken"), "token"); }},
        {{"POST /1.0/customer/logout"},
         [as, address](Given &g) {
             // Uses a fresh pair of its own, so logging it out leaves li's session alone. The read
             // asks for the token with this pair: present after the log-in, gone after the
             // log-out.
             g.leaving = exchangedPair(*address);
             as(g.leaving).logIn("13900139000", "1");
         },
         [as](Given &g) { as(g.leaving).post("/1.0/customer/logout"); },
         [as](const Given &g) -> QString {
             return at(as(g.leaving).get("/1.0/parvel/userGettoken"), "token");
         }},
        // The community moves the neighbour page with it.
        {{"PUT /1.0/customer/community"},
         {},
         [as](Given &g) {
             // Moves li to community 1004, building 2005, room 501. Later rows that act as li do
             // so from this community.
             as(g.li).put("/1.0/customer/community",
                          {{"community_id", "1004"}, {"build_id", "2005"}, {"room", "501"}});
         },
         [as](const Given &g) -> QString {
             // The v=1 form of this PUT only reads the community back, and it is named among the
             // unchanging routes. The neighbour page's "url" and "reason" are appended, each empty
             // when absent, so the page following the move shows as well.
             const QJsonObject kept = as(g.li).put("/1.0/customer/community", {{"v", "1"}});
             return at(kept, "community_name") + ' ' + at(kept, "build_name") + ' ' + at(kept, "room") + ' ' +
                    at(as(g.li).post("/1.0/linli"), "url") + at(as(g.li).post("/1.0/linli"), "reason");
         }},
        // The names a resident gives himself come back with his next log-in and in the forms' prefill.
        {{"PUT /1.0/customer"},
         {},
         [as](Given &g) {
             // Sends the names with an empty email. The read compares both what the next log-in
             // returns and what GET /1.0/customer prefills.
             as(g.li).put(
                 "/1.0/customer",
                 {{"name", "李小四"}, {"nickname", "老李"}, {"email", ""}, {"username", "13900139000"}});
         },
         [as](const Given &g) -> QString {
             // Logs in again with li's own pair, then reads the customer with the same pair.
             const QJsonObject record = as(g.li).logIn("13900139000", "1");
             const QJsonObject customer = as(g.li).get("/1.0/customer");
             return at(record, "name") + ' ' + at(record, "nickname") + ' ' + at(customer, "name") + ' ' +
                    at(customer, "nickname");
         }},
        // The avatar comes back with the next log-in, whose address serves the picture.
        {{"POST /1.0/customer/portrait"},
         {},
         [address](Given &) { uploadPicture(*address, "/1.0/customer/portrait", servertest::jpegPicture()); },
         [zhang](const Given &) -> QString {
             // Logs zhang in to read the avatar's URL, then answers the URL with the byte count of
             // what it serves. The URL carries the run's origin, which the first test replaces
             // with "{origin}", so only the path and the size are compared across ports.
             const QString url = at(zhang.logIn("13800138000", "1"), "portraitUrl");
             return url.isEmpty() ? QString() : url + ' ' + QString::number(exchange("GET", url).body.size());
         }},
        {{"POST /1.0/propertyAddress"},
         {},
         [zhang](Given &g) {
             // Keeps the new address's id for the two rows below and for the "addresses" number
             // check.
             g.newAddress =
                 at(zhang.post(
                        "/1.0/propertyAddress",
                        {{"community_id", "1001"}, {"build", "5栋"}, {"room", "808"}, {"room_id", "4808"}}),
                    "id");
         },
         [zhang](const Given &) -> QString {
             // Reads ids only, so the list changes when an address is added or removed but not
             // when one is edited.
             return column(zhang.get("/1.0/propertyAddress?page=1&pagesize=50"), "addressList");
         }},
        {{"PUT /1.0/propertyAddress/{id}"},
         {},
         [zhang](Given &g) {
             // Changes only the room, from 808 to 809, of the address the row above added. The
             // read therefore compares the rooms column rather than the ids.
             zhang.put("/1.0/propertyAddress/" + g.newAddress, {{"room", "809"}});
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/propertyAddress?page=1&pagesize=50"), "addressList", "room");
         }},
        {{"DELETE /1.0/propertyAddress/{id}"},
         [zhang](Given &g) {
             // Adds a second address only to delete it, so the address edited by the rows above
             // stays in place for their reads.
             g.movedAddress =
                 at(zhang.post(
                        "/1.0/propertyAddress",
                        {{"community_id", "1001"}, {"build", "6栋"}, {"room", "101"}, {"room_id", "4809"}}),
                    "id");
         },
         [zhang](Given &g) { zhang.del("/1.0/propertyAddress/" + g.movedAddress); },
         [zhang](const Given &) -> QString {
             // This row's "before" read already contains the id that prepare added, so the only
             // difference the read shows is that id leaving.
             return column(zhang.get("/1.0/propertyAddress?page=1&pagesize=50"), "addressList");
         }},
        {{"POST /1.0/parkingAddress"},
         {},
         [zhang](Given &g) {
             // Uses kPlate, which the parking fee and parking plan rows also use.
             g.parking = at(zhang.post("/1.0/parkingAddress", {{"community_id", "1001"},
                                                               {"car_number", kPlate},
                                                               {"build_id", "2001"},
                                                               {"room", "1201"}}),
                            "id");
         },
         [zhang](const Given &) -> QString {
             // Compares the whole reply text, so a change in any field of any parking address
             // counts.
             return zhang.send("GET", "/1.0/parkingAddress?page=1&pagesize=50").text();
         }},
        {{"DELETE /1.0/parkingAddress/{id}"},
         [zhang](Given &g) {
             // A spare parking address with another plate, added only to be deleted.
             g.spareParking =
                 at(zhang.post("/1.0/parkingAddress", {{"community_id", "1001"}, {"car_number", "粤C11111"}}),
                    "id");
         },
         [zhang](Given &g) { zhang.del("/1.0/parkingAddress/" + g.spareParking); },
         [zhang](const Given &) -> QString {
             return zhang.send("GET", "/1.0/parkingAddress?page=1&pagesize=50").text();
         }},
        {{"POST /1.0/propertyFees"},
         {},
         [zhang](Given &g) {
             // Pays 118.74 wholly by bank, with red packets 0, for bills B1 and B2 of unit 4001.
             // The number is paid later by the second card gateway row, whose read lists unit
             // 4001's arrears.
             g.feeOrder = at(zhang.post("/1.0/propertyFees", {{"skyvane_unit", "4001"},
                                                              {"skyvane_bills", "B1,B2"},
                                                              {"payment_id", "1"},
                                                              {"amount", "118.74"},
                                                              {"red_packet_pay", "0"},
                                                              {"bank_pay", "118.74"}}),
                             "SN");
         },
         [zhang](const Given &g) -> QString { return orderStatus(zhang, g.feeOrder); }},
        // Red packets pay part of it: the balance, the personal centre's and the spent list with its total
        // change with it.
        {{"POST /1.0/balance/orderCreate"},
         {},
         [zhang](Given &g) {
             // Splits 100.00 into 30.00 of red packets and 70.00 by bank. Its number counts among
             // the orders given before the restart.
             g.prepay = at(zhang.post("/1.0/balance/orderCreate", {{"amount", "100.00"},
                                                                   {"payment_id", "2"},
                                                                   {"red_packet_pay", "30.00"},
                                                                   {"bank_pay", "70.00"}}),
                           "SN");
         },
         [zhang](const Given &g) -> QString {
             // Joins the order's status, the balance as two routes report it, and the spent list's
             // numbers and first total, so the red packet use has to show in each place.
             const QJsonObject spent = zhang.get("/1.0/redPacketExpend?page=1&pagesize=50");
             return orderStatus(zhang, g.prepay) + ' ' + at(zhang.get("/1.0/customerBalance"), "balance") +
                    ' ' + at(zhang.get("/1.0/personalGetTotals"), "balance") + ' ' +
                    column(spent, "expend", "sn") + ' ' + at(spent, "expend/0/total");
         }},
        // A prepayment paid raises its room's prepaid balance.
        {{"POST /unionpay/gateway"},
         [zhang](Given &g) {
             // A 50.00 prepayment for unit 4001 is created in prepare, because creating orders is
             // the route of the row above. This row checks only the payment.
             g.roomPrepay = at(zhang.post("/1.0/balance/orderCreate", {{"amount", "50.00"},
                                                                       {"payment_id", "1"},
                                                                       {"skyvane_unit", "4001"},
                                                                       {"red_packet_pay", "0"},
                                                                       {"bank_pay", "50.00"}}),
                               "SN");
         },
         [zhang, address](Given &g) { servertest::payWithUnionPay(*address, g.roomPrepay, zhang.pair()); },
         [zhang](const Given &) -> QString {
             // Reads the prepaid balance of room 4001 as raw text.
             return zhang.send("GET", "/1.0/balance/advanceFee?room_id=4001").text();
         }},
        {{"POST /1.0/parkingFees"},
         {},
         [zhang](Given &g) {
             // One period of parking type 1 for kPlate, 100.00 by bank.
             g.parkingOrder = at(zhang.post("/1.0/parkingFees", {{"type_id", "1"},
                                                                 {"period", "1"},
                                                                 {"payment_id", "1"},
                                                                 {"car_number", kPlate},
                                                                 {"amount", "100.00"},
                                                                 {"red_packet_pay", "0"},
                                                                 {"bank_pay", "100.00"}}),
                                 "SN");
         },
         [zhang](const Given &g) -> QString { return orderStatus(zhang, g.parkingOrder); }},
        {{"POST /1.0/powerFees"},
         {},
         [zhang](Given &g) {
             // An order for meter 12345678901; the read lists that meter's fee numbers rather than
             // the order's status.
             g.powerOrder = at(zhang.post("/1.0/powerFees", {{"period", "50"},
                                                             {"meter", "12345678901"},
                                                             {"payment_id", "1"},
                                                             {"amount", "50.00"},
                                                             {"red_packet_pay", "0"},
                                                             {"bank_pay", "50.00"}}),
                               "SN");
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/powerFees?meter=12345678901&page=1&pagesize=50"), "powerFees",
                           "sn");
         }},
        {{"POST /1.0/recharge"},
         {},
         [zhang](Given &g) { g.topUp = at(zhang.post("/1.0/recharge", servertest::topUpForm()), "sn"); },
         [zhang](const Given &g) -> QString { return orderStatus(zhang, g.topUp); }},
        // The channel's token opens the gateway's page of the order.
        {{"POST /1.0/pay/unionPay"},
         {},
         [zhang](Given &g) {
             // Asks the pay route for a token on the top-up order. This row's read and the gateway
             // link row below both use the token.
             g.tenpayToken =
                 at(zhang.post("/1.0/pay/unionPay", {{"SN", g.topUp}, {"paymentCode", "tenpayWap"}}),
                    "token_id");
         },
         [address](const Given &g) -> QString {
             // Fetches the gateway page for the token unsigned. The read answers a fixed phrase
             // only when the page contains the top-up number, so it is empty before any token
             // exists.
             return QString::fromUtf8(
                        exchange("GET", *address + gatewayPath("token_id=" + g.tenpayToken)).body)
                            .contains(g.topUp)
                        ? "shows the order"
                        : "";
         }},
        {{"GET /cgi-bin/wappayv2.0/wappay_gate.cgi"},
         {},
         [address](Given &g) {
             // Follows the gateway's pay link for the token; the read shows the top-up order's
             // status turning.
             exchange("GET", *address + gatewayPath("action=pay&token_id=" + g.tenpayToken));
         },
         [zhang](const Given &g) -> QString { return orderStatus(zhang, g.topUp); }},
        // Paid bills leave the arrears, and the payment heads the room's pay history with them.
        {{"POST /unionpay/gateway"},
         {},
         [zhang, address](Given &g) { servertest::payWithUnionPay(*address, g.feeOrder, zhang.pair()); },
         [zhang](const Given &g) -> QString {
             // After the payment the arrears no longer list the bills, and the pay log's first
             // entry is this payment. That entry's tollid opens the detail, whose bill ids are
             // joined in too.
             const QJsonObject history = zhang.get("/1.0/balance/payLog?room_id=4001&page=1&pagesize=10");
             return orderStatus(zhang, g.feeOrder) + ' ' +
                    column(zhang.get("/1.0/arrears?page=1&pagesize=50&room_id=4001"), "data", "bill_id") +
                    ' ' + at(history, "PayLog/0/tollid") + ' ' + at(history, "PayLog/0/total") + ' ' +
                    column(zhang.get("/1.0/balance/payLogDetail?tollid=" + at(history, "PayLog/0/tollid")),
                           "detail", "billid");
         }},
        {{"GET /1.0/paySN"},
         {},
         [zhang](Given &g) { g.paySN = at(zhang.get("/1.0/paySN?order_sn=SP201405200001"), "pay_sn"); },
         [zhang](const Given &g) -> QString {
             // No pay number means no lookup, so the read stays empty unless a number was given.
             return g.paySN.isEmpty()
                        ? QString()
                        : column(zhang.get("/1.0/integralShopPaySN?pay_sn=" + g.paySN), "payOrder", "sn");
         }},
        {{"POST /1.0/payNew/unionPay"},
         {},
         [zhang](Given &g) {
             // Asks for a prepay id on the pay number. The next row's change and this row's read
             // both need it.
             g.prepayId = at(
                 zhang.post("/1.0/payNew/unionPay", {{"pay_sn", g.paySN}, {"paymentCode", "weixinMobile"}}),
                 "prepayid");
         },
         [address](const Given &g) -> QString {
             // Reads through the gateway's GET, which is named as reading only, and answers the
             // order number it reports for the prepay id.
             return g.prepayId.isEmpty()
                        ? QString()
                        : at(exchange("GET", *address + "/wechat/gateway?prepayid=" + g.prepayId).json,
                             "orderNumber");
         }},
        {{"POST /wechat/gateway"},
         {},
         [address](Given &g) {
             // Posts the prepay id to the gateway unsigned; the read then sees the pay number and
             // the shop order both paid.
             exchange("POST", *address + "/wechat/gateway", "application/x-www-form-urlencoded",
                      encoded({{"prepayid", g.prepayId}}));
         },
         // The shop order the number covers is paid with it.
         [zhang](const Given &g) -> QString {
             // Joins both statuses: the pay number's own and that of the shop order it covers.
             return orderStatus(zhang, g.paySN) + ' ' + orderStatus(zhang, "SP201405200001");
         }},
        // It pays the shop orders of a number that an earlier run paid without them; a number paid now has
        // paid them already (the row above), so here it changes nothing that shows.
        {{"GET /1.0/integralShopPaySN"},
         {},
         [zhang](Given &g) { zhang.get("/1.0/integralShopPaySN?pay_sn=" + g.paySN); },
         {}},
        {{"POST /1.0/powerAddress"},
         {},
         [zhang](Given &g) {
             // Adds a third power address and takes the list's last id as its number, for the
             // "cards" check against reuse after the restart.
             zhang.post("/1.0/powerAddress",
                        {{"community_id", "1001"}, {"meter", "32345678903"}, {"customer_name", "张三"}});
             g.card = column(zhang.get("/1.0/powerAddress"), "powerAddress").section(',', -1);
         },
         [zhang](const Given &) -> QString {
             // Reads meters rather than ids, so the new meter shows.
             return column(zhang.get("/1.0/powerAddress"), "powerAddress", "meter");
         }},
        {{"DELETE /1.0/powerAddress/{id}"},
         {},
         [zhang](Given &) { zhang.del("/1.0/powerAddress/6002"); },
         [zhang](const Given &) -> QString {
             // Sample card 6002 is deleted. Its number stays in the "cards" set, so a card added
             // after the restart must not reuse it.
             return column(zhang.get("/1.0/powerAddress"), "powerAddress");
         }},
        {{"POST /1.0/activity/orderCreate"},
         {},
         [zhang](Given &g) {
             // A plan for unit 4005 at rate 11. The pay page row below pays it, and the
             // failing-save test creates the same plan.
             g.planOrder =
                 at(zhang.post("/1.0/activity/orderCreate",
                               {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}}),
                    "SN");
         },
         [zhang](const Given &) -> QString {
             // Plans are listed per model; this one is PropertyActivity, the arrears plan is
             // PropertyFees and the parking plan is ParkingFees.
             return column(
                 zhang.get("/1.0/activity/activityOrderList?model=PropertyActivity&page=1&pagesize=50"),
                 "activityList", "orderSn");
         }},
        {{"POST /1.0/activity/orderPayCreate"},
         {},
         [zhang](Given &g) {
             // The arrears plan for unit 4001, paid by the second pay page row.
             g.arrearsPlan =
                 at(zhang.post("/1.0/activity/orderPayCreate",
                               {{"rate_id", "21"}, {"amount", "5000.00"}, {"skyvane_unit", "4001"}}),
                    "SN");
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/activity/activityOrderList?model=PropertyFees&page=1&pagesize=50"),
                           "activityList", "orderSn");
         }},
        {{"POST /1.0/activity/parkingFeesOrderCreate"},
         {},
         [zhang](Given &g) {
             // The parking plan for kPlate. After the restart the test checks that a second
             // parking plan for this plate is still refused.
             g.parkingPlan = at(
                 zhang.post(
                     "/1.0/activity/parkingFeesOrderCreate",
                     {{"rate_id", "31"}, {"amount", "18000.00"}, {"room", "4001"}, {"car_number", kPlate}}),
                 "SN");
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/activity/activityOrderList?model=ParkingFees&page=1&pagesize=50"),
                           "activityList", "orderSn");
         }},
        // Paid on the plan's pay page (the port of pages): the repeat checks see it.
        {{"GET /planpay/{id}"},
         {},
         [zhang](Given &g) {
             // Asks for each plan's pay page URL and pays with ?action=pay. The URL names the port
             // of pages of this run. The status is checked right here, because the read alone
             // would not tell which of the two plans failed.
             for (const QString &sn : {g.planOrder, g.parkingPlan}) {
                 const QString url = at(zhang.get("/1.0/activity/lookUpOrderUrl?ordersn=" + sn), "url");
                 EXPECT_EQ(exchange("GET", url + "?action=pay").status, 200);
             }
         },
         [zhang, payable](const Given &g) -> QString {
             // Joins both plans' payable flags, the repeat checks for unit 4005 and for the plate,
             // the parking success flag and the parking plans' status names.
             return payable(g.planOrder) + payable(g.parkingPlan) + ' ' +
                    at(zhang.get("/1.0/activity/checkRepeatOrder?model=PropertyActivity&skyvane_unit=4005"),
                       "verify") +
                    at(zhang.post("/1.0/activity/checkParkingRepeatOrder", {{"car_number", kPlate}}),
                       "verify") +
                    at(zhang.get("/1.0/activity/getSuccessFlagParking"), "verify") + ' ' +
                    column(zhang.get("/1.0/activity/activityOrderList?model=ParkingFees&page=1&pagesize=50"),
                           "activityList", "statusName");
         }},
        // The past-due deposit paid too: each kind's totals, fund details and cost detail follow the
        // successful orders.
        {{"GET /planpay/{id}"},
         {},
         [zhang](Given &g) {
             // The same pay page for the arrears plan. It has its own row so that each row's read
             // shows only its own change.
             const QString url =
                 at(zhang.get("/1.0/activity/lookUpOrderUrl?ordersn=" + g.arrearsPlan), "url");
             EXPECT_EQ(exchange("GET", url + "?action=pay").status, 200);
         },
         [zhang](const Given &) -> QString {
             // Gives each model "invested/withdrawn" followed by the invest amounts of its
             // details. The cost detail of the first PropertyFees order is added at the end.
             QStringList shown;
             // Each string literal is converted to a QString `model` for its round.
             for (const QString model : {"PropertyActivity", "PropertyFees", "ParkingFees"}) {
                 const QJsonObject totals = zhang.get("/1.0/activity/totalInvestmentmingxi?model=" + model);
                 shown << at(totals, "resultData/totalInvestAmount") + '/' +
                              at(totals, "resultData/withdrawalAmount") + ' ' +
                              column(zhang.get("/1.0/activity/investmentDetails?model=" + model),
                                     "resultData", "investAmount");
             }
             // Takes the first listed PropertyFees order's id to open its cost detail.
             const QString pastDue =
                 at(zhang.get("/1.0/activity/activityOrderList?model=PropertyFees&page=1&pagesize=50"),
                    "activityList/0/id");
             const QJsonObject detail =
                 zhang.get("/1.0/activity/propertyArrearCostDetail?order_id=" + pastDue);
             return shown.join(' ') + ' ' + at(detail, "pay_or_not") + ' ' + at(detail, "payAmount");
         }},
        {{"POST /1.0/repair"},
         {},
         [zhang](Given &g) {
             // Keeps the id for the "repairs" number check; the read lists repair ids.
             g.repair = at(zhang.post("/1.0/repair", {{"category_id", "11"}, {"content", "电梯异响"}}), "id");
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/repair?page=1&pagesize=50"), "repairs");
         }},
        {{"POST /1.0/complain"},
         {},
         [zhang](Given &g) {
             // Keeps the complaint's id for the "repairs" number check, since complaints are
             // counted together with repairs.
             g.complaint =
                 at(zhang.post("/1.0/complain", {{"category_id", "22"}, {"content", "楼上太吵"}}), "id");
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/complain?page=1&pagesize=50"), "complains");
         }},
        {{"POST /1.0/personalRepairsInfo/create"},
         {},
         [zhang](Given &g) {
             // Keeps the personal repair's id for the "repairs" number check; the read lists
             // personal repair ids.
             g.personal = at(zhang.post("/1.0/personalRepairsInfo/create",
                                        {{"category_id", "12"}, {"content", "水管漏水"}}),
                             "id");
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/personalRepairsInfo/getList"), "list");
         }},
        // The repair partner's page files a personal repair for the resident its address names.
        {{"POST /eweixiu/order"},
         {},
         [zhang, address](Given &) {
             // The partner's code is the last path segment of the URL that zhang's repair page
             // link gives.
             const QString partner = at(zhang.get("/1.0/eweixiu"), "url").section('/', -1);
             // Sent unsigned, with form items only, as the partner's page sends them. The read
             // finds a new personal repair in zhang's list, which shows the partner code alone
             // tied the order to him.
             exchange("POST", *address + "/eweixiu/order", "application/x-www-form-urlencoded",
                      encoded({{"partner", partner},
                               {"form", "restart-form"},
                               {"item", "2|水龙头漏水"},
                               {"note", "厨房"},
                               {"visit", "明天上午"}}));
         },
         [zhang](const Given &) -> QString {
             return column(zhang.get("/1.0/personalRepairsInfo/getList"), "list");
         }},
        // A finished complaint is rated once: its detail no longer offers the rating, its progress ends with
        // it.
        {{"POST /1.0/complain/comments"},
         {},
         [zhang](Given &) {
             // Rates finished complaint 303 with consent and a note. The read joins its detail
             // state with its progress plan.
             zhang.post("/1.0/complain/comments",
                        {{"complain_id", "303"}, {"is_consent", "1"}, {"final_evaluate_note", "清运及时了"}});
         },
         [zhang](const Given &) -> QString {
             return at(zhang.get("/1.0/repair/303?type=2"), "info/state") + ' ' +
                    at(zhang.post("/1.0/repair/getPlan", {{"repairs_id", "303"}, {"v", "2"}}), "plan");
         }},
        {{"POST /1.0/personalRepairsInfo/score"},
         {},
         [zhang](Given &) {
             // Scores personal repair 204 with "0" and a note. The read joins the detail's
             // "sorce_note" with the progress plan.
             zhang.post("/1.0/personalRepairsInfo/score",
                        {{"repairs_id", "204"}, {"score", "0"}, {"content", "师傅来晚了"}});
         },
         [zhang](const Given &) -> QString {
             return at(zhang.post("/1.0/personalRepairsInfo/getInfo", {{"repairs_id", "204"}}),
                       "info/sorce_note") +
                    ' ' +
                    at(zhang.post("/1.0/personalRepairsInfo/getPlan", {{"repairs_id", "204"}, {"v", "2"}}),
                       "plan");
         }},
        {{"POST /1.0/parvel/messagecenterSetread"},
         {},
         [zhang](Given &) {
             // Marks one message (subtype 10, aid 4001) read; the read lists the ids still unread.
             zhang.post("/1.0/parvel/messagecenterSetread", {{"subtype", "10"}, {"aid", "4001"}});
         },
         [zhang](const Given &) -> QString {
             return column(zhang.post("/1.0/parvel/messagecenterGetunreadlist",
                                      {{"MainType", "0"}, {"LastID", "0"}, {"Limit", "100"}}),
                           "MList");
         }},
        {{"GET /1.0/parvel/messagecenterSetallread"},
         {},
         [zhang](Given &) { zhang.get("/1.0/parvel/messagecenterSetallread"); },
         [zhang, counters](const Given &) -> QString {
             // Joins the unread count with the member cards' counters, since the all-read call
             // changes what this read shows.
             return at(zhang.get("/1.0/parvel/messagecenterCountunread"), "unreadcount") + ' ' + counters();
         }},
        // The counters the app cleared stay cleared.
        {{"POST /1.0/parvel/businessagentRequest bizmessage.checkmsgupdate"},
         {},
         [zhang](Given &) {
             // Sets the counters of cards 20001 and 20002. The "msgs" item is itself JSON text
             // inside params.
             zhang.envelope("bizmessage", "checkmsgupdate",
                            {{"msgs", R"({"20001":{"c13":"2"},"20002":{"c16":"1"}})"}});
         },
         [counters](const Given &) -> QString { return counters(); }},
        {{"POST /1.0/parvel/businessagentRequest coupon.push4scan"},
         {},
         [zhang](Given &g) {
             // Compares codes before and after the claim. A code absent before is the claimed one,
             // kept for the next row; if several are new, the last one wins.
             const QStringList before = couponCodes(zhang);
             zhang.envelope("coupon", "push4scan", {{"couponid", "11"}});
             for (const QString &code : couponCodes(zhang)) {
                 if (!before.contains(code))
                     g.coupon = code;
             }
         },
         [zhang, coupons](const Given &g) -> QString {
             // Joins the whole coupon list with the coupon total from the personal centre.
             return coupons(g) + ' ' + at(zhang.get("/1.0/personalGetTotals"), "coupon");
         }},
        // The code just claimed is given away.
        {{"POST /1.0/parvel/businessagentRequest coupon.givenmultitofriends"},
         {},
         [zhang](Given &g) {
             // Gives the claimed code to li's mobile, so the read uses li's pair and li's list and
             // totals.
             zhang.envelope("coupon", "givenmultitofriends", {{"sn", g.coupon}, {"mobile", "13900139000"}});
         },
         [as](const Given &g) -> QString {
             return at(as(g.li).post("/1.0/parvel/couponGetmylist",
                                     {{"bid", ""}, {"count", "0"}, {"limit", "100"}}),
                       "List") +
                    ' ' + at(as(g.li).get("/1.0/personalGetTotals"), "coupon");
         }},
        {{"POST /1.0/parvel/businessagentRequest membercard.appointment"},
         {},
         [zhang, tomorrow](Given &g) {
             // Books merchant 30001 for the date computed above, then keeps the newest booking's
             // aid for the "bookings" number check.
             zhang.envelope("membercard", "appointment",
                            {{"bid", "30001"}, {"content", "两位，靠窗"}, {"booktime", tomorrow}});
             g.booking = firstBooking(zhang);
         },
         [zhang](const Given &) -> QString {
             return column(zhang.envelope("appointment", "getlistbybid",
                                          {{"bid", "30001"}, {"last_id", "0"}, {"pagesize", "50"}}),
                           "list", "aid");
         }},
        {{"POST /1.0/parvel/businessagentRequest membercard.feedback"},
         {},
         [zhang](Given &) {
             // Sends feedback to merchant 30001; the read lists that merchant's feedback ids.
             zhang.envelope("membercard", "feedback",
                            {{"bid", "30001"}, {"content", "面包很好吃"}, {"contact", "13800138000"}});
         },
         [zhang](const Given &) -> QString {
             return column(zhang.envelope("feedback", "getlistbybid",
                                          {{"bid", "30001"}, {"last_id", "0"}, {"pagesize", "50"}}),
                           "list");
         }},
        {{"POST /1.0/parvel/businessagentRequest vote.checked"},
         {},
         [zhang](Given &) {
             // The item ids travel as JSON array text inside params. The read is the message's
             // "msg_extinfo", where the vote shows.
             zhang.envelope("vote", "checked",
                            {{"bid", "30001"}, {"vote_id", "4001"}, {"item_id", "[\"1\"]"}});
         },
         [zhang](const Given &) -> QString {
             return at(zhang.post("/1.0/parvel/messagecenterGetmsginfo", {{"msgID", "4001"}}), "msg_extinfo");
         }},
        {{"POST /1.0/parvel/businessagentRequest events.selected"},
         {},
         [zhang](Given &) {
             // Joins event e4. The read takes each card message's "is_join" and "joinmembers", as
             // nested paths.
             zhang.envelope("events", "selected", {{"id", "e4"}, {"is_join", "1"}});
         },
         [zhang](const Given &) -> QString {
             const QJsonObject page = zhang.envelope("bizmessage", "getonlinecardmsg2",
                                                     {{"bid", "30001"}, {"last_id", "0"}, {"limits", "100"}});
             return column(page, "CardList", "msg_extinfo/is_join") + ' ' +
                    column(page, "CardList", "msg_extinfo/info/joinmembers");
         }},
        {{"POST /1.0/parvel/businessagentRequest membercard.addonlinecard"},
         {},
         [zhang](Given &) {
             // Adds the online card of merchant 31001; the read lists card ids.
             zhang.envelope("membercard", "addonlinecard", {{"bid", "31001"}, {"cardId", "531001"}});
         },
         [zhang](const Given &) -> QString {
             return column(zhang.post("/1.0/parvel/membercardCardlist"), "CardList");
         }},
        {{"POST /1.0/parvel/businessagentRequest membercard.removeonlinecard"},
         {},
         [zhang](Given &) {
             // Removes card 20003, which the card list read then lacks.
             zhang.envelope("membercard", "removeonlinecard", {{"cardId", "20003"}});
         },
         memberCards},
        {{"POST /1.0/parvel/businessagentRequest favcard.addfav"},
         {},
         [zhang](Given &) {
             // Marks card 20002 a favourite; its "isfav" changes in the card list read.
             zhang.envelope("favcard", "addfav", {{"cardId", "20002"}, {"cardType", "2"}});
         },
         memberCards},
        {{"POST /1.0/parvel/businessagentRequest favcard.removefav"},
         {},
         [zhang](Given &) {
             // Unmarks card 20001, which the row above left alone.
             zhang.envelope("favcard", "removefav", {{"cardId", "20001"}, {"cardType", "2"}});
         },
         memberCards},
        // The card merchant 5 prepared for 张三 joins his list, and is not offered again.
        {{"POST /1.0/parvel/businessagentRequest membercard.transfercard"},
         {},
         [zhang](Given &) {
             // Takes temporary card 6 of merchant 5, replacing the current one. The read joins the
             // card list with the temporary card's info, which changes once it is taken.
             zhang.envelope("membercard", "transfercard",
                            {{"bid", "5"}, {"tcid", "6"}, {"isreplacecard", "1"}});
         },
         [zhang, memberCards](const Given &g) -> QString {
             return memberCards(g) + ' ' +
                    at(zhang.envelope("membercard", "gettempcardinfo", {{"bid", "5"}, {"tcid", "6"}}),
                       "temp_card_info");
         }},
        {{"POST /1.0/parvel/businessagentRequest transaction.confirmtrsrequest"},
         {},
         [zhang](Given &) {
             // Confirms transaction 88. The read joins its status with card 20001's "amounts",
             // taken from both the list and the card page.
             zhang.envelope("transaction", "confirmtrsrequest", {{"TransactionNo", "88"}});
         },
         [zhang, goldCard](const Given &) -> QString {
             return at(zhang.envelope("transaction", "trsinfobytnum", {{"tnum", "88"}}), "data/tstatus") +
                    ' ' + goldCard("amounts");
         }},
        {{"POST /1.0/parvel/businessagentRequest pointstransaction.confirmtrsrequest"},
         {},
         [zhang](Given &) {
             // Confirms points transaction 77; the read shows its status and card 20001's
             // "points".
             zhang.envelope("pointstransaction", "confirmtrsrequest", {{"tnum", "77"}});
         },
         [zhang, goldCard](const Given &) -> QString {
             return at(zhang.envelope("pointstransaction", "trsinfobytnum", {{"tnum", "77"}}),
                       "data/tstatus") +
                    ' ' + goldCard("points");
         }},
        {{"POST /1.0/parvel/businessagentRequest transaction.delete"},
         {},
         [zhang](Given &) {
             // Deletes transaction 716 from merchant 30001's list; the read lists the remaining
             // tids.
             zhang.envelope("transaction", "delete", {{"tid", "716"}});
         },
         [zhang](const Given &) -> QString {
             return column(zhang.envelope("transaction", "trslist",
                                          {{"bid", "30001"}, {"last_id", "0"}, {"limits", "100"}}),
                           "data", "tid");
         }},
        {{"POST /1.0/parvel/businessagentRequest bizorder.cancel"},
         {},
         [zhang](Given &) {
             // Cancels order 501; the read is its "orderinfo/status".
             zhang.envelope("bizorder", "cancel", {{"id", "501"}});
         },
         [zhang](const Given &) -> QString {
             return at(zhang.envelope("bizorder", "getinfo", {{"id", "501"}}), "orderinfo/status");
         }},
        // Door access passes between 张三 and 李四, each acting with the pair he logged in with.
        {{"POST /1.0/parvel/applyApply4mobile"},
         {},
         [as](Given &g) {
             // li applies for access to zhang's account. The doors read, taken as zhang, shows the
             // application among the records he receives.
             as(g.li).post("/1.0/parvel/applyApply4mobile",
                           {{"account", "13800138000"}, {"memo", "借用车位"}});
         },
         doors},
        {{"POST /1.0/parvel/applyApprove"},
         [zhang](Given &g) {
             // The application's id is the head of zhang's list once the row above has run.
             g.application = at(zhang.get("/1.0/parvel/authorizationGetList4top"), "list/0/id");
         },
         [zhang](Given &g) {
             // Approves that application for bid 1001 with the items the app sends.
             zhang.post("/1.0/parvel/applyApprove",
                        {{"applyid", g.application}, {"approve", "2"}, {"bid", "1001"}, {"usertype", "4"}});
         },
         doors},
        {{"POST /1.0/parvel/authorizationAuthorize4mobile"},
         {},
         [zhang](Given &g) {
             // Grants access in community 1003 to li's mobile, then keeps the new grant's id from
             // the head of the list for the revocation row.
             zhang.post("/1.0/parvel/authorizationAuthorize4mobile",
                        servertest::grantForm("1003", "4", "13900139000"));
             g.grant = at(zhang.get("/1.0/parvel/authorizationGetList4top"), "list/0/id");
         },
         doors},
        {{"POST /1.0/parvel/authorizationUnauthorize"},
         {},
         [zhang](Given &g) {
             // Revokes the grant made by the row above; its record stays, with its deleted state
             // changed.
             zhang.post("/1.0/parvel/authorizationUnauthorize", {{"aid", g.grant}});
         },
         doors},
        {{"POST /1.0/parvel/authorizationAuthorize"},
         {},
         [zhang](Given &) {
             // Grants through the account-based route, to account 10002, with the id sent as
             // "toid".
             zhang.post("/1.0/parvel/authorizationAuthorize",
                        servertest::grantForm("1001", "1", "10002", "toid"));
         },
         doors},
        {{"POST /1.0/parvel/applyApply1"},
         {},
         [as](Given &g) {
             // li applies by account id 10001 this time; the record reaches zhang's doors.
             as(g.li).post("/1.0/parvel/applyApply1", {{"cid", "10001"}, {"memo", "临时进门"}});
         },
         doors},
        // The invitation sent heads no list: it joins the records' last page.
        {{"GET /1.0/invite"},
         {},
         [zhang](Given &) { zhang.get("/1.0/invite?mobile=13700000999"); },
         [zhang](const Given &) -> QString {
             // The third page of ten; the comment above says the invitation lands there. The read
             // joins the total count with that page's mobiles.
             const QJsonObject page = zhang.get("/1.0/inviteRecord?page=3&pagesize=10");
             return at(page, "inviteCount") + ' ' + column(page, "inviteRecord", "mobile");
         }},
        // The photo a complaint is filed with shows in its detail (the next photo's number the restart
        // test checks).
        {{"POST /1.0/photo"},
         {},
         [zhang, address](Given &g) {
             // Uploads the photo and files the complaint with its number in one change; the read
             // fetches the detail's first photo through servedPicture.
             g.photoComplaint = at(zhang.post("/1.0/complain", {{"category_id", "21"},
                                                                {"content", "楼道堆放杂物"},
                                                                {"picture_id", uploadPhoto(*address)}}),
                                   "id");
         },
         [zhang, address](const Given &g) {
             // An empty complaint id is not looked up, so the read stays empty before the change.
             return g.photoComplaint.isEmpty()
                        ? QString()
                        : servedPicture(*address,
                                        at(zhang.get("/1.0/repair/" + g.photoComplaint), "info/photos/0"));
         }},
        {{"POST /1.0/activity/postUploadPic"},
         {},
         [zhang](Given &g) {
             // Sends the picture base64-encoded in a form item with a file name. "msg" holds the
             // picture's address, which servedPicture fetches by path.
             g.webPicture =
                 at(zhang.post("/1.0/activity/postUploadPic",
                               {{"name", "20261213100000.jpg"},
                                {"img", QString::fromLatin1(servertest::jpegPicture().toBase64())}}),
                    "msg");
         },
         [address](const Given &g) { return servedPicture(*address, g.webPicture); }},
    };
    // The list is returned whole; building it sends no request.
    return rows;
}

// The routes that change nothing, each with why.
const QMap<QString, QString> &unchangingRoutes()
{
    // Built once, on the first call, and shared by both coverage tests. The keys must equal
    // routeKey() output exactly, including query ("?v=2"), form items ("code=0000") and an
    // envelope's "module.func".
    static const QMap<QString, QString> routes = [] {
        QMap<QString, QString> named;
        // The reasons are shared strings, so each group names one.
        const QString sample = QStringLiteral("a fixed reply of the sample files");
        const QString read = QStringLiteral("reads only");
        for (const char *route :
             {"POST /1.0/sms", "PUT /1.0/sms", "PUT /1.0/sms code=0000", "POST /1.0/feedback",
              "POST /1.0/feedback note=广告", "POST /1.0/setAble/getData",
              "POST /1.0/setAble/getData community_id=1004", "POST /1.0/setAble/getMoreCls",
              "POST /1.0/parvel/communityGetByLumoraID communityid=1001",
              "POST /1.0/parvel/communityGetByLumoraID communityid=1002",
              "POST /1.0/parvel/communityGetByLumoraID communityid=1003",
              "POST /1.0/parvel/communityGetByLumoraID communityid=1004",
              // The owner check of a community that asks for the ID card's digits, none given.
              "POST /1.0/propertyAddress community_id=1002&id_card=",
              "POST /1.0/parvel/membercardRecommendcard", "POST /1.0/parvel/membercardTopsearch",
              "DELETE /1.0/propertyAddress/8109?v=2", "DELETE /1.0/propertyAddress/8110?v=2",
              "POST /1.0/parvel/businessagentRequest corp.qrcode",
              "POST /1.0/parvel/businessagentRequest pushtoken.checktoken",
              "POST /1.0/parvel/businessagentRequest pushtoken.regtoken",
              "POST /1.0/parvel/businessagentRequest pushtoken.unregtoken"})
            named.insert(QString::fromUtf8(route), sample);
        // POST routes that only read, including envelope calls, each keyed as routeKey() keys
        // them.
        for (const char *route : {"POST /1.0/parvel/communityGetByLumoraID",
                                  "POST /1.0/repair/getPlan",
                                  "POST /1.0/personalRepairsInfo/getInfo",
                                  "POST /1.0/personalRepairsInfo/getPlan",
                                  "POST /1.0/parvel/messagecenterGetlist",
                                  "POST /1.0/parvel/messagecenterGetunreadlist",
                                  "POST /1.0/parvel/messagecenterGetmsginfo",
                                  "POST /1.0/parvel/messagecenterGetappointmentinfo",
                                  "POST /1.0/parvel/messagecenterGetfeedbackinfo",
                                  "POST /1.0/parvel/businessagentRequest bizmessage.checkmsg",
                                  "POST /1.0/parvel/businessagentRequest bizmessage.getonlinecardmsg2",
                                  "POST /1.0/parvel/membercardCardlist",
                                  "POST /1.0/parvel/membercardGet",
                                  "POST /1.0/parvel/membercardSearch",
                                  "POST /1.0/parvel/couponGetmylist",
                                  "POST /1.0/parvel/doorGet",
                                  "POST /1.0/parvel/applyGethistorylist",
                                  "POST /1.0/parvel/authorizationGethistorylist",
                                  "POST /1.0/activity/checkParkingRepeatOrder",
                                  "POST /1.0/linli",
                                  "POST /1.0/parvel/businessagentRequest membercard.getshopinfov3",
                                  "POST /1.0/parvel/businessagentRequest membercard.getcardinfo",
                                  "POST /1.0/parvel/businessagentRequest membercard.gettempcardinfo",
                                  "POST /1.0/parvel/businessagentRequest transaction.trsinfobytnum",
                                  "POST /1.0/parvel/businessagentRequest transaction.qrtrsrequest",
                                  "POST /1.0/parvel/businessagentRequest pointstransaction.trsinfobytnum",
                                  "POST /1.0/parvel/businessagentRequest transaction.trslist",
                                  "POST /1.0/parvel/businessagentRequest pointstransaction.trslist",
                                  "POST /1.0/parvel/businessagentRequest transaction.trsinfov3",
                                  "POST /1.0/parvel/businessagentRequest bizorder.getlist",
                                  "POST /1.0/parvel/businessagentRequest bizorder.getinfo",
                                  "POST /1.0/parvel/businessagentRequest appointment.getlistbybid",
                                  "POST /1.0/parvel/businessagentRequest feedback.getlistbybid",
                                  "POST /1.0/parvel/businessagentRequest community.getlist",
                                  "POST /1.0/parvel/businessagentRequest community.getlocalcommunity",
                                  "POST /1.0/parvel/businessagentRequest community.searchbygis4open",
                                  "POST /1.0/parvel/businessagentRequest coupon.getinfo4scan",
                                  "POST /1.0/parvel/businessagentRequest coupon.getcouponlistbysnid4open"})
            named.insert(QString::fromUtf8(route), read);
        // The GETs that read: those that change something (a payment link, a payment number, the message
        // centre's "all read") have their rows.
        for (const char *route : {"GET /1.0/activity/activityOrderList",
                                  "GET /1.0/activity/activityPayAnBangSafe",
                                  "GET /1.0/activity/checkParkingPropertyPaycan",
                                  "GET /1.0/activity/checkPropertyPaycan",
                                  "GET /1.0/activity/checkRepeatOrder",
                                  "GET /1.0/activity/getSuccessFlag",
                                  "GET /1.0/activity/getSuccessFlagArrear",
                                  "GET /1.0/activity/getSuccessFlagParking",
                                  "GET /1.0/activity/investmentDetails",
                                  "GET /1.0/activity/lookUpOrderUrl",
                                  "GET /1.0/activity/newActivityDetail",
                                  "GET /1.0/activity/parkingFeesActivity",
                                  "GET /1.0/activity/propertyArrearCostDetail",
                                  "GET /1.0/activity/propertyFeeCostDetail",
                                  "GET /1.0/activity/totalInvestmentmingxi",
                                  "GET /1.0/arrears",
                                  "GET /1.0/arrears?v=3",
                                  "GET /1.0/balance",
                                  "GET /1.0/balance/advanceFee",
                                  "GET /1.0/balance/advancePayfee",
                                  "GET /1.0/balance/advancePayfee?v=1",
                                  "GET /1.0/balance/payLog",
                                  "GET /1.0/balance/payLogDetail",
                                  "GET /1.0/build",
                                  "GET /1.0/build?community_id=1001",
                                  "GET /1.0/build?community_id=1002",
                                  "GET /1.0/build?community_id=1003",
                                  "GET /1.0/build?community_id=1004",
                                  "GET /1.0/build?community_id=1005",
                                  "GET /1.0/building",
                                  "GET /1.0/building?community_id=1001",
                                  "GET /1.0/building?community_id=1002",
                                  "GET /1.0/building?community_id=1003",
                                  "GET /1.0/building?community_id=1004",
                                  "GET /1.0/building?community_id=1005",
                                  "GET /1.0/cheapGoods/{id}",
                                  "GET /1.0/community",
                                  "GET /1.0/community?region_id=110105",
                                  "GET /1.0/community?region_id=440106",
                                  "GET /1.0/community?region_id=440305",
                                  "GET /1.0/community/searchCommunity",
                                  "GET /1.0/community/searchCommunity?search=chhy",
                                  "GET /1.0/community/searchCommunity?search=翠湖",
                                  "GET /1.0/community/searchCommunity?search=花园",
                                  "GET /1.0/complain",
                                  "GET /1.0/complainCategory",
                                  "GET /1.0/contribution",
                                  "GET /1.0/contribution/{id}",
                                  "GET /1.0/customer",
                                  "GET /1.0/customerBalance",
                                  "GET /1.0/eweixiu",
                                  "GET /1.0/getIdcardSwith",
                                  "GET /1.0/getParkingSwitch",
                                  "GET /1.0/getPropertySwitch",
                                  "GET /1.0/getTelRechargeSwitch",
                                  "GET /1.0/goods_cheap",
                                  "GET /1.0/invitationCode",
                                  "GET /1.0/inviteRecord",
                                  "GET /1.0/inviteSuccessRecord",
                                  "GET /1.0/inviteSuccessRecord?page=1&pagesize=10",
                                  "GET /1.0/inviteSuccessRecord?page=2&pagesize=10",
                                  "GET /1.0/inviteSuccessRecord?page=3&pagesize=10",
                                  "GET /1.0/mobInfo",
                                  "GET /1.0/notify",
                                  "GET /1.0/notifyCategory",
                                  "GET /1.0/order",
                                  "GET /1.0/order/{id}",
                                  "GET /1.0/orderStatus",
                                  "GET /1.0/othersFeesStatus",
                                  "GET /1.0/parValue",
                                  "GET /1.0/parkingAddress",
                                  "GET /1.0/parkingFeesType",
                                  "GET /1.0/parvel/authorizationGetList4top",
                                  "GET /1.0/parvel/authorizationGetList4topByToID",
                                  "GET /1.0/parvel/authorizationIsgranted",
                                  "GET /1.0/parvel/messagecenterCountunread",
                                  "GET /1.0/parvel/userCommunitylist",
                                  "GET /1.0/parvel/userGettoken",
                                  "GET /1.0/payment?v=2",
                                  "GET /1.0/personalGetTotals",
                                  "GET /1.0/personalRepairsInfo/getCategory",
                                  "GET /1.0/personalRepairsInfo/getList",
                                  "GET /1.0/personalRepairsInfo/getShop",
                                  "GET /1.0/personalRepairsInfo/getShop?category_id=1",
                                  "GET /1.0/personalRepairsInfo/getShop?category_id=2",
                                  "GET /1.0/personalRepairsInfo/getShop?category_id=3",
                                  "GET /1.0/powerAddress",
                                  "GET /1.0/powerFees",
                                  "GET /1.0/powerRechargeCode",
                                  "GET /1.0/propertyAddress",
                                  "GET /1.0/propertyAddress?is_activity=1",
                                  "GET /1.0/recharge/{id}",
                                  "GET /1.0/rechargeRecord",
                                  "GET /1.0/redPacketDetail/{id}",
                                  "GET /1.0/redPacketExpend",
                                  "GET /1.0/redPacketReceive",
                                  "GET /1.0/region",
                                  "GET /1.0/region?parentid=11",
                                  "GET /1.0/region?parentid=110105",
                                  "GET /1.0/region?parentid=1101",
                                  "GET /1.0/region?parentid=44",
                                  "GET /1.0/region?parentid=4401",
                                  "GET /1.0/region?parentid=4403",
                                  "GET /1.0/region?parentid=440104",
                                  "GET /1.0/region?parentid=440106",
                                  "GET /1.0/region?parentid=440305",
                                  "GET /1.0/repair",
                                  "GET /1.0/repair/{id}",
                                  "GET /1.0/repairCategory",
                                  "GET /1.0/shop/3001",
                                  "GET /1.0/shop/3002",
                                  "GET /1.0/shop/{id}",
                                  "GET /1.0/ts",
                                  "GET /1.0/unit",
                                  "GET /1.0/unit?skyvane_building=3001",
                                  "GET /1.0/unit?skyvane_building=3002",
                                  "GET /1.0/unit?skyvane_building=3003",
                                  "GET /1.0/unit?skyvane_building=3004",
                                  "GET /1.0/unit?skyvane_building=3005",
                                  "GET /1.0/version",
                                  "GET /wechat/gateway"})
            named.insert(QString::fromUtf8(route), read);
        // Fixed pages and pictures served as stored; files under the sample files prefix are
        // matched by servedFile() rather than named here.
        const QString shown = QStringLiteral("a page or picture, served as it is");
        for (const char *route :
             {"GET /eweixiu/{id}",      "GET /insurance",         "GET /pay/logos/{id}",
              "GET /photos/{id}",       "GET /portraits/{id}",    "GET /receipts/{id}",
              "GET /rule.html",         "GET /rulephone.html",    "GET /suggestion/praise",
              "GET /xieyiApp",          "GET /xieyiApp/protocol", "GET /xieyiphone11.html",
              "GET /xieyiphone12.html", "GET /xieyiphone13.html", "GET /xieyiphone21.html",
              "GET /xieyiphone22.html", "GET /xieyiphone31.html", "GET /xieyiphone32.html",
              "GET /xieyiphone33.html", "GET /xieyiphone34.html"})
            named.insert(QString::fromUtf8(route), shown);
        // Named apart, because it is the v=1 form of a route whose plain form has a row.
        named.insert("PUT /1.0/customer/community v=1",
                     "reads the community, which the app asks for with v=1");
        named.insert("POST /suggestion/praise",
                     "thanks for a praise, which it keeps no record of, as feedback");
        // Each door route has its own key, so both are named.
        named.insert("POST /1.0/parvel/doorOpen", "opens a door, which keeps no record of it");
        named.insert("POST /1.0/parvel/doorOpen1", "opens a door, which keeps no record of it");
        // Returned by value into the static, which later calls hand out by reference.
        return named;
    }();
    return routes;
}

// Whether `route` serves a file of the sample folder or a picture drawn at build time, as it is: those
// are named by where they are served, as the pictures are whatever the build drew.
bool servedFile(const QString &route)
{
    // Compares the key's method and path prefix, so every GET under the files prefix counts as
    // unchanging, whatever its file is called.
    return route.startsWith(QStringLiteral("GET ") + QLatin1String(server::kFilesPrefix));
}

// The key a registered route goes by in the tables: what tells it apart from the other routes of its
// method and path, as the server picks among them by the items they require: its method and path, the
// query items its path names ("GET /1.0/payment?v=2"), for the envelope its module and function, its
// other form items ("name=value", joined by "&") and its "params" (as JSON).
QString routeKey(const server::DeclaredRoute &route)
{
    // Joins "name=value" items with "&", in declared order and without encoding, so two routes
    // that declare the same items in another order get different keys.
    const auto items = [](const server::TextPairs &pairs) {
        QStringList texts;
        for (const auto &[name, value] : pairs)
            texts << name + '=' + value;
        return texts.join('&');
    };
    // Answers the value of the first form item with this name, or empty text when there is none.
    const auto field = [&route](const char *name) {
        for (const auto &[sent, value] : route.form) {
            if (sent == QLatin1String(name))
                return value;
        }
        return QString();
    };
    // Starts with the method and path, e.g. "GET /1.0/payment", and then adds "?v=2" when the
    // route declares that query.
    QString key = QString::fromLatin1(route.method) + ' ' + route.path;
    if (!route.query.isEmpty())
        key += '?' + items(route.query);
    // It is an envelope only when both module and func are present and non-empty; only then are
    // those two taken out of the form items.
    const bool envelope = !field("module").isEmpty() && !field("func").isEmpty();
    if (envelope)
        key += ' ' + field("module") + '.' + field("func");
    server::TextPairs form;
    for (const auto &item : route.form) {
        if (!envelope || (item.first != QLatin1String("module") && item.first != QLatin1String("func")))
            form.append(item);
    }
    // A route with module "transaction", func "trsinfov3" and bid 30001 gets "POST
    // /1.0/parvel/businessagentRequest transaction.trsinfov3 bid=30001".
    if (!form.isEmpty())
        key += ' ' + items(form);
    // Declared params are appended as compact JSON, e.g. " params={"tid":"709"}".
    if (!route.params.isEmpty())
        key += " params=" + QString::fromUtf8(QJsonDocument(route.params).toJson(QJsonDocument::Compact));
    return key;
}

// Key and secret matching the ones the test helpers sign with; tests add state arguments where
// they need them.
const QStringList kArguments{"--key", servertest::kKey, "--secret", servertest::kSecret};

TEST(ServerRouteRestartTest, EveryChangeOutlivesARestartAndNoNumberIsGivenTwice)
{
    // The state lives in this directory, which is removed when the test ends.
    QTemporaryDir dir;
    // The same arguments start both programs, so the second reads what the first kept.
    const QStringList arguments = servertest::keepingArguments(dir);
    // Empty until the first program starts. Every Resident and row reads it through the pointer
    // handed out here.
    QString address;
    const QList<Row> rows = changingRoutes(&address);
    const Resident zhang(&address);
    Given given;
    // Filled only after every change, because later rows alter what earlier reads show; the room
    // edit and the deletions change the address list, for one.
    QStringList kept;                     // what each row's read shows once every change is made
    QMap<QString, QSet<QString>> numbers; // the numbers given before the restart, by kind
    // What a row's read shows, with the program's origin (a port of its own each run) as a name.
    const auto shown = [&](const Row &row) {
        // The read's origin is replaced on its returned copy, so text such as an avatar's URL
        // compares equal across the two runs' ports.
        return row.read ? row.read(given).replace(address, "{origin}") : QString();
    };
    {
        // Scoped, so the first program is gone before the second starts.
        ServerProgram first;
        address = first.start(arguments);
        ASSERT_FALSE(address.isEmpty());
        // The sample account 10001 must answer, or every signed row below would act without it.
        ASSERT_EQ(at(zhang.logIn("13800138000", "1"), "id"), "10001");
        // The sample's two cards; a card added later must not reuse either, 6002 included after
        // its deletion.
        numbers["cards"] = QSet<QString>{"6001", "6002"}; // the sample's, one of them deleted below
        for (const Row &row : rows) {
            SCOPED_TRACE(row.routes.join(", ").toStdString());
            if (row.prepare)
                row.prepare(given);
            // Taken after prepare, so what prepare adds is part of "before" and only the change
            // itself must show.
            const QString before = shown(row);
            row.change(given);
            if (row.read) {
                // Compared as std::string so that a failure prints both texts.
                EXPECT_NE(shown(row).toStdString(), before.toStdString()) << "the change shows";
            }
        }
        // Every row adds exactly one entry, an empty one when it has no read, so kept[i] lines up
        // with rows[i] after the restart.
        for (const Row &row : rows)
            kept << shown(row);
        numbers["orders"] = {given.feeOrder,   given.prepay, given.roomPrepay, given.parkingOrder,
                             given.powerOrder, given.topUp,  given.paySN};
        numbers["plans"] = {given.planOrder, given.arrearsPlan, given.parkingPlan};
        numbers["cards"].insert(given.card);
        numbers["addresses"] = {given.newAddress, given.movedAddress, given.parking, given.spareParking};
        numbers["repairs"] = {given.repair, given.complaint, given.personal};
        // Every member card id listed once all changes are made.
        const QStringList memberCards =
            column(zhang.post("/1.0/parvel/membercardCardlist"), "CardList").split(',');
        numbers["member cards"] = QSet<QString>(memberCards.cbegin(), memberCards.cend());
        numbers["bookings"] = {given.booking};
        // A fresh upload's number stands for the photos given before the restart.
        numbers["photos"] = {uploadPhoto(address)};
        // Any empty number means some row failed to give it.
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            EXPECT_FALSE(it->contains(QString())) << it.key().toStdString() << " were all given";
        // Stopped on purpose before the restart, rather than left to the end of the scope.
        first.stop();
    }

    // A new program with the same state; rows read it through the same address pointer.
    ServerProgram second;
    address = second.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    // Rows without a read are skipped, and their empty kept entries stay unused.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].routes.join(", ").toStdString());
        if (rows[i].read) {
            EXPECT_EQ(shown(rows[i]).toStdString(), kept[i].toStdString()) << "kept over the restart";
        }
    }

    // Each kind of number goes on past the ones given before.
    QMap<QString, QString> next{
        {"orders",
         at(zhang.post(
                "/1.0/balance/orderCreate",
                {{"amount", "10.00"}, {"payment_id", "2"}, {"red_packet_pay", "0"}, {"bank_pay", "10.00"}}),
            "SN")},
        {"plans", at(zhang.post("/1.0/activity/orderCreate",
                                {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4006"}}),
                     "SN")},
        {"addresses",
         at(zhang.post("/1.0/parkingAddress", {{"community_id", "1001"}, {"car_number", "粤D22222"}}), "id")},
        {"repairs", at(zhang.post("/1.0/repair", {{"category_id", "11"}, {"content", "又响了"}}), "id")},
        {"photos", uploadPhoto(address)},
    };
    // Another booking, three days ahead at 11:00, whose aid must differ from every aid given
    // before the restart.
    zhang.envelope(
        "membercard", "appointment",
        {{"bid", "30001"},
         {"content", "三位"},
         {"booktime",
          QDateTime(QDate::currentDate().addDays(3), QTime(11, 0)).toString("yyyy-MM-dd HH:mm:ss")}});
    // Read separately, since the booking call itself answers no aid.
    next.insert("bookings", firstBooking(zhang));
    // Each new number must exist and be absent from its kind's earlier set, so a numbering that
    // restarts after the restart would collide.
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.value().isEmpty());
        EXPECT_FALSE(numbers.value(it.key()).contains(it.value()))
            << it.value().toStdString() << " was given before";
    }
    // Another power address, so its id can be checked against the cards given before, the deleted
    // 6002 among them.
    zhang.post("/1.0/powerAddress",
               {{"community_id", "1001"}, {"meter", "42345678904"}, {"customer_name", "张三"}});
    // Takes the list's last id, as the first run did.
    const QString card = column(zhang.get("/1.0/powerAddress"), "powerAddress").section(',', -1);
    EXPECT_FALSE(numbers["cards"].contains(card)) << card.toStdString();
    // A card of merchant 31002, whose id is checked against the member cards listed before the
    // restart.
    zhang.envelope("membercard", "addonlinecard", {{"bid", "31002"}, {"cardId", "531002"}});
    const QString memberCard =
        column(zhang.post("/1.0/parvel/membercardCardlist"), "CardList").section(',', -1);
    EXPECT_FALSE(numbers["member cards"].contains(memberCard)) << memberCard.toStdString();
    // The deposit paid before the restart is still refused a second time.
    EXPECT_EQ(at(zhang.post("/1.0/activity/checkParkingRepeatOrder", {{"car_number", kPlate}}), "verify"),
              "1");
    // The program must still run after all of this.
    EXPECT_TRUE(second.running());
}

TEST(ServerRouteRestartTest, EveryChangingRouteHasItsRowOrIsNamedAsChangingNothing)
{
    // Runs in this process with the sample files, so the routes can be listed without starting a
    // program.
    server::ApiServer server({servertest::kKey, servertest::kSecret});
    // An empty error text means the samples loaded.
    ASSERT_TRUE(server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR)).error.isEmpty());
    QSet<QString> registered;
    // Keys every route the server declares, the same way the tables key theirs.
    for (const server::DeclaredRoute &route : server.routes())
        registered.insert(routeKey(route));

    // Never set; no row is called here, so the pointer is never read.
    QString address;
    QSet<QString> rowed;
    for (const Row &row : changingRoutes(&address)) {
        for (const QString &route : row.routes)
            rowed.insert(route);
    }
    for (const QString &route : std::as_const(registered)) {
        // Served files count as unchanging without being named.
        const bool unchanging = unchangingRoutes().contains(route) || servedFile(route);
        EXPECT_TRUE(rowed.contains(route) || unchanging)
            << route.toStdString() << " changes something (give it a row) or nothing (name it, with why)";
        // A route both in a row and named as unchanging is reported too.
        EXPECT_FALSE(rowed.contains(route) && unchanging) << route.toStdString();
    }
    // Neither table names a route the server does not have.
    for (const QString &route :
         rowed + QSet<QString>(unchangingRoutes().keyBegin(), unchangingRoutes().keyEnd())) {
        EXPECT_TRUE(registered.contains(route)) << route.toStdString();
    }
}

// The server tells routes of one method and path apart by the query, form and "params" items they require,
// and so do the keys: a route added beside one the tables name, with an item of its own, is named by
// neither table until it gets its own row.
TEST(ServerRouteRestartTest, RoutesOfOnePathThatTheServerTellsApartHaveKeysOfTheirOwn)
{
    // A server with no samples; the routes declared below are its only routes on these two paths.
    server::ApiServer server({servertest::kKey, servertest::kSecret});
    // The answer does not matter; only the routes' keys are checked.
    const server::ApiReply reply = server::ApiReply::json(QJsonObject{{"result", 0}});
    const server::TextPairs detail{{"module", "transaction"}, {"func", "trsinfov3"}};
    // The first of each path is named by the tables.
    server.on("POST", "/1.0/propertyAddress", reply);
    server.on("POST", "/1.0/parvel/businessagentRequest", detail, reply);
    server.on("POST", "/1.0/propertyAddress?v=2", reply);
    server.on("POST", "/1.0/propertyAddress?is_activity=1&v=2", reply);
    server.on("POST", "/1.0/propertyAddress", {{"is_activity", "1"}}, reply);
    server.on("POST", "/1.0/parvel/businessagentRequest", detail + server::TextPairs{{"bid", "30001"}},
              reply);
    server.on("POST", "/1.0/parvel/businessagentRequest", detail, QJsonObject{{"tid", "709"}}, reply);
    QStringList keys;
    for (const server::DeclaredRoute &route : server.routes()) {
        if (route.path == "/1.0/propertyAddress" || route.path == "/1.0/parvel/businessagentRequest")
            keys << routeKey(route);
    }
    // Seven routes were declared on these two paths.
    ASSERT_EQ(keys.size(), 7);
    // Seven different keys, so no route hides behind another's key.
    EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size()) << keys.join('\n').toStdString();

    QString address;
    QSet<QString> named(unchangingRoutes().keyBegin(), unchangingRoutes().keyEnd());
    for (const Row &row : changingRoutes(&address)) {
        for (const QString &route : row.routes)
            named.insert(route);
    }
    // Only the first two are named. This check relies on routes() listing the routes in the order
    // they were declared.
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(named.contains(keys[i]), i < 2) << keys[i].toStdString();
}

TEST(ServerRouteRestartTest, ChangeThatCannotBeKeptIsAnsweredInWordsAndNamesNoPath)
{
    QTemporaryDir dir;
    // The state file is named explicitly, so a database handle can open the same file.
    const QString file = dir.filePath("state.sqlite");
    const QStringList arguments = kArguments + QStringList{"--state", file};
    QString address;
    const Resident zhang(&address);
    ServerProgram program;
    address = program.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    ASSERT_EQ(at(zhang.logIn("13800138000", "1"), "id"), "10001");
    // A top-up and its gateway token, made while the file is free, to be paid while it is locked.
    const QString topUp = at(zhang.post("/1.0/recharge", servertest::topUpForm()), "sn");
    const QString token =
        at(zhang.post("/1.0/pay/unionPay", {{"SN", topUp}, {"paymentCode", "tenpayWap"}}), "token_id");
    ASSERT_FALSE(token.isEmpty());
    // A plan with its pay page; paying it while the file is locked must fail.
    const QJsonObject plan = zhang.post(
        "/1.0/activity/orderCreate", {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}});
    const QString planPage = at(plan, "url") + "?action=pay";
    const QString sn = at(plan, "SN");
    ASSERT_FALSE(sn.isEmpty());
    const auto payable = [&] {
        return at(zhang.get("/1.0/activity/checkPropertyPaycan?ordersn=" + sn), "is_can_click");
    };

    // A second handle on the server's own file.
    pf::SqliteDatabase holder;
    ASSERT_TRUE(holder.open(file));
    // An exclusive transaction locks the file, so the server's writes fail until the rollback.
    ASSERT_EQ(holder.prepare("begin exclusive").step(), pf::SqliteStatement::Done);
    struct Case {
        const char *what;
        std::function<Reply()> send;
        const char *says; // "" for the JSON answer of the API
    };
    // Two pages, answered with an HTML page, and two API requests, answered in JSON.
    const Case cases[] = {
        {"the gateway's pay link",
         [&] { return exchange("GET", address + gatewayPath("action=pay&token_id=" + token)); },
         "服务器无法保存数据"},
        {"the plan's pay page", [&] { return exchange("GET", planPage); }, "订单仍待付款"},
        {"a signed request",
         [&] {
             return zhang.send("POST", "/1.0/repair", {{"category_id", "11"}, {"content", "电梯异响"}});
         },
         ""},
        {"an avatar's picture",
         [&] { return uploadPicture(address, "/1.0/customer/portrait", servertest::jpegPicture()); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = c.send();
        // Each save that fails answers 500.
        EXPECT_EQ(reply.status, 500);
        const QString text = reply.text();
        // Neither the directory nor the file name may appear in the reply.
        EXPECT_FALSE(text.contains(dir.path())) << text.toStdString();
        EXPECT_FALSE(text.contains("state.sqlite")) << text.toStdString();
        // Pages must be HTML and carry their own words; API replies must give a "reason" with the
        // fixed prefix.
        if (*c.says) {
            EXPECT_TRUE(text.startsWith("<!DOCTYPE html>")) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        } else {
            EXPECT_TRUE(at(reply.json, "reason").startsWith("服务器无法保存数据：")) << text.toStdString();
        }
    }
    // The server still reports the path in its own error output, which is polled until it appears.
    EXPECT_TRUE(testsupport::waitFor([&] { return program.errors().contains(file); }))
        << "the path is for the server's own output";
    // Both payments failed to save, so the top-up stays unpaid ("0") and the plan still payable.
    EXPECT_EQ(orderStatus(zhang, topUp), "0");
    EXPECT_EQ(payable(), "ok") << "the plan order is still unpaid";
    // Releases the lock, after which writes succeed again.
    ASSERT_EQ(holder.prepare("rollback").step(), pf::SqliteStatement::Done);
    // The failed upload left no avatar on the account.
    EXPECT_EQ(at(zhang.logIn("13800138000", "1"), "portraitUrl"), "") << "the avatar is not the account's";

    // Tried again once the file is free, each payment is made, and kept.
    EXPECT_TRUE(
        exchange("GET", address + gatewayPath("action=pay&token_id=" + token)).text().contains("支付成功"));
    const Reply paid = exchange("GET", planPage);
    EXPECT_EQ(paid.status, 200);
    EXPECT_TRUE(paid.text().contains("支付成功"));
    // Restarted with the same state to prove the retried payments were saved.
    program.stop();
    ServerProgram again;
    address = again.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    // The top-up is now paid ("1"), and the plan is no longer payable.
    EXPECT_EQ(orderStatus(zhang, topUp), "1");
    EXPECT_EQ(payable(), "no");
}

TEST(ServerRouteRestartTest, ItemLimitCountsEveryItemOfARequestTheSigningOnesAmongThem)
{
    ServerProgram program;
    // No state arguments: only the item limit is under test here.
    QString address = program.start(kArguments);
    ASSERT_FALSE(address.isEmpty());
    const Resident zhang(&address);
    ASSERT_EQ(at(zhang.logIn("13800138000", "1"), "id"), "10001");
    // signedPath adds these query items, which count against the same limit as the body's items.
    const qsizetype signing = 4; // "key", "ts", "ve" and "sign" in the query
    // Gives exactly `fields` items for any count of two or more: the two repair items, then f2
    // onwards. form(5) is "category_id=11&content=x&f2=1&f3=1&f4=1".
    const auto form = [](qsizetype fields) -> QByteArray {
        QByteArray body = "category_id=11&content=x";
        for (qsizetype i = 2; i < fields; ++i)
            body += "&f" + QByteArray::number(i) + "=1";
        return body;
    };
    // Gives exactly `parts` parts, f0 onwards, closed by the final boundary.
    const auto multipart = [](qsizetype parts) -> QByteArray {
        QByteArray body;
        for (qsizetype i = 0; i < parts; ++i)
            body += "--XyZ\r\nContent-Disposition: form-data; name=\"f" + QByteArray::number(i) +
                    "\"\r\n\r\n1\r\n";
        return body + "--XyZ--\r\n";
    };
    // Room left in the body once the signing items are counted; room items fill the limit exactly.
    const qsizetype room = server::ApiServer::kFieldLimit - signing;
    const struct {
        const char *what;
        QByteArray contentType;
        QByteArray body;
        bool refused;
    } cases[] = {
        {"a form that fills the limit", "application/x-www-form-urlencoded", form(room), false},
        {"a form one over it", "application/x-www-form-urlencoded", form(room + 1), true},
        {"multipart parts that fill the limit", "multipart/form-data; boundary=XyZ", multipart(room), false},
        {"multipart parts one over it", "multipart/form-data; boundary=XyZ", multipart(room + 1), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply =
            exchange("POST", address + servertest::signedPath("/1.0/feedback"), c.contentType, c.body);
        // Only the over-limit cases may answer 413, and the others must succeed.
        EXPECT_EQ(reply.status == 413, c.refused) << reply.status << ' ' << reply.text().toStdString();
        EXPECT_EQ(reply.status, c.refused ? 413 : 200);
    }
    // Refused requests must not stop the program.
    EXPECT_TRUE(program.running());
}

} // namespace routerestart
