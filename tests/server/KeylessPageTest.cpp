// The pages the app opens without a key (the Tenpay gateway's pages, WeChat's and the UnionPay plug-in's
// gateways, a fee-offset plan's pay page, the repair partner's page) act for the resident whose order or
// token their address names, whoever signed last: opened before the real program restarts (in order, or
// killed), they still answer after it and pay for that resident alone. An address of nobody's is answered
// in words and changes nothing; a payment the program cannot keep is refused in words, leaves everything
// as it was, and is made once the file is free.
#include "platform/foundation/SqliteDatabase.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QUrlQuery>
#include <functional>

namespace keyless {

using servertest::Pair;
using servertest::Reply;

const QString kGateway = QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi");

// A resident's signed requests to the program at `*address`.
struct Signed {
    const QString *address;
    Pair pair;

    QJsonObject get(const QString &path) const
    {
        return servertest::sendSigned(pf::HttpMethod::Get, *address, path, {}, pair).json;
    }
    QJsonObject post(const QString &path, const pf::HttpParams &form = {}) const
    {
        return servertest::sendSigned(pf::HttpMethod::Post, *address, path, form, pair).json;
    }
};

// One request a page sends, unsigned.
struct Request {
    QByteArray method;
    QString url;
    pf::HttpParams form;

    Reply send() const
    {
        return servertest::exchange(method, url,
                                    method == "GET" ? QByteArray() : "application/x-www-form-urlencoded",
                                    servertest::encoded(form));
    }
};

// What a resident's page is opened and paid with.
struct Opened {
    QString sn;    // the order's number; for the partner's page, the content of the repair it files
    Request open;  // the page as it is opened; no URL for a gateway that is only sent its payment
    QString shows; // what the opened page holds
    Request pay;   // the page's payment (or order)
};

struct KeylessPage {
    const char *name;
    // Makes the order (or asks the page's address) for `resident`, before the restart.
    std::function<Opened(const Signed &resident)> make;
    // Where the address is asked again after the restart; empty when the one given before is used.
    std::function<Opened(const Signed &resident, Opened made)> after;
    const char *pays; // what the payment's answer holds
    bool page;        // whether the page answers HTML (the others answer a device's stand-in)
    // Whether `resident`'s state shows `opened` paid (or filed).
    std::function<bool(const Signed &resident, const Opened &opened)> paid;
};

// A new unpaid top-up order of `resident`'s; answers its number.
QString topUp(const Signed &resident)
{
    return resident.post("/1.0/recharge", servertest::topUpForm()).value("sn").toString();
}

QJsonObject channelRequest(const Signed &resident, const QString &sn, const QString &code)
{
    return resident.post("/1.0/pay/unionPay", {{"SN", sn}, {"paymentCode", code}});
}

bool orderPaid(const Signed &resident, const Opened &opened)
{
    const QJsonArray info = resident.get("/1.0/orderStatus?sn=" + opened.sn).value("info").toArray();
    return info.size() == 1 && info.first().toObject().value("status").toString() == "1";
}

bool planPaid(const Signed &resident, const Opened &opened)
{
    return resident.get("/1.0/activity/checkPropertyPaycan?ordersn=" + opened.sn)
               .value("is_can_click")
               .toString() == "no";
}

QString withQuery(const QString &url, const pf::HttpParams &items)
{
    QUrlQuery query;
    for (const auto &[name, value] : items)
        query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return url + '?' + query.toString(QUrl::FullyEncoded);
}

// A plan order's pay page at `url`.
Opened planPage(const QString &sn, const QString &url)
{
    return {sn, {"GET", url, {}}, "确认支付", {"GET", url + "?action=pay", {}}};
}

QList<KeylessPage> keylessPages()
{
    return {
        {"the Tenpay gateway's page",
         [](const Signed &resident) {
             const QString sn = topUp(resident);
             const QString token = channelRequest(resident, sn, "tenpayWap").value("token_id").toString();
             const QString page = *resident.address + kGateway;
             return Opened{sn,
                           {"GET", withQuery(page, {{"token_id", token}}), {}},
                           "确认支付",
                           {"GET", withQuery(page, {{"token_id", token}, {"action", "pay"}}), {}}};
         },
         {},
         "支付成功",
         true,
         orderPaid},
        {"WeChat's gateway",
         [](const Signed &resident) {
             const QString sn = topUp(resident);
             const QString prepay = channelRequest(resident, sn, "weixinMobile").value("prepayid").toString();
             const QString gateway = *resident.address + "/wechat/gateway";
             return Opened{sn,
                           {"GET", withQuery(gateway, {{"prepayid", prepay}}), {}},
                           "\"orderNumber\":\"" + sn + "\"",
                           {"POST", gateway, {{"prepayid", prepay}}}};
         },
         {},
         "\"result\":0",
         false,
         orderPaid},
        {"the UnionPay plug-in's gateway",
         [](const Signed &resident) {
             const QString sn = topUp(resident);
             const QString xml = channelRequest(resident, sn, "unionpay").value("xml").toString();
             const QString token = xml.section("&lt;orderToken&gt;", 1).section("&lt;", 0, 0);
             return Opened{
                 sn,
                 {},
                 {},
                 {"POST", *resident.address + "/unionpay/gateway", {{"orderNumber", sn}, {"token", token}}}};
         },
         {},
         "<respCode>0000</respCode>",
         false,
         orderPaid},
        {"a plan's pay page, its address given with the order",
         [](const Signed &resident) {
             const QJsonObject order =
                 resident.post("/1.0/activity/orderCreate",
                               {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}});
             return planPage(order.value("SN").toString(), order.value("url").toString());
         },
         {},
         "支付成功",
         true,
         planPaid},
        {"a plan's pay page, its address asked after the restart",
         [](const Signed &resident) {
             const QJsonObject order =
                 resident.post("/1.0/activity/orderCreate",
                               {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4006"}});
             return Opened{order.value("SN").toString(), {}, {}, {}};
         },
         [](const Signed &resident, const Opened &made) {
             return planPage(
                 made.sn,
                 resident.get("/1.0/activity/lookUpOrderUrl?ordersn=" + made.sn).value("url").toString());
         },
         "支付成功", true, planPaid},
        {"the repair partner's page and its order",
         [](const Signed &resident) {
             const QString url = resident.get("/1.0/eweixiu").value("url").toString();
             const QString token = url.section('/', -1);
             const QString note = "钥匙" + resident.pair.key; // one resident's own
             return Opened{"水龙头：" + note,
                           {"GET", url, {}},
                           "name=\"partner\" value=\"" + token + "\"",
                           {"POST",
                            *resident.address + "/eweixiu/order",
                            {{"partner", token},
                             {"form", "form" + resident.pair.key},
                             {"item", "2|水龙头"},
                             {"note", note}}}};
         },
         {},
         "报修已提交",
         true,
         [](const Signed &resident, const Opened &opened) {
             for (const QJsonValue &repair :
                  resident.get("/1.0/personalRepairsInfo/getList").value("list").toArray()) {
                 if (repair.toObject().value("content").toString() == opened.sn)
                     return true;
             }
             return false;
         }},
    };
}

// Both sample residents logged in on the program at `*address`: 张三 with the built-in pair, 李四 with
// a pair of the key exchange.
struct Residents {
    Signed zhang;
    Signed li;
};

Residents logBothIn(const QString *address)
{
    Residents residents{{address, {}}, {address, servertest::exchangedPair(*address)}};
    for (const auto &[resident, mobile] :
         {std::pair{&residents.zhang, "13800138000"}, std::pair{&residents.li, "13900139000"}})
        EXPECT_EQ(resident->post("/1.0/customer/login", {{"username", mobile}, {"password", "1"}})
                      .value("result")
                      .toInt(-1),
                  0);
    return residents;
}

// A signed request of `resident`'s, which makes him the one who signed last.
void signs(const Signed &resident)
{
    EXPECT_FALSE(resident.get("/1.0/parvel/userGettoken").value("token").toString().isEmpty());
}

// A page in words: HTML, no JSON, nothing of the machine's paths.
void expectPageInWords(const Reply &reply, const QTemporaryDir &dir)
{
    const QString text = reply.text();
    EXPECT_TRUE(text.startsWith("<!DOCTYPE html>")) << text.toStdString();
    EXPECT_TRUE(reply.json.isEmpty()) << text.toStdString();
    EXPECT_FALSE(text.contains("/tmp") || text.contains(dir.path()) || text.contains(".sqlite"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("need_login")) << text.toStdString();
}

struct Way {
    const char *name;
    ServerProgram::Stop stop;
    bool liPays; // whose pages are paid: 李四's while 张三 signs last, or the other way round
};

void PrintTo(const Way &way, std::ostream *out)
{
    *out << way.name;
}

class KeylessPageRestartTest : public testing::TestWithParam<Way> {};

TEST_P(KeylessPageRestartTest, APageOpenedBeforeARestartPaysAfterItForItsOwnResident)
{
    QTemporaryDir dir;
    QString address;
    ServerProgram program;
    address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty());
    const Residents both = logBothIn(&address);
    const Signed &owner = GetParam().liPays ? both.li : both.zhang;
    const Signed &other = GetParam().liPays ? both.zhang : both.li;

    const QList<KeylessPage> pages = keylessPages();
    QList<Opened> mine, theirs; // the owner's pages, and the same of the other resident's
    for (const KeylessPage &page : pages) {
        SCOPED_TRACE(page.name);
        mine.append(page.make(owner));
        theirs.append(page.make(other));
        ASSERT_FALSE(mine.last().sn.isEmpty());
        if (!mine.last().open.url.isEmpty()) {
            const Reply opened = mine.last().open.send();
            EXPECT_EQ(opened.status, 200);
            EXPECT_TRUE(opened.text().contains(mine.last().shows)) << opened.text().toStdString();
        }
    }
    signs(other);
    ASSERT_EQ(program.startOver(GetParam().stop), address) << program.output().toStdString();
    signs(other);

    for (qsizetype i = 0; i < pages.size(); ++i) {
        const KeylessPage &page = pages[i];
        SCOPED_TRACE(page.name);
        const Opened opened = page.after ? page.after(owner, mine[i]) : mine[i];
        if (!opened.open.url.isEmpty()) {
            const Reply shown = opened.open.send();
            EXPECT_EQ(shown.status, 200);
            EXPECT_TRUE(shown.text().contains(opened.shows)) << shown.text().toStdString();
        }
        const Reply paid = opened.pay.send();
        EXPECT_EQ(paid.status, 200);
        EXPECT_TRUE(paid.text().contains(page.pays)) << paid.text().toStdString();
        EXPECT_TRUE(page.paid(owner, opened));
        // The other resident's order, of the same number maybe, is not touched; and he signed last again
        // before the next page pays.
        EXPECT_FALSE(page.paid(other, theirs[i]));
    }
    EXPECT_TRUE(program.running());
}

const Way kWays[] = {
    {"stopped_in_order", ServerProgram::Stop::Term, true},
    {"killed", ServerProgram::Stop::Kill, false},
};

INSTANTIATE_TEST_SUITE_P(Ways, KeylessPageRestartTest, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Way> &info) { return info.param.name; });

TEST(KeylessPageTest, AnAddressOfNobodysIsAnsweredInWordsAndChangesNothing)
{
    QTemporaryDir dir;
    QString address;
    ServerProgram program;
    address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty());
    const Residents both = logBothIn(&address);
    const QString pages =
        QUrl(both.zhang
                 .post("/1.0/activity/orderCreate",
                       {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}})
                 .value("url")
                 .toString())
            .adjusted(QUrl::RemovePath)
            .toString();
    ASSERT_NE(pages, address) << "the pay pages have an origin of their own";
    const auto repairs = [&] {
        return QJsonArray{both.zhang.get("/1.0/personalRepairsInfo/getList").value("list"),
                          both.li.get("/1.0/personalRepairsInfo/getList").value("list")};
    };
    const QJsonArray repairsBefore = repairs();
    const QString nobodys = "0123456789abcdef0123456789abcdef";

    const struct {
        const char *what;
        Request request;
        int status;
        const char *says;
    } pageCases[] = {
        {"the Tenpay page", {"GET", address + kGateway + "?token_id=" + nobodys, {}}, 200, "支付链接已失效"},
        {"the Tenpay pay link",
         {"GET", address + kGateway + "?action=pay&token_id=" + nobodys, {}},
         200,
         "支付链接已失效"},
        {"a plan's pay page", {"GET", pages + "/planpay/" + nobodys, {}}, 200, "支付链接已失效"},
        {"a plan's pay link",
         {"GET", pages + "/planpay/" + nobodys + "?action=pay", {}},
         200,
         "支付链接已失效"},
        {"another address on the port of pages", {"GET", pages + "/1.0/ts", {}}, 404, "页面不存在"},
        {"the partner's page", {"GET", address + "/eweixiu/" + nobodys, {}}, 200, "无法确认报修的住户"},
        {"the partner's order",
         {"POST", address + "/eweixiu/order", {{"partner", nobodys}, {"item", "2|水龙头"}}},
         200,
         "无法确认报修的住户"},
        {"the partner's order without a token",
         {"POST", address + "/eweixiu/order", {{"item", "2|水龙头"}}},
         200,
         "无法确认报修的住户"},
        {"a receipt", {"GET", address + "/receipts/r000", {}}, 404, "没有这张小票"},
    };
    for (const auto &c : pageCases) {
        SCOPED_TRACE(c.what);
        const Reply reply = c.request.send();
        EXPECT_EQ(reply.status, c.status);
        expectPageInWords(reply, dir);
        EXPECT_TRUE(reply.text().contains(QString::fromUtf8(c.says))) << reply.text().toStdString();
    }
    // The device stand-ins' gateways answer in their own forms.
    for (const Request &weChat :
         {Request{"GET", address + "/wechat/gateway?prepayid=wx" + nobodys, {}},
          Request{"POST", address + "/wechat/gateway", {{"prepayid", "wx" + nobodys}}}}) {
        const Reply reply = weChat.send();
        EXPECT_EQ(reply.json.value("reason").toString(), "订单不存在") << reply.text().toStdString();
        EXPECT_FALSE(reply.json.contains("need_login"));
    }
    EXPECT_TRUE(Request({"POST", address + "/unionpay/gateway", {{"orderNumber", "CZ1"}, {"token", nobodys}}})
                    .send()
                    .text()
                    .contains("<respCode>0002</respCode>"));
    EXPECT_EQ(repairs(), repairsBefore);
}

TEST(KeylessPageTest, APaymentTheProgramCannotKeepIsRefusedInWordsAndMadeOnceTheFileIsFree)
{
    QTemporaryDir dir;
    QString address;
    ServerProgram program;
    address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty());
    const Residents both = logBothIn(&address);
    const QList<KeylessPage> pages = keylessPages();
    QList<Opened> opened;
    for (const KeylessPage &page : pages) {
        const Opened made = page.make(both.li);
        opened.append(page.after ? page.after(both.li, made) : made);
    }
    signs(both.zhang);

    pf::SqliteDatabase holder;
    ASSERT_TRUE(holder.open(dir.filePath("state.sqlite")));
    ASSERT_EQ(holder.prepare("begin exclusive").step(), pf::SqliteStatement::Done);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].name);
        const Reply refused = opened[i].pay.send();
        EXPECT_EQ(refused.status, 500);
        EXPECT_FALSE(refused.text().contains(pages[i].pays)) << refused.text().toStdString();
        if (pages[i].page) {
            expectPageInWords(refused, dir);
            EXPECT_TRUE(refused.text().contains("没有")) << refused.text().toStdString();
        } else {
            EXPECT_TRUE(refused.json.value("reason").toString().startsWith("服务器无法保存数据"))
                << refused.text().toStdString();
        }
    }
    ASSERT_EQ(holder.prepare("rollback").step(), pf::SqliteStatement::Done);

    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].name);
        EXPECT_FALSE(pages[i].paid(both.li, opened[i])) << "nothing was changed";
        signs(both.zhang);
        EXPECT_TRUE(opened[i].pay.send().text().contains(pages[i].pays));
        EXPECT_TRUE(pages[i].paid(both.li, opened[i]));
    }
}

// The port of pages comes back after a restart; taken by another program meanwhile, the server listens
// on a free one, says so naming both, and the addresses it gives from then on name it.
TEST(KeylessPageTest, APortOfPagesTakenMeanwhileGivesAddressesOfAFreeOne)
{
    QTemporaryDir dir;
    QString address;
    ServerProgram program;
    address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty());
    const Residents both = logBothIn(&address);
    const QJsonObject order = both.li.post(
        "/1.0/activity/orderCreate", {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}});
    const QString sn = order.value("SN").toString();
    const QUrl given(order.value("url").toString());
    program.stop();
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, quint16(given.port())));

    address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty());
    const QUrl now(both.li.get("/1.0/activity/lookUpOrderUrl?ordersn=" + sn).value("url").toString());
    EXPECT_NE(now.port(), given.port());
    EXPECT_EQ(now.path(), given.path());
    const QString said =
        QStringLiteral("halvio-server: the pages' port %1 kept in %2 is taken; listening on %3 instead")
            .arg(given.port())
            .arg(dir.filePath("state.sqlite"))
            .arg(now.port());
    EXPECT_TRUE(testsupport::waitFor([&] { return program.errors().contains(said); }))
        << program.errors().toStdString();
    signs(both.zhang);
    EXPECT_TRUE(Request({"GET", now.toString() + "?action=pay", {}}).send().text().contains("支付成功"));
    EXPECT_TRUE(planPaid(both.li, {sn, {}, {}, {}}));
}

// The receipt address a spend's detail (`tid`) gives `resident`.
QString receiptOf(const Signed &resident, const char *tid)
{
    return resident
        .post("/1.0/parvel/businessagentRequest", {{"module", "transaction"},
                                                   {"func", "trsinfov3"},
                                                   {"params", QString(R"({"tid":"%1"})").arg(tid)}})
        .value("data")
        .toObject()
        .value("receipt")
        .toString();
}

// A receipt's address names its resident, and opens for his receipts alone: another resident's receipt
// under one's own address, or an address of nobody's, is a page in words; the addresses given still open
// after a restart.
TEST(KeylessPageTest, AReceiptOpensAtItsResidentsAddressAloneAlsoAfterARestart)
{
    QTemporaryDir dir;
    QString address;
    ServerProgram program;
    address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty());
    const Residents both = logBothIn(&address);
    // 张三 settles a spend whose receipt is his alone.
    ASSERT_EQ(both.zhang
                  .post("/1.0/parvel/businessagentRequest", {{"module", "transaction"},
                                                             {"func", "confirmtrsrequest"},
                                                             {"params", R"({"TransactionNo":"88"})"}})
                  .value("result")
                  .toInt(-1),
              0);
    const QString zhangs = receiptOf(both.zhang, "788");
    const QString zhangsOther = receiptOf(both.zhang, "709");
    const QString lis = receiptOf(both.li, "709");
    ASSERT_TRUE(zhangs.endsWith("-r788")) << zhangs.toStdString();
    ASSERT_TRUE(lis.endsWith("-r709")) << lis.toStdString();
    EXPECT_NE(lis, zhangsOther) << "each resident's address names him";
    const QString receipts = zhangs.section('/', 0, -2) + '/';
    const QString nobodys = "0123456789abcdef0123456789abcdef";

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "before a restart");
        for (const QString &own : {zhangs, zhangsOther, lis}) {
            const Reply opened = servertest::exchange("GET", own);
            EXPECT_EQ(opened.status, 200) << own.toStdString();
            EXPECT_TRUE(opened.text().contains("小票")) << opened.text().toStdString();
        }
        const struct {
            const char *what;
            QString url;
        } refused[] = {
            {"another resident's receipt under one's own address", QString(lis).replace("-r709", "-r788")},
            {"a token of nobody's", receipts + nobodys + "-r709"},
            {"the receipt's name alone", receipts + "r709"},
        };
        for (const auto &c : refused) {
            SCOPED_TRACE(c.what);
            const Reply reply = servertest::exchange("GET", c.url);
            EXPECT_EQ(reply.status, 404);
            expectPageInWords(reply, dir);
            EXPECT_TRUE(reply.text().contains("没有这张小票")) << reply.text().toStdString();
        }
        if (!restarted) {
            ASSERT_EQ(program.startOver(), address) << program.output().toStdString();
            EXPECT_EQ(receiptOf(both.zhang, "788"), zhangs) << "the address is kept with the resident";
        }
    }
}

} // namespace keyless
