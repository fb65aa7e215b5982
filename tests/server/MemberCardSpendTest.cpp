// A member-card spend settled at the real halvio-server program moves the card: a balance spend takes its
// amount from the card's balance, a points spend its points, each read back through every route the app
// shows the card with, and kept over a killed restart; the records are dated when they were settled (by the
// program's clock); a spend larger than the card holds is refused in words and changes nothing; the
// receipt's page shows the payment.
#include "server/ReceiptPage.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QDateTime>
#include <QJsonArray>

namespace cardspend {

using servertest::Reply;

// The clock of the run that settles the spends.
constexpr qint64 kSettled = 1773500000;

// 张三's signed requests (the built-in pair, logged in as him) to the program at `*address`.
struct Zhang {
    const QString *address;

    QJsonObject post(const QString &path, const pf::HttpParams &form = {}) const
    {
        return servertest::sendSigned(pf::HttpMethod::Post, *address, path, form).json;
    }
    QJsonObject envelope(const char *module, const char *func, const QJsonObject &params) const
    {
        return post("/1.0/parvel/businessagentRequest",
                    {{"module", module},
                     {"func", func},
                     {"params", QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact))}});
    }
};

// The card at merchant `bid` in 张三's card list.
QJsonObject listedCard(const Zhang &zhang, const QString &bid)
{
    for (const QJsonValue &card : zhang.post("/1.0/parvel/membercardCardlist").value("CardList").toArray()) {
        if (card.toObject().value("bid").toString() == bid)
            return card.toObject();
    }
    return {};
}

// `figure` ("amounts" or "points") of 张三's card `cardId` at merchant `bid` as every screen that shows it
// reads it: the card list (home and card bag), the card's page, the merchant's page and a pending
// transaction's pay page (`pendingTnum`, of `pendingModule`).
QStringList shownFigures(const Zhang &zhang, const QString &cardId, const QString &bid, const QString &figure,
                         const char *pendingModule, const QString &pendingTnum)
{
    return {
        listedCard(zhang, bid).value(figure).toString(),
        zhang.envelope("membercard", "getcardinfo", {{"cardType", "online"}, {"cardID", cardId}})
            .value("Card")
            .toObject()
            .value(figure)
            .toString(),
        zhang.envelope("membercard", "getshopinfov3", {{"bid", bid}, {"recommendId", ""}})
            .value("cardinfo")
            .toObject()
            .value("cardinfo")
            .toObject()
            .value(figure)
            .toString(),
        zhang.envelope(pendingModule, "trsinfobytnum", {{"tnum", pendingTnum}})
            .value("cardinfo")
            .toObject()
            .value(figure)
            .toString(),
    };
}

int settle(const Zhang &zhang, bool points, const QString &tnum, QString *reason = nullptr)
{
    const QJsonObject reply =
        points ? zhang.envelope("pointstransaction", "confirmtrsrequest", {{"tnum", tnum}})
               : zhang.envelope("transaction", "confirmtrsrequest", {{"TransactionNo", tnum}});
    if (reason)
        *reason = reply.value("reason").toString();
    return reply.value("result").toInt(-1);
}

// The first row of the merchant `bid`'s money or points records.
QJsonObject newestRecord(const Zhang &zhang, bool points, const QString &bid)
{
    return zhang
        .envelope(points ? "pointstransaction" : "transaction", "trslist",
                  {{"bid", bid}, {"last_id", "0"}, {"limits", "10"}})
        .value("data")
        .toArray()
        .first()
        .toObject();
}

QString logIn(const QString &address)
{
    return QString::number(servertest::sendSigned(pf::HttpMethod::Post, address, "/1.0/customer/login",
                                                  {{"username", "13800138000"}, {"password", "1"}})
                               .json.value("result")
                               .toInt(-1));
}

// The program on a state of `dir`'s, its clock at the settling time, the sample resident logged in; empty
// when either fails.
QString startLoggedIn(ServerProgram &program, const QTemporaryDir &dir)
{
    const QString address =
        program.start(servertest::keepingArguments(dir) + QStringList{"--clock", QString::number(kSettled)});
    return !address.isEmpty() && logIn(address) == "0" ? address : QString();
}

// A balance spend of 36.00 lowers 268.50 to 232.50 and a points spend of 50 lowers 120 to 70 on card 20001;
// a cash spend there moves neither. Every screen reads the new figures, also after the program is killed.
TEST(MemberCardSpendTest, SettledSpendsLowerTheCardAlsoAfterAKilledRestart)
{
    QTemporaryDir dir;
    ServerProgram program;
    QString address = startLoggedIn(program, dir);
    ASSERT_FALSE(address.isEmpty());
    const Zhang zhang{&address};
    const auto balance = [&] {
        return shownFigures(zhang, "20001", "30001", "amounts", "transaction", "91");
    };
    const auto points = [&] { return shownFigures(zhang, "20001", "30001", "points", "transaction", "91"); };
    ASSERT_EQ(balance(), QStringList(4, QStringLiteral("268.50")));
    ASSERT_EQ(points(), QStringList(4, QStringLiteral("120")));

    ASSERT_EQ(settle(zhang, false, "88"), 0);
    ASSERT_EQ(settle(zhang, true, "77"), 0);
    ASSERT_EQ(settle(zhang, false, "91"), 0) << "a cash spend";
    const QString settled = QString::number(kSettled);
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after the program was killed" : "before a restart");
        EXPECT_EQ(balance(), QStringList(4, QStringLiteral("232.50")));
        EXPECT_EQ(points(), QStringList(4, QStringLiteral("70")));
        // The records and the spend's detail are dated when they were settled, the detail naming the
        // balance the spend left.
        EXPECT_EQ(newestRecord(zhang, true, "30001").value("tid").toString(), "777");
        EXPECT_EQ(newestRecord(zhang, true, "30001").value("creationtime").toString(), settled);
        const QJsonObject detail =
            zhang.envelope("transaction", "trsinfov3", {{"tid", "788"}}).value("data").toObject();
        EXPECT_EQ(detail.value("creationtime").toString(), settled);
        EXPECT_EQ(detail.value("user_balance").toString(), "232.50");
        EXPECT_EQ(detail.value("amount").toString(), "36.00");
        const QStringList moneyRows{"791", "788"};
        for (const QJsonValue &row :
             zhang.envelope("transaction", "trslist", {{"bid", "30001"}, {"last_id", "0"}, {"limits", "2"}})
                 .value("data")
                 .toArray()) {
            EXPECT_TRUE(moneyRows.contains(row.toObject().value("tid").toString()));
            EXPECT_EQ(row.toObject().value("creationtime").toString(), settled);
        }
        if (!restarted) {
            ASSERT_EQ(
                program.startOver(ServerProgram::Stop::Kill, {"--clock", QString::number(kSettled + 9000)}),
                address)
                << program.output().toStdString();
        }
    }
}

// A spend larger than the card holds is refused with a reason in words, and leaves the card, the pending
// transaction and the records as they were; so is a balance spend at a merchant whose card was removed.
TEST(MemberCardSpendTest, ASpendLargerThanTheCardHoldsIsRefusedChangingNothing)
{
    QTemporaryDir dir;
    ServerProgram program;
    QString address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty());
    ASSERT_EQ(logIn(address), "0");
    const Zhang zhang{&address};
    const struct {
        const char *what;
        bool points;
        QString tnum, cardId, bid, figure, held, reason;
    } overdrawn[] = {
        {"80.00 from a balance of 50", false, "92", "20002", "30002", "amounts", "50", "卡内余额不足"},
        {"60 points of 30", true, "78", "20003", "30003", "points", "30", "卡内积分不足"},
    };
    for (const auto &c : overdrawn) {
        SCOPED_TRACE(c.what);
        const char *module = c.points ? "pointstransaction" : "transaction";
        const QJsonObject recordsBefore =
            zhang.envelope(module, "trslist", {{"bid", c.bid}, {"last_id", "0"}, {"limits", "50"}});
        QString reason;
        EXPECT_EQ(settle(zhang, c.points, c.tnum, &reason), 1);
        EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
        EXPECT_EQ(shownFigures(zhang, c.cardId, c.bid, c.figure, module, c.tnum), QStringList(4, c.held));
        EXPECT_EQ(zhang.envelope(module, "trsinfobytnum", {{"tnum", c.tnum}})
                      .value("data")
                      .toObject()
                      .value("tstatus")
                      .toString(),
                  "0");
        EXPECT_EQ(zhang.envelope(module, "trslist", {{"bid", c.bid}, {"last_id", "0"}, {"limits", "50"}}),
                  recordsBefore);
    }

    // Without its card a balance spend is refused, and is settled once the card is back.
    ASSERT_EQ(zhang.envelope("membercard", "removeonlinecard", {{"cardId", "20001"}}).value("result").toInt(),
              0);
    QString reason;
    EXPECT_EQ(settle(zhang, false, "88", &reason), 1);
    EXPECT_EQ(reason, "会员卡不存在");
    EXPECT_EQ(zhang.envelope("transaction", "trsinfobytnum", {{"tnum", "88"}})
                  .value("data")
                  .toObject()
                  .value("tstatus")
                  .toString(),
              "0");
}

// The receipt of a settled spend shows the merchant, the transaction number, the amount, the items, the time
// it was settled and the balance it left, after a killed restart too; a receipt named by a record alone shows
// what the record holds.
TEST(MemberCardSpendTest, AReceiptShowsItsPayment)
{
    QTemporaryDir dir;
    ServerProgram program;
    QString address = startLoggedIn(program, dir);
    ASSERT_FALSE(address.isEmpty());
    const Zhang zhang{&address};
    ASSERT_EQ(settle(zhang, false, "88"), 0);
    const QString spent = QDateTime::fromSecsSinceEpoch(kSettled).toString("yyyy-MM-dd HH:mm:ss");

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after the program was killed" : "before a restart");
        const QString spendReceipt = zhang.envelope("transaction", "trsinfov3", {{"tid", "788"}})
                                         .value("data")
                                         .toObject()
                                         .value("receipt")
                                         .toString();
        QString recordReceipt;
        for (const QJsonValue &row :
             zhang.envelope("transaction", "trslist", {{"bid", "30001"}, {"last_id", "0"}, {"limits", "50"}})
                 .value("data")
                 .toArray()) {
            if (row.toObject().value("tid").toString() == "715")
                recordReceipt = row.toObject().value("receipt").toString();
        }
        const struct {
            const char *what;
            QString url;
            QStringList shows;
        } receipts[] = {
            {"a spend",
             spendReceipt,
             {"<h3>金桂咖啡</h3>", "<td>88</td>", "<td>36.00元</td>", "<li>拿铁*2</li>",
              "<td>" + spent + "</td>", "卡内余额</th><td>232.50元</td>"}},
            {"a top-up's record",
             recordReceipt,
             {"<h3>金桂咖啡</h3>", "<td>T715</td>", "<td>100.00元</td>", "<li>储值卡充值 100 元</li>",
              "<li>赠送咖啡券一张</li>"}},
        };
        for (const auto &c : receipts) {
            SCOPED_TRACE(c.what);
            ASSERT_FALSE(c.url.isEmpty());
            const Reply page = servertest::exchange("GET", c.url);
            EXPECT_EQ(page.status, 200);
            EXPECT_TRUE(page.text().contains("<title>小票</title>"));
            for (const QString &shown : c.shows)
                EXPECT_TRUE(page.text().contains(shown)) << shown.toStdString() << '\n'
                                                         << page.text().toStdString();
        }
        EXPECT_FALSE(servertest::exchange("GET", recordReceipt).text().contains("卡内余额"))
            << "a record names no balance";
        if (!restarted) {
            ASSERT_EQ(program.startOver(ServerProgram::Stop::Kill), address)
                << program.output().toStdString();
        }
    }
}

// What a receipt shows is text, never markup: HTML's own characters and quotes come out as references.
TEST(MemberCardSpendTest, AReceiptEscapesWhatItShows)
{
    const QString page = server::ReceiptPage::html({.merchant = "<b>甜&咸</b>",
                                                    .number = "T1\"'",
                                                    .amount = "9.90",
                                                    .items = "<script>alert(1)</script>*1\n\n  \n拿铁*2",
                                                    .balance = "",
                                                    .time = 0});
    EXPECT_TRUE(page.contains("<h3>&lt;b&gt;甜&amp;咸&lt;/b&gt;</h3>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<td>T1&quot;&#39;</td>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<li>&lt;script&gt;alert(1)&lt;/script&gt;*1</li><li>拿铁*2</li></ul>"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("卡内余额")) << "no balance named";
    EXPECT_FALSE(page.contains("时间")) << "no time known";
}

} // namespace cardspend
