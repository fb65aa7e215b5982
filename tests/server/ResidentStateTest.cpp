/*
 * Tests an in-process API server loaded with the sample data. A ServerClient signs each request
 * with the built-in key pair, and the tests check that what a resident does shows up the same way
 * across every endpoint that reports it: paying bills and plan orders, reading messages, spending
 * red packets, filing reports and switching accounts. SetUp gives each test a fresh server.
 * start() can be called again to replace it, optionally on a state file, so that a later server
 * sees what an earlier one stored. Helpers flatten replies into string lists, so one expectation
 * compares a whole ordered sequence.
 */
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>

using servertest::kKey;
using servertest::kSecret;
using servertest::Reply;

namespace {

class ResidentStateTest : public testing::Test {
protected:
    void SetUp() override { start(); }

    // A fresh server on the samples, its built-in pair logged in as `mobile` unless empty; with
    // `stateFile` its state is kept there.
    void start(const QString &stateFile = QString(), const QString &mobile = "13800138000")
    {
        // The client is made from the current server, so it is dropped before that server is
        // replaced, and a new one is made once the replacement is listening and loaded.
        client.reset();
        server = std::make_unique<server::ApiServer>(server::ApiCredentials{kKey, kSecret});
        // useStateFile answers an empty string on success and a message otherwise. It is called
        // before listening and before loadSamples, and StateFileKeepsWhatResidentsChanged shows
        // that loading the samples afterwards leaves the kept changes in place.
        if (!stateFile.isEmpty()) {
            ASSERT_EQ(server->useStateFile(stateFile), QString());
        }
        // listenLocal answers the port it bound; 0 means it could not listen.
        ASSERT_NE(server->listenLocal(), 0);
        // The sample directory comes from the build as HALVIO_SAMPLE_DIR, and any load error is
        // printed with the failure.
        const server::SampleLoad load = server->loadSamples(HALVIO_SAMPLE_DIR);
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        client = std::make_unique<servertest::ServerClient>(*server);
        // An empty mobile skips logging in, so a restarted server can be asked which account it
        // kept logged in.
        if (!mobile.isEmpty())
            logIn(mobile);
    }

    // ServerClient::logIn answers 0 on success. An ASSERT here only leaves this helper, so the
    // calling test carries on after a failed log-in.
    void logIn(const QString &mobile) { ASSERT_EQ(client->logIn(mobile), 0); }
    // Each arrears row becomes "yearmonth billid", for example "2014-03 B1", in the order the
    // server lists them.
    QStringList arrearsMonths()
    {
        QStringList months;
        for (const QJsonValue &row : client->get("/1.0/arrears?address_id=5101").json.value("data").toArray())
            months << row["yearmonth"].toString() + " " + row["billid"].toString();
        return months;
    }
    // The past-due bills of offset address 8101 (room 4001, as the payment address 5101) and their total.
    QStringList offsetArrears()
    {
        // Version 3 of the arrears call, with empty unit and customer filters, lists the bills of
        // the offset address.
        const QJsonObject reply = client->get("/1.0/arrears?v=3&address_id=8101&unit_id=&customerName=").json;
        QStringList months;
        for (const QJsonValue &row : reply.value("data").toArray())
            months << row["yearmonth"].toString() + " " + row["billid"].toString();
        // The total is appended as the last element, so a single list comparison covers both the
        // bills and the sum.
        return months << reply.value("totalMoney").toString();
    }
    QJsonArray feeRecords()
    {
        return client->get("/1.0/contribution?page=1&pagesize=50").json["contributions"].toArray();
    }
    // LastID 0 with a Limit of 100 asks for the unread list from the start, large enough for the
    // sample's messages.
    QStringList unreadIds()
    {
        QStringList ids;
        const Reply list =
            client->post("/1.0/parvel/messagecenterGetunreadlist", {{"LastID", "0"}, {"Limit", "100"}});
        for (const QJsonValue &message : list.json["MList"].toArray())
            ids << message.toObject()["id"].toString();
        return ids;
    }
    // Paths ending in "Receive" read the "receive" array and all others read "expend"; the running
    // total is taken from the first row of the first page.
    QString packetsTotal(const QString &path)
    {
        const QJsonObject page = client->get(path + "?page=1&pagesize=10").json;
        const QJsonArray rows = page.value(path.endsWith("Receive") ? "receive" : "expend").toArray();
        return rows.first().toObject()["total"].toString();
    }
    // The balance is compared as text, so its formatting matters: the sample gives "500", while a
    // balance after a payment reads "470.00".
    QString balance() { return client->get("/1.0/customerBalance").json.value("balance").toString(); }
    // Pays the plan order `sn` with its pay page's "确认支付".
    void payPlan(const QString &sn)
    {
        // The pay URL is on the server's pages port rather than the API the client signs for, so
        // it is fetched with a plain transport, with "?action=pay" appended.
        pf::HttpTransport transport;
        bool done = false;
        // Both the success and the error callback set done, so waitFor ends either way. The
        // payment's outcome is not checked here; callers check the totals it should change.
        transport.send(
            pf::HttpMethod::Get,
            client->get("/1.0/activity/lookUpOrderUrl?ordersn=" + sn).json["url"].toString() + "?action=pay",
            {}, nullptr, [&](const pf::HttpResponse &) { done = true; },
            [&](const QString &, const pf::HttpError &) { done = true; });
        EXPECT_TRUE(testsupport::waitFor([&] { return done; }));
    }
    QJsonObject totals() { return client->get("/1.0/personalGetTotals").json; }

    // Pays the 2014-03 bills of room 4001 with the UnionPay stand-in; answers the order number.
    QString payMarchArrears()
    {
        // Orders the two 2014-03 bills, B1 and B2, of unit 4001 at 118.74, all of it paid by bank
        // and none by red packet.
        const Reply order = client->post("/1.0/propertyFees", {{"skyvane_unit", "4001"},
                                                               {"skyvane_bills", "B1,B2"},
                                                               {"payment_id", "1"},
                                                               {"amount", "118.74"},
                                                               {"red_packet_pay", "0"},
                                                               {"bank_pay", "118.74"}});
        const QString sn = order.json.value("SN").toString();
        EXPECT_FALSE(sn.isEmpty()) << order.text().toStdString();
        const Reply channel = client->post("/1.0/pay/unionPay", {{"SN", sn}, {"paymentCode", "unionpay"}});
        // The channel's xml field carries escaped markup. Taking the text after
        // "&lt;orderToken&gt;" and cutting it at the next "&lt;" leaves the bare token.
        const QString token =
            channel.json.value("xml").toString().section("&lt;orderToken&gt;", 1).section("&lt;", 0, 0);
        // The gateway reply must contain "0000" for the payment to count as accepted.
        EXPECT_TRUE(
            client->send(pf::HttpMethod::Post, "/unionpay/gateway", {{"orderNumber", sn}, {"token", token}})
                .text()
                .contains("0000"));
        return sn;
    }

    // server is declared before client, so on teardown the client is destroyed first.
    std::unique_ptr<server::ApiServer> server;
    std::unique_ptr<servertest::ServerClient> client;
};

} // namespace

TEST_F(ResidentStateTest, PaidArrearsLeaveTheArrearsAndJoinTheFeeRecords)
{
    // Before any payment the sample lists five unpaid bills for address 5101.
    EXPECT_EQ(arrearsMonths(),
              QStringList({"2014-03 B1", "2014-03 B2", "2014-04 B3", "2014-05 B4", "2014-04 B5"}));
    // The fee-offset plans offset the same bills.
    EXPECT_EQ(offsetArrears(),
              QStringList({"2014-03 B1", "2014-03 B2", "2014-04 B3", "2014-05 B4", "2014-04 B5", "336.75"}));
    // The count is taken before paying so the test can prove that exactly one record is added.
    const qsizetype recordsBefore = feeRecords().size();

    const QString sn = payMarchArrears();

    // Only B1 and B2 leave the list, and the other three keep their order.
    EXPECT_EQ(arrearsMonths(), QStringList({"2014-04 B3", "2014-05 B4", "2014-04 B5"}));
    EXPECT_EQ(offsetArrears(), QStringList({"2014-04 B3", "2014-05 B4", "2014-04 B5", "216.00"}));
    const QJsonArray records = feeRecords();
    ASSERT_EQ(records.size(), recordsBefore + 1);
    // The newest fee record heads the list, so the first record is the payment just made.
    const QJsonObject paid = records.first().toObject();
    EXPECT_EQ(paid["sn"].toString(), sn);
    EXPECT_EQ(paid["model"].toString(), "PropertyFees");
    EXPECT_EQ(paid["amount"].toString(), "118.74");
    EXPECT_EQ(paid["status"].toString(), "1");
    EXPECT_EQ(paid["statusName"].toString(), "已付款");
    EXPECT_EQ(paid["paymentName"].toString(), "银联手机");
    EXPECT_EQ(paid["customerAdress"].toString(), "广东省广州市天河区翠湖花园1栋1201");
    EXPECT_EQ(client->get("/1.0/contribution/" + sn).json["sn"].toString(), sn);
    // The same bills cannot be paid twice.
    EXPECT_EQ(client
                  ->post("/1.0/propertyFees",
                         {{"skyvane_unit", "4001"}, {"skyvane_bills", "B1"}, {"payment_id", "1"}})
                  .json["result"]
                  .toInt(),
              1);
}

// The pay page of a plan order is a payment stand-in: the order is paid on its "确认支付" only, and a failed
// try leaves it to be paid again.
TEST_F(ResidentStateTest, APlanOrderIsPaidOnlyOnItsPayPagesConfirm)
{
    // A plan order for unit 4005 at 10000.00; its reply carries both the pay page URL and the
    // order number.
    const Reply made = client->post("/1.0/activity/orderCreate",
                                    {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}});
    const QString url = made.json.value("url").toString();
    const QString sn = made.json.value("SN").toString();
    // On the port of pages, named by a token of the order's own, not by its number.
    ASSERT_TRUE(url.startsWith(server->pagesBaseUrl() + "/planpay/")) << made.text().toStdString();
    // The URL must not expose the order number; the order is found by a token instead.
    EXPECT_FALSE(url.contains(sn)) << url.toStdString();
    pf::HttpTransport transport;
    // Fetches the pay page with the given query and answers its body. On a transport error it
    // answers an empty string, which then fails the contains check.
    const auto page = [&](const QString &query) {
        QString text;
        bool done = false;
        transport.send(
            pf::HttpMethod::Get, url + query, {}, nullptr,
            [&](const pf::HttpResponse &response) {
                text = QString::fromUtf8(response.body);
                done = true;
            },
            [&](const QString &, const pf::HttpError &) { done = true; });
        EXPECT_TRUE(testsupport::waitFor([&] { return done; }));
        return text;
    };
    // "ok" while the order can still be paid, "no" once it is paid.
    const auto payable = [&] {
        return client->get("/1.0/activity/checkPropertyPaycan?ordersn=" + sn).json["is_can_click"].toString();
    };
    // The steps run in order and each one depends on the state the previous steps left. A fail
    // keeps the order payable and the next plain view reports the failure; after pay, a further
    // fail changes nothing and the page keeps showing success.
    const struct {
        const char *query;
        const char *shows;
        const char *payable;
    } steps[] = {
        {"", "确认支付", "ok"},
        {"?action=fail", "支付失败", "ok"},
        {"", "模拟支付失败", "ok"},
        {"?action=pay", "已支付10000.00元", "no"},
        {"?action=fail", "支付成功", "no"},
        {"", "支付成功", "no"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.query);
        EXPECT_TRUE(page(step.query).contains(step.shows));
        EXPECT_EQ(payable(), step.payable);
    }
    // A paid order offers no payment any more.
    EXPECT_FALSE(page("").contains("确认支付"));
}

// What the offset screens show is worked out from the resident's successful orders of each kind: the
// totals, the fund details and the cost details, month by month against the server's clock.
TEST_F(ResidentStateTest, ADepositPaidShowsInItsKindsTotalsAndCostDetails)
{
    // Answers the invested amount, the interest received and the withdrawal amount of one order
    // kind, in that order.
    const auto total = [&](const char *model) {
        const QJsonObject totals =
            client->get(QStringLiteral("/1.0/activity/totalInvestmentmingxi?model=") + model)
                .json["resultData"]
                .toObject();
        return QStringList{totals["totalInvestAmount"].toString(), totals["recievedInterest"].toString(),
                           totals["withdrawalAmount"].toString()};
    };
    // Posts an order form and answers its SN, flagging an empty one.
    const auto made = [&](const char *path, const pf::HttpParams &form) {
        const QString sn = client->post(path, form).json["SN"].toString();
        EXPECT_FALSE(sn.isEmpty());
        return sn;
    };
    // A past-due offset order for bills B1, B2 and B3 of unit 4001, not yet paid.
    const QString pastDue = made(
        "/1.0/activity/orderPayCreate",
        {{"rate_id", "21"}, {"amount", "5000.00"}, {"skyvane_unit", "4001"}, {"skyvane_bills", "B1,B2,B3"}});
    // The parking order stays unpaid, so its kind still totals zero further down.
    made("/1.0/activity/parkingFeesOrderCreate",
         {{"rate_id", "31"}, {"amount", "18000.00"}, {"room", "4001"}, {"car_number", "粤B54321"}});
    // The sample's property order totals 10000.00 plus 350.00 interest, giving 10350.00.
    const QStringList property{"10000.00", "350.00", "10350.00"}; // the sample's one successful order
    EXPECT_EQ(total("PropertyActivity"), property);
    EXPECT_EQ(total("PropertyFees"), (QStringList{"0.00", "0.00", "0.00"}))
        << "an unpaid order counts nothing";

    payPlan(pastDue);
    // Once paid, the 5000.00 order earns 175.00, the same 3.5% the sample's 10000.00 order earns
    // with 350.00, so it withdraws 5175.00.
    EXPECT_EQ(total("PropertyFees"), (QStringList{"5000.00", "175.00", "5175.00"}));
    EXPECT_EQ(total("PropertyActivity"), property) << "each kind its own";
    EXPECT_EQ(total("ParkingFees"), (QStringList{"0.00", "0.00", "0.00"}));
    // The one paid PropertyFees order gives exactly one fund detail, withdrawing the same 5175.00.
    const QJsonArray funds =
        client->get("/1.0/activity/investmentDetails?model=PropertyFees").json["resultData"].toArray();
    ASSERT_EQ(funds.size(), 1);
    EXPECT_EQ(funds[0]["orderWithdrawalAmount"].toString(), "5175.00");

    // Half a year into the plan, half of the bills' 221.25 is offset: the bills the order named in turn.
    server->setClock([] { return QDateTime(QDate(2015, 9, 15), QTime(12, 0)).toSecsSinceEpoch(); });
    // With the clock set to 2015-09-15, the newest PropertyFees order, the one just paid, heads
    // the order list, and its id opens its cost detail.
    const QString pastDueId =
        client->get("/1.0/activity/activityOrderList?model=PropertyFees&page=1&pagesize=10")
            .json["activityList"]
            .toArray()
            .at(0)["id"]
            .toString();
    const QJsonObject arrears =
        client->get("/1.0/activity/propertyArrearCostDetail?order_id=" + pastDueId).json;
    // Each bill becomes "date discount state". Half of 221.25 is 110.625. B1's 100.5 fits inside
    // it and is offset, but adding B2's 20.25 would reach 120.75, so B2 and B3 are still pending.
    QStringList bills;
    for (const QJsonValue &bill : arrears["arrearlist"]["dataList"].toArray())
        bills << bill["date"].toString() + ' ' + bill["discount"].toString() + ' ' +
                     bill["discountState"].toString();
    EXPECT_EQ(bills, (QStringList{"2014-03 100.5 已冲抵", "2014-03 20.25 待冲抵", "2014-04 100.5 待冲抵"}));
    // The monthly discount is the sum of the three named bills: 100.5 + 20.25 + 100.5 = 221.25.
    EXPECT_EQ(arrears["discountPerMonth"].toString(), "221.25");
    EXPECT_EQ(arrears["payAmount"].toString(), "5000.00");

    // Halfway through the year of the sample's property-fee order (room 4002, of the default monthly fee
    // of 300.00), its months so far are offset.
    server->setClock([] { return QDateTime(QDate(2015, 6, 15), QTime(12, 0)).toSecsSinceEpoch(); });
    // With the clock at 2015-06-15, the sample order 0001 is asked for its twelve-month detail.
    const QJsonObject monthly = client->get("/1.0/activity/propertyFeeCostDetail?order_id=0001").json;
    EXPECT_EQ(monthly["status"].toInt(), 1);
    EXPECT_EQ(monthly["payAmount"].toString(), "10000.00");
    EXPECT_EQ(monthly["discountPerMonth"].toString(), "300.00");
    const QJsonArray months = monthly["dataList"].toArray();
    // months[3] is 2015-06, so the plan starts in 2015-03. Months 0 to 2 are offset, and the
    // current month is still pending.
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months[2]["discountState"].toString(), "已冲抵");
    EXPECT_EQ(months[3]["date"].toString(), "2015-06");
    EXPECT_EQ(months[3]["discountState"].toString(), "待冲抵");
    EXPECT_EQ(months[11]["discount"].toString(), "300.00");
    // An order made now offsets what its plan screen showed.
    const QString shownPlan =
        made("/1.0/activity/orderCreate",
             {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4001"}, {"reduction", "350.00"}});
    // The new order passed a reduction of 350.00 and is paid through its pay page before it is
    // looked up.
    payPlan(shownPlan);
    // The newest PropertyActivity order heads the list, so its id is that of the order just paid.
    const QString propertyId =
        client->get("/1.0/activity/activityOrderList?model=PropertyActivity&page=1&pagesize=10")
            .json["activityList"]
            .toArray()
            .at(0)["id"]
            .toString();
    EXPECT_EQ(client->get("/1.0/activity/propertyFeeCostDetail?order_id=" + propertyId)
                  .json["discountPerMonth"]
                  .toString(),
              "350.00");

    // An order that is not a successful one of the kind has no detail.
    const QStringList others{"/1.0/activity/propertyFeeCostDetail?order_id=0002",
                             "/1.0/activity/propertyFeeCostDetail?order_id=" + pastDueId};
    // Order 0002 and the PropertyFees order are not successful property-activity orders, so their
    // property fee detail answers status 0.
    for (const QString &path : others)
        EXPECT_EQ(client->get(path).json["status"].toInt(-1), 0) << path.toStdString();
    // The sample property order 0001 is not an arrears order, so the arrears detail reports
    // pay_or_not 0.
    EXPECT_EQ(
        client->get("/1.0/activity/propertyArrearCostDetail?order_id=0001").json["pay_or_not"].toInt(-1), 0);
}

// A member card's unread counters count its unread messages of each kind the message centre lists, which
// reading them lowers, and the cleared counts the app reports are read too; the other kinds go down by
// what is reported, never below 0.
TEST_F(ResidentStateTest, CardCountersCountWhatIsUnread)
{
    // Reads card `card`'s c1, c5 and c16 counters as decimal strings; an absent key reads as 0.
    const auto counters = [&](const char *card) {
        const QJsonObject kinds =
            client->envelope("bizmessage", "checkmsg", {}).value("msgs").toObject().value(card).toObject();
        return QStringList{QString::number(kinds["c1"].toInt()), QString::number(kinds["c5"].toInt()),
                           QString::number(kinds["c16"].toInt())};
    };
    const auto unread = [&] {
        return client->get("/1.0/parvel/messagecenterCountunread").json["unreadcount"].toString();
    };
    EXPECT_EQ(counters("20002"), (QStringList{"2", "1", "3"}));
    // Before anything is read, the unread count equals the number of ids the unread list gives.
    EXPECT_EQ(unread(), QString::number(unreadIds().size()));
    const QString before = unread();

    // Reading message 2999 of subtype 8 lowers card 20002's c1 from 2 to 1 and the overall unread
    // count by one.
    client->post("/1.0/parvel/messagecenterSetread", {{"subtype", "8"}, {"aid", "2999"}});
    EXPECT_EQ(counters("20002"), (QStringList{"1", "1", "3"}));
    EXPECT_EQ(unread(), QString::number(before.toInt() - 1));

    // Reporting c1 as 1 clears it from 1 to 0, and that message counts as read. Reporting c16 as 5
    // against a count of 3 stops at 0, and c5, not reported, stays at 1.
    client->envelope("bizmessage", "checkmsgupdate", {{"msgs", R"({"20002":{"c1":"1","c16":"5"}})"}});
    EXPECT_EQ(counters("20002"), (QStringList{"0", "1", "0"}));
    EXPECT_EQ(unread(), QString::number(before.toInt() - 2)) << "the card message cleared is read";
    EXPECT_EQ(counters("20001")[0], "1") << "another card keeps its own";
}

TEST_F(ResidentStateTest, OneRedPacketBalanceThatPaymentsLower)
{
    // The balance is what the lists add up to: received less spent.
    EXPECT_EQ(balance(), "500");
    // The totals call reports the same balance as the balance call.
    EXPECT_EQ(totals()["balance"].toString(), "500");
    // The received total 576 less the spent total 76 gives the balance of 500.
    EXPECT_EQ(packetsTotal("/1.0/redPacketReceive"), "576");
    EXPECT_EQ(packetsTotal("/1.0/redPacketExpend"), "76");

    // A 100.00 prepayment split into 30.00 of red packet and 70.00 of bank, taking the balance
    // from 500 to 470.00.
    const Reply prepay = client->post(
        "/1.0/balance/orderCreate",
        {{"amount", "100.00"}, {"payment_id", "2"}, {"red_packet_pay", "30.00"}, {"bank_pay", "70.00"}});
    ASSERT_EQ(prepay.json["result"].toInt(-1), 0) << prepay.text().toStdString();
    EXPECT_EQ(balance(), "470.00");
    EXPECT_EQ(totals()["balance"].toString(), "470.00");
    const QJsonObject spent =
        client->get("/1.0/redPacketExpend?page=1&pagesize=10").json["expend"].toArray().first().toObject();
    EXPECT_EQ(spent["sn"].toString(), prepay.json["SN"].toString());
    EXPECT_EQ(spent["sum"].toString(), "30.00");
    EXPECT_EQ(spent["typeName"].toString(), "物业费预缴");
    // The spent running total grows from 76 to 106, since 76 + 30 = 106.
    EXPECT_EQ(spent["total"].toString(), "106");
    EXPECT_EQ(client->get("/1.0/redPacketDetail/" + spent["id"].toString()).json["sum"].toString(), "30.00");

    // More than is left is refused and takes nothing.
    const Reply tooMuch = client->post(
        "/1.0/balance/orderCreate",
        {{"amount", "600.00"}, {"payment_id", "2"}, {"red_packet_pay", "480.00"}, {"bank_pay", "120.00"}});
    // Asking for 480.00 of red packet against 470.00 left is refused with result 1.
    EXPECT_EQ(tooMuch.json["result"].toInt(), 1);
    EXPECT_EQ(balance(), "470.00");

    // The second account has its own balance of 50.
    logIn("13900139000");
    EXPECT_EQ(balance(), "50");
    EXPECT_EQ(totals()["balance"].toString(), "50");
}

TEST_F(ResidentStateTest, FiledReportsJoinTheirListsAndTheCounts)
{
    struct Case {
        const char *file;
        const char *list;
        const char *key;
    };
    // Each case names the path that files a report, the list that shows it and the JSON key of
    // that list's rows.
    const Case cases[] = {{"/1.0/repair", "/1.0/repair?page=1&pagesize=10", "repairs"},
                          {"/1.0/complain", "/1.0/complain?page=1&pagesize=10", "complains"},
                          {"/1.0/personalRepairsInfo/create", "/1.0/personalRepairsInfo/getList", "list"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The row count of the first page is taken before filing, to compare against afterwards.
        const qsizetype before = client->get(c.list).json[c.key].toArray().size();
        const Reply filed = client->post(c.file, {{"category_id", "12"}, {"content", "楼道灯不亮"}});
        const QString id = filed.json["id"].toString();
        ASSERT_FALSE(id.isEmpty()) << filed.text().toStdString();
        const QJsonArray list = client->get(c.list).json[c.key].toArray();
        ASSERT_FALSE(list.isEmpty());
        const QJsonObject head = list.first().toObject();
        EXPECT_EQ(head["id"].toString(), id);
        EXPECT_EQ(head["content"].toString(), "楼道灯不亮");
        // A newly filed report opens with state "0", the state the lists word as waiting.
        EXPECT_EQ(head["state"].toString(), "0");
        EXPECT_EQ(head["customer_name"].toString(), "张三");
        // The personal list is checked by its size. The other lists are checked by the head row's
        // total: when the page already held 10 rows its size cannot grow, so the total is checked
        // against 26 instead.
        if (QString(c.key) == "list")
            EXPECT_EQ(list.size(), before + 1);
        else
            EXPECT_EQ(head["total"].toString().toInt(), before == 10 ? 26 : before + 1);
    }
    // A filed repair opens with its detail and progress.
    const QString id = client->get("/1.0/repair?page=1&pagesize=10")
                           .json["repairs"]
                           .toArray()[0]
                           .toObject()["id"]
                           .toString();
    EXPECT_EQ(client->get("/1.0/repair/" + id + "?type=1").json["info"].toObject()["content"].toString(),
              "楼道灯不亮");
    // The first progress step of a filed repair is "已提交".
    EXPECT_EQ(client->post("/1.0/repair/getPlan", {{"repairs_id", id}})
                  .json["plan"]
                  .toArray()[0]
                  .toObject()["state_name"]
                  .toString(),
              "已提交");
    // An empty report is refused and joins nothing.
    EXPECT_EQ(client->post("/1.0/complain", {{"category_id", "21"}, {"content", ""}}).json["result"].toInt(),
              1);

    const QJsonObject counts = totals();
    // The complaint count in the totals must match the total shown on the complaint list, and that
    // count is 8 after the filing above.
    EXPECT_EQ(counts["complain"].toString(), client->get("/1.0/complain?page=1&pagesize=10")
                                                 .json["complains"]
                                                 .toArray()[0]
                                                 .toObject()["total"]
                                                 .toString());
    EXPECT_EQ(counts["complain"].toString(), "8");
    const QJsonArray coupons =
        client->post("/1.0/parvel/couponGetmylist", {{"bid", ""}, {"count", "0"}, {"limit", "100"}})
            .json["List"]
            .toArray();
    // The coupon count matches the length of the coupon list fetched with a limit of 100.
    EXPECT_EQ(counts["coupon"].toString(), QString::number(coupons.size()));
}

TEST_F(ResidentStateTest, EachAccountGetsItsOwnRecord)
{
    const QJsonObject first = client->get("/1.0/customer").json;
    EXPECT_EQ(first["id"].toString(), "10001");
    EXPECT_EQ(first["room"].toString(), "1201");
    logIn("13900139000");
    const QJsonObject second = client->get("/1.0/customer").json;
    EXPECT_EQ(second["id"].toString(), "10002");
    EXPECT_EQ(second["name"].toString(), "李四");
    // The second account has no building or room, and those fields come back as empty strings.
    EXPECT_EQ(second["build_name"].toString(), "");
    EXPECT_EQ(second["room"].toString(), "");
}

// What residents change outlives the server on its state file; a new file starts from the samples.
TEST_F(ResidentStateTest, StateFileKeepsWhatResidentsChanged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("state.sqlite");
    // Replaces the server SetUp made with one kept on a new file, so it starts from the samples.
    start(file);
    const QString sn = payMarchArrears();
    const Reply bound =
        client->post("/1.0/propertyAddress",
                     {{"community_id", "1001"}, {"build", "5栋"}, {"room", "808"}, {"room_id", "4808"}});
    const QString addressId = bound.json["id"].toString();
    ASSERT_FALSE(addressId.isEmpty());
    // After message 4001 of subtype 10 is read, id 1001 leaves the unread list and 1002 stays in
    // it.
    ASSERT_EQ(client->post("/1.0/parvel/messagecenterSetread", {{"subtype", "10"}, {"aid", "4001"}}).status,
              200);
    const QStringList unreadBefore = unreadIds();
    EXPECT_FALSE(unreadBefore.contains("1001"));
    EXPECT_TRUE(unreadBefore.contains("1002"));
    // Switching accounts before the restart lets the next server show which log-in it kept.
    logIn("13900139000");

    // An empty mobile skips logging in, so the first customer call shows the account kept in the
    // file.
    start(file, {});
    EXPECT_EQ(client->get("/1.0/customer").json["id"].toString(), "10002") << "the pair's log-in is kept";
    logIn("13800138000");
    EXPECT_EQ(arrearsMonths(), QStringList({"2014-04 B3", "2014-05 B4", "2014-04 B5"}));
    EXPECT_EQ(feeRecords().first().toObject()["sn"].toString(), sn);
    EXPECT_EQ(
        client->get("/1.0/orderStatus?sn=" + sn).json["info"].toArray()[0].toObject()["status"].toString(),
        "1");
    EXPECT_TRUE(client->get("/1.0/propertyAddress?page=1&pagesize=50").text().contains(addressId));
    // Read messages stay read after the restart.
    EXPECT_EQ(unreadIds(), unreadBefore);
    // New orders go on numbering after the kept ones.
    const Reply next = client->post(
        "/1.0/balance/orderCreate",
        {{"amount", "10.00"}, {"payment_id", "2"}, {"red_packet_pay", "0"}, {"bank_pay", "10.00"}});
    EXPECT_FALSE(next.json["SN"].toString().isEmpty());
    // The last four characters of the new SN differ from the kept order's, so numbering does not
    // start over.
    EXPECT_NE(next.json["SN"].toString().right(4), sn.right(4));

    // A different, new file starts again from the samples with all five bills unpaid.
    start(dir.filePath("other.sqlite"));
    EXPECT_EQ(arrearsMonths().size(), 5);
}

TEST_F(ResidentStateTest, StateFileThatIsNotADatabaseIsRefused)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a database file.
    file.write(QByteArray(4096, 'x'));
    file.close();
    server::ApiServer other({kKey, kSecret});
    // Refusing the file answers a non-empty message; this server is never started or loaded.
    EXPECT_FALSE(other.useStateFile(file.fileName()).isEmpty());
}
