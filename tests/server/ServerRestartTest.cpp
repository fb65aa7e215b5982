// The real halvio-server program on a state file: what residents change and the accounts they register
// outlive a restart, a file it cannot trust is refused at start, and a change it cannot keep is a failed
// request.
#include "platform/foundation/SqliteDatabase.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using servertest::exchangedPair;
using servertest::logInTo;
using servertest::Pair;
using servertest::sendSigned;

// Drives the server program through ServerProgram and checks its behaviour over signed HTTP
// requests. Repairs filed and accounts registered must survive a stop and a fresh start on the
// same --state file. Each logged-in pair must reach only its own account's lists, and a pair with
// no log-in must be refused. A state file the server cannot trust must keep it from starting. A
// write blocked by a lock must answer 500 and change nothing. kKeys carries the key and secret
// every start passes, and the persistence tests append --state and a path to it.
const QStringList kKeys{"--key", servertest::kKey, "--secret", servertest::kSecret};

// A form posted as it is, whatever the status of the answer, whose body is read all the same.
servertest::Reply rawPost(const QString &address, const QString &path, const QByteArray &form)
{
    // The manager lives only in this call, so the reply must finish before returning. waitFor
    // polls isFinished, and the outcome is recorded in done rather than stopping the test, so a
    // caller still gets whatever status arrived.
    QNetworkAccessManager network;
    // Only the path is signed. The form goes out exactly as the caller encoded it, which lets
    // tests post fixed bodies and read non-200 answers such as the 500 for a locked file.
    QNetworkRequest post(QUrl(address + servertest::signedPath(path)));
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *answer = network.post(post, form);
    servertest::Reply reply;
    EXPECT_TRUE(testsupport::waitFor([&] { return answer->isFinished(); }));
    reply.done = answer->isFinished();
    reply.status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply.body = answer->readAll();
    // A body that is not a JSON object gives an empty object, so later lookups on json yield
    // undefined values instead of failing.
    reply.json = QJsonDocument::fromJson(reply.body).object();
    // The reply is released through the event loop rather than deleted on the spot.
    answer->deleteLater();
    return reply;
}

// Reads the first page, at most ten, of repair ids for the account the default pair acts for.
// Callers read index 0 as the newest filing.
QStringList repairIds(const QString &address)
{
    QStringList ids;
    const QJsonObject page = sendSigned(pf::HttpMethod::Get, address, "/1.0/repair?page=1&pagesize=10").json;
    for (const QJsonValue &row : page.value("repairs").toArray())
        ids << row["id"].toString();
    return ids;
}

} // namespace

TEST(ServerRestartTest, RepairFiledBeforeARestartIsListedAfterIt)
{
    // The directory outlives both server runs, so the second start opens the file the first one
    // wrote.
    QTemporaryDir dir;
    const QStringList arguments{
        "--key", servertest::kKey, "--secret", servertest::kSecret, "--state", dir.filePath("state.sqlite")};
    QString id;
    {
        // This is scoped so the first program is stopped and gone before the second opens the same
        // state file.
        ServerProgram first;
        const QString address = first.start(arguments);
        ASSERT_FALSE(address.isEmpty());
        // The default pair logs in as account 10001. That log-in is used again after the restart
        // without logging in anew.
        ASSERT_EQ(logInTo(address, "13800138000", "1").json["id"].toString(), "10001");
        const servertest::Reply filed = sendSigned(pf::HttpMethod::Post, address, "/1.0/repair",
                                                   {{"category_id", "11"}, {"content", "电梯异响"}});
        id = filed.json["id"].toString();
        ASSERT_FALSE(id.isEmpty()) << filed.text().toStdString();
        // A fresh filing must head the list before the restart too, so the comparison after it is
        // like for like.
        EXPECT_EQ(repairIds(address).value(0), id);
        first.stop();
    }
    ServerProgram second;
    const QString address = second.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    // The pair that logged in before the restart still acts for its account.
    const QStringList ids = repairIds(address);
    EXPECT_EQ(ids.value(0), id);
    // A count of exactly one shows that loading the file at start did not add the repair a second
    // time.
    EXPECT_EQ(ids.count(id), 1);
    EXPECT_EQ(sendSigned(pf::HttpMethod::Get, address, "/1.0/repair/" + id)
                  .json["info"]
                  .toObject()["content"]
                  .toString(),
              "电梯异响");
    // The next report gets a number of its own.
    EXPECT_NE(sendSigned(pf::HttpMethod::Post, address, "/1.0/repair",
                         {{"category_id", "11"}, {"content", "又响了"}})
                  .json["id"]
                  .toString(),
              id);
    // running shows that no request above made the server exit.
    EXPECT_TRUE(second.running());
}

namespace {

// The ids of a list's rows.
QStringList idsOf(const QJsonArray &rows)
{
    QStringList ids;
    for (const QJsonValue &row : rows)
        ids << row["id"].toString() + row["sn"].toString();
    return ids;
}

// What the account `pair` logged in as has in each of its lists, by list.
QMap<QString, QStringList> ownLists(const QString &address, const Pair &pair = {})
{
    // Both lambdas pass pair through. A default Pair{} is the built-in pair, so callers without an
    // exchanged pair read the lists of whoever that pair last logged in as.
    const auto get = [&](const QString &path) {
        return sendSigned(pf::HttpMethod::Get, address, path, {}, pair).json;
    };
    const auto post = [&](const QString &path, const pf::HttpParams &form) {
        return sendSigned(pf::HttpMethod::Post, address, path, form, pair).json;
    };
    // Each list comes from its own route and JSON key. Page sizes of 50 and limits of 100 return
    // lists up to those sizes whole, so map comparisons between accounts see every row. Offset
    // addresses are the address route filtered with is_activity=1.
    return {
        {"repairs", idsOf(get("/1.0/repair?page=1&pagesize=50")["repairs"].toArray())},
        {"complaints", idsOf(get("/1.0/complain?page=1&pagesize=50")["complains"].toArray())},
        {"personal repairs", idsOf(get("/1.0/personalRepairsInfo/getList")["list"].toArray())},
        {"fee orders", idsOf(get("/1.0/contribution?page=1&pagesize=50")["contributions"].toArray())},
        {"payment addresses", idsOf(get("/1.0/propertyAddress?page=1&pagesize=50")["addressList"].toArray())},
        {"offset addresses",
         idsOf(get("/1.0/propertyAddress?is_activity=1&page=1&pagesize=50")["addressList"].toArray())},
        {"coupons",
         idsOf(post("/1.0/parvel/couponGetmylist", {{"bid", ""}, {"count", "0"}, {"limit", "100"}})["List"]
                   .toArray())},
        {"messages", idsOf(post("/1.0/parvel/messagecenterGetlist",
                                {{"MainType", "0"}, {"LastID", "0"}, {"Limit", "100"}})["MList"]
                               .toArray())},
        {"red packets", idsOf(get("/1.0/redPacketReceive?page=1&pagesize=50")["receive"].toArray())},
    };
}

} // namespace

TEST(ServerAccountsTest, RegisteredNumberLogsInWithItsOwnPasswordAlsoAfterARestart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("state.sqlite");
    const QStringList arguments = kKeys + QStringList{"--state", file};
    // The password is a distinctive string, so its bytes can be searched for in the raw file after
    // the run.
    const QString secret = QStringLiteral("Kw9-secret-pass");
    {
        ServerProgram first;
        const QString address = first.start(arguments);
        ASSERT_FALSE(address.isEmpty());
        // Before registering, the log-in gets the not-registered reason, which shows this number
        // starts with no account.
        EXPECT_EQ(logInTo(address, "13700000001", secret).json["reason"].toString(), "该手机号码未注册");
        // The token value is the one the registration route takes as the passed SMS check here.
        // The password sent is the one checked on log-in afterwards.
        const servertest::Reply created = sendSigned(pf::HttpMethod::Post, address, "/1.0/customerNew",
                                                     {{"mobile", "13700000001"},
                                                      {"reg_type", "2"},
                                                      {"channel", ""},
                                                      {"token", "sms-check-demo"},
                                                      {"username", "13700000001"},
                                                      {"password", secret},
                                                      {"invite_code", ""}});
        EXPECT_EQ(created.json["ok"].toInt(), 1) << created.text().toStdString();
        const QJsonObject record = logInTo(address, "13700000001", secret).json;
        EXPECT_EQ(record["result"].toInt(-1), 0);
        EXPECT_EQ(record["mobile"].toString(), "13700000001");
        EXPECT_FALSE(record["id"].toString().isEmpty());
        // The new account gets an id of its own, distinct from sample account 10001.
        EXPECT_NE(record["id"].toString(), "10001");
        EXPECT_EQ(record["community_id"].toString(), "") << "a new account has chosen no community yet";

        // Registering the number again, or a sample account's, is refused.
        for (const char *mobile : {"13700000001", "13800138000"}) {
            EXPECT_EQ(sendSigned(pf::HttpMethod::Post, address, "/1.0/customerNew",
                                 {{"mobile", mobile}, {"username", mobile}, {"password", "x"}})
                          .json["reason"]
                          .toString(),
                      "该手机号码已注册");
        }
        first.stop();
    }
    // The password is kept as a salted hash, not as it was sent.
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // This is a plain substring search over the whole file after stop. It shows the password's
    // UTF-8 bytes are absent, not how they are hashed.
    EXPECT_FALSE(stored.readAll().contains(secret.toUtf8()));
    stored.close();

    ServerProgram second;
    const QString address = second.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    // The wrong password is refused after the restart, so the stored hash was loaded, not just the
    // account row.
    EXPECT_EQ(logInTo(address, "13700000001", "wrong").json["reason"].toString(), "密码错误");
    EXPECT_EQ(logInTo(address, "13700000001", secret).json["mobile"].toString(), "13700000001");

    // A reset (after the SMS check) replaces the password, for a sample account too, whose "any password"
    // rule then ends.
    for (const char *mobile : {"13700000001", "13900139000"}) {
        SCOPED_TRACE(mobile);
        EXPECT_EQ(sendSigned(pf::HttpMethod::Post, address, "/1.0/customer/password",
                             {{"mobile", mobile}, {"token", "sms-check-demo"}, {"password", "new-pass-2"}})
                      .json["ok"]
                      .toInt(),
                  1);
        EXPECT_EQ(logInTo(address, mobile, secret).json["reason"].toString(), "密码错误");
        EXPECT_EQ(logInTo(address, mobile, "new-pass-2").json["result"].toInt(-1), 0);
    }
    // A reset for a number with no account is refused with the not-registered reason.
    EXPECT_EQ(sendSigned(pf::HttpMethod::Post, address, "/1.0/customer/password",
                         {{"mobile", "13700000009"}, {"token", "t"}, {"password", "p"}})
                  .json["reason"]
                  .toString(),
              "该手机号码未注册");
    // The other sample account, untouched by the resets, still logs in with any password.
    EXPECT_EQ(logInTo(address, "13800138000", "anything").json["id"].toString(), "10001");
    EXPECT_TRUE(second.running());
}

TEST(ServerAccountsTest, EachAccountSeesOnlyItsOwnLists)
{
    // No --state argument is given here. The test needs only one run.
    ServerProgram program;
    const QString address = program.start(kKeys);
    ASSERT_FALSE(address.isEmpty());

    ASSERT_EQ(logInTo(address, "13800138000", "1").json["id"].toString(), "10001");
    // Every list of 10001 must be non-empty, otherwise the disjointness check below would pass
    // without showing anything.
    const QMap<QString, QStringList> first = ownLists(address);
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        EXPECT_FALSE(it.value().isEmpty()) << "张三's sample has " << it.key().toStdString();

    // Logging the same default pair in again switches it to account 10002.
    const QJsonObject second = logInTo(address, "13900139000", "1").json;
    ASSERT_EQ(second["id"].toString(), "10002");
    EXPECT_EQ(second["community_name"].toString(), "天河公馆");
    const QMap<QString, QStringList> lists = ownLists(address);
    // Every id the second account sees must be absent from the same list of the first account.
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        for (const QString &id : it.value())
            EXPECT_FALSE(first.value(it.key()).contains(id)) << id.toStdString();
    }
    // 10002 must have exactly one red packet of its own.
    EXPECT_EQ(lists.value("red packets").size(), 1) << "李四's own packet of 50";
    // A PUT of community with v=1 answers with the account's community name, which shows which
    // account the pair now acts for.
    EXPECT_EQ(sendSigned(pf::HttpMethod::Put, address, "/1.0/customer/community", {{"v", "1"}})
                  .json["community_name"]
                  .toString(),
              "天河公馆");

    // What one account files stays in its own list.
    const QString filed = sendSigned(pf::HttpMethod::Post, address, "/1.0/complain",
                                     {{"category_id", "22"}, {"content", "楼上装修太吵"}})
                              .json["id"]
                              .toString();
    ASSERT_FALSE(filed.isEmpty());
    // The new complaint is the only one in this account's complaints, so the list held none before
    // and gained exactly one.
    EXPECT_EQ(ownLists(address).value("complaints"), QStringList{filed});
    // Switching back shows the first account's lists whole and unchanged, without the complaint
    // just filed.
    logInTo(address, "13800138000", "1");
    EXPECT_EQ(ownLists(address), first);
    EXPECT_EQ(sendSigned(pf::HttpMethod::Put, address, "/1.0/customer/community", {{"v", "1"}})
                  .json["community_name"]
                  .toString(),
              "翠湖花园");
    EXPECT_TRUE(program.running());
}

namespace {

// Returns the token the server reports for the account pair acts for. The tests expect the account
// id followed by #demo-session.
QString tokenOf(const QString &address, const Pair &pair)
{
    return sendSigned(pf::HttpMethod::Get, address, "/1.0/parvel/userGettoken", {}, pair)
        .json["token"]
        .toString();
}

} // namespace

TEST(ServerAccountsTest, TwoResidentsSigningInTurnEachSeeOnlyTheirOwn)
{
    ServerProgram program;
    const QString address = program.start(kKeys);
    ASSERT_FALSE(address.isEmpty());
    // Two separately exchanged pairs have different keys, which is what lets the server keep their
    // log-ins apart.
    const Pair li = exchangedPair(address);
    const Pair zhang = exchangedPair(address);
    ASSERT_FALSE(li.key.isEmpty());
    ASSERT_NE(li.key, zhang.key);

    ASSERT_EQ(logInTo(address, "13900139000", "1", li).json["id"].toString(), "10002");
    const QMap<QString, QStringList> liLists = ownLists(address, li);
    ASSERT_EQ(logInTo(address, "13800138000", "1", zhang).json["id"].toString(), "10001");
    const QMap<QString, QStringList> zhangLists = ownLists(address, zhang);
    // The two accounts' lists must differ, or the per-pair checks below could not tell them apart.
    EXPECT_NE(liLists, zhangLists);

    // Request by request in turn, each pair keeps acting for its own log-in.
    const auto customer = [&](const Pair &pair) {
        return sendSigned(pf::HttpMethod::Get, address, "/1.0/customer", {}, pair).json["mobile"].toString();
    };
    const auto community = [&](const Pair &pair) {
        return sendSigned(pf::HttpMethod::Put, address, "/1.0/customer/community", {{"v", "1"}}, pair)
            .json["community_name"]
            .toString();
    };
    // Requests alternate between the pairs for two rounds. If a log-in were shared across keys,
    // the later log-in of 10001 would show up in li's answers.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(tokenOf(address, li), "10002#demo-session");
        EXPECT_EQ(tokenOf(address, zhang), "10001#demo-session");
        EXPECT_EQ(customer(li), "13900139000");
        EXPECT_EQ(customer(zhang), "13800138000");
        EXPECT_EQ(community(li), "天河公馆");
        EXPECT_EQ(community(zhang), "翠湖花园");
        EXPECT_EQ(ownLists(address, li), liLists);
        EXPECT_EQ(ownLists(address, zhang), zhangLists);
    }

    // What one files lands in the filer's list only, whoever logged in last.
    const QString filed = sendSigned(pf::HttpMethod::Post, address, "/1.0/complain",
                                     {{"category_id", "22"}, {"content", "楼上装修太吵"}}, li)
                              .json["id"]
                              .toString();
    ASSERT_FALSE(filed.isEmpty());
    // The expectation is the earlier list with the new id appended, so the new complaint must come
    // last in this list.
    EXPECT_EQ(ownLists(address, li).value("complaints"), liLists.value("complaints") + QStringList{filed});
    // zhang's lists stay unchanged even though zhang logged in after li.
    EXPECT_EQ(ownLists(address, zhang), zhangLists);
    EXPECT_TRUE(program.running());
}

TEST(ServerAccountsTest, AKeyOfNoLogInActsForNoAccount)
{
    ServerProgram program;
    const QString address = program.start(kKeys);
    ASSERT_FALSE(address.isEmpty());
    const Pair zhang = exchangedPair(address);
    ASSERT_EQ(logInTo(address, "13800138000", "1", zhang).json["id"].toString(), "10001");
    const QMap<QString, QStringList> zhangLists = ownLists(address, zhang);
    const Pair leaving = exchangedPair(address);
    // This pair logs in and then out, so its key was once bound to an account.
    ASSERT_EQ(logInTo(address, "13900139000", "1", leaving).json["id"].toString(), "10002");
    EXPECT_EQ(sendSigned(pf::HttpMethod::Post, address, "/1.0/customer/logout", {}, leaving).json["result"],
              0);

    // These are three kinds of pair that act for no account. Each must be refused the same way.
    const struct {
        const char *what;
        Pair pair;
    } nobodies[] = {
        {"the built-in pair before any log-in", Pair{}},
        {"an exchanged pair that never logged in", exchangedPair(address)},
        {"a pair that logged out", leaving},
    };
    for (const auto &nobody : nobodies) {
        SCOPED_TRACE(nobody.what);
        // A refusal for lack of log-in is HTTP 200 with result 1 and the reason 请先登录, not an error
        // status.
        const auto refused = [&](pf::HttpMethod method, const QString &path, const pf::HttpParams &form) {
            const servertest::Reply reply = sendSigned(method, address, path, form, nobody.pair);
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.json["result"], 1) << path.toStdString();
            EXPECT_EQ(reply.json["reason"], "请先登录") << path.toStdString();
        };
        refused(pf::HttpMethod::Get, "/1.0/parvel/userGettoken", {});
        refused(pf::HttpMethod::Get, "/1.0/repair?page=1&pagesize=10", {});
        refused(pf::HttpMethod::Get, "/1.0/propertyAddress?page=1&pagesize=10", {});
        refused(pf::HttpMethod::Put, "/1.0/customer/community", {{"v", "1"}});
        refused(pf::HttpMethod::Post, "/1.0/repair", {{"category_id", "11"}, {"content", "电梯异响"}});
        // A refused password change must leave the stored rule alone. This is checked after the
        // loop.
        refused(pf::HttpMethod::Put, "/1.0/customer/password", {{"password", "1"}, {"new_password", "2"}});
        // The doors, shared by every account, act for nobody.
        EXPECT_NE(
            sendSigned(pf::HttpMethod::Get, address, "/1.0/parvel/authorizationIsgranted", {}, nobody.pair)
                .json["isgranted"],
            "1");
        // Routes of no account still answer.
        EXPECT_EQ(sendSigned(pf::HttpMethod::Get, address, "/1.0/region", {}, nobody.pair).json["result"], 0);
    }
    // Nothing the refused requests sent reached an account, and the other log-in holds.
    EXPECT_EQ(tokenOf(address, zhang), "10001#demo-session");
    // The refused repair filings and community changes left 10001's lists as they were.
    EXPECT_EQ(ownLists(address, zhang), zhangLists);
    // Password 2 still works for 10001, which holds only if the refused password change set
    // nothing.
    EXPECT_EQ(logInTo(address, "13800138000", "2", zhang).json["result"], 0)
        << "the sample password rule still holds: the refused change set none";
    EXPECT_TRUE(program.running());
}

TEST(ServerAccountsTest, StateFileItCannotTrustIsRefusedAtStartAndLeftAlone)
{
    QTemporaryDir dir;
    // A state file of the server's own, with something in it.
    const QString good = dir.filePath("good.sqlite");
    {
        // The program is destroyed at the end of the scope, releasing the file before it is read.
        ServerProgram program;
        const QString address = program.start(kKeys + QStringList{"--state", good});
        ASSERT_FALSE(address.isEmpty());
        logInTo(address, "13800138000", "1");
        sendSigned(pf::HttpMethod::Post, address, "/1.0/repair",
                   {{"category_id", "11"}, {"content", "电梯异响"}});
    }
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();
    // The size must exceed three 4096-byte pages, so garbling after the first page and cutting the
    // file in half both leave real damage.
    ASSERT_GT(goodBytes.size(), 3 * 4096);

    // Bytes from offset 4096 onward are overwritten with random values, leaving a readable header
    // in front of corrupt pages.
    QByteArray garbled = goodBytes; // the first page, with the header and the schema, stays whole
    for (qsizetype i = 4096; i < garbled.size(); ++i)
        garbled[i] = char(QRandomGenerator::global()->bounded(256));
    // This makes 8192 random bytes with no header at all.
    QByteArray noise(8192, '\0');
    for (char &byte : noise)
        byte = char(QRandomGenerator::global()->bounded(256));

    const QString foreign = dir.filePath("foreign.sqlite");
    {
        // A valid SQLite file with a table of its own stands for a database the server did not
        // create.
        pf::SqliteDatabase db;
        ASSERT_TRUE(db.open(foreign));
        ASSERT_EQ(db.prepare("create table notes (id integer primary key, body text)").step(),
                  pf::SqliteStatement::Done);
        ASSERT_EQ(db.prepare("insert into notes (body) values ('买菜')").step(), pf::SqliteStatement::Done);
    }
    QFile foreignFile(foreign);
    ASSERT_TRUE(foreignFile.open(QIODevice::ReadOnly));
    const QByteArray foreignBytes = foreignFile.readAll();
    foreignFile.close();
    // A directory with a database-like name must also be refused at start.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.sqlite"));

    struct Case {
        const char *what;
        QString path;
        QByteArray bytes; // written to `path` first unless empty
    };
    // Cases with empty bytes use a path that already exists: the foreign database and the folder.
    const Case cases[] = {
        {"pages garbled behind an intact header", dir.filePath("garbled.sqlite"), garbled},
        {"a truncated file", dir.filePath("truncated.sqlite"), goodBytes.left(goodBytes.size() / 2)},
        {"another program's database", foreign, {}},
        {"a text file", dir.filePath("notes.txt"), QByteArray(4096, 'x')},
        {"random bytes", dir.filePath("noise.sqlite"), noise},
        {"a folder", dir.filePath("folder.sqlite"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.isEmpty()) {
            QFile out(c.path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        ServerProgram program;
        // An empty address means the program did not start. Its error output must name the path it
        // refused.
        EXPECT_EQ(program.start(kKeys + QStringList{"--state", c.path}), QString()) << "it must not start";
        EXPECT_TRUE(program.errors().contains(c.path)) << program.errors().toStdString();
    }
    ASSERT_TRUE(foreignFile.open(QIODevice::ReadOnly));
    // The foreign file must match its earlier bytes exactly, so refusing it wrote nothing into it.
    EXPECT_EQ(foreignFile.readAll(), foreignBytes) << "another program's file is not written into";
}

namespace {

// Names are taken as UTF-8 without escaping, values are percent-encoded, and '&' separates pairs.
// For example, {{"a","x y"},{"b","1"}} gives a=x%20y&b=1.
QByteArray encoded(const QList<QPair<QString, QString>> &form)
{
    QByteArray body;
    for (const auto &[name, value] : form)
        body += (body.isEmpty() ? "" : "&") + name.toUtf8() + '=' + QUrl::toPercentEncoding(value);
    return body;
}

QByteArray voteForm(const char *poll)
{
    // The poll id is spliced into the JSON text of params, and item_id holds a JSON array written
    // as a string.
    return encoded({{"module", "vote"},
                    {"func", "checked"},
                    {"params", QString(R"({"bid":"30001","vote_id":"%1","item_id":"[\"1\"]"})").arg(poll)}});
}

// The state documents of the file that mention `text`, read with a reader of its own.
int documentsMentioning(const QString &file, const QString &text)
{
    // A separate connection reads the file, so the count reflects what reached the file rather
    // than any in-server copy.
    pf::SqliteDatabase reader;
    EXPECT_TRUE(reader.open(file));
    // instr is greater than zero when the text occurs anywhere in a state row's document.
    pf::SqliteStatement select = reader.prepare("select count(*) from state where instr(document, ?) > 0");
    EXPECT_TRUE(select.bindText(1, text));
    EXPECT_EQ(select.step(), pf::SqliteStatement::Row);
    // The count is read through the text column and converted to an integer.
    return select.textColumn(0).toInt();
}

} // namespace

TEST(ServerAccountsTest, ChangeThatCannotBeKeptIsAFailedRequestThatChangesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("state.sqlite");
    const QStringList arguments = kKeys + QStringList{"--state", file};
    ServerProgram program;
    QString address = program.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    ASSERT_EQ(logInTo(address, "13800138000", "1").json["id"].toString(), "10001");
    // The page before the lock is the baseline for checking that the failed filing left no trace.
    const QStringList repairsBefore = repairIds(address);

    // Another program holds the file locked: nothing can be written to it. Each kind of state is tried:
    // an account's own lists, the accounts, and the state all accounts share.
    pf::SqliteDatabase holder;
    ASSERT_TRUE(holder.open(file));
    // begin exclusive holds the lock on the file, so the server's writes fail while it lasts.
    ASSERT_EQ(holder.prepare("begin exclusive").step(), pf::SqliteStatement::Done);
    // There is one change for each kind of state: an account's list, the accounts, and a vote
    // shared by all accounts.
    const QPair<QString, QByteArray> changes[] = {
        {"/1.0/repair", encoded({{"category_id", "11"}, {"content", "电梯异响"}})},
        {"/1.0/customerNew",
         encoded({{"mobile", "13700000002"}, {"username", "13700000002"}, {"password", "pw-1"}})},
        {"/1.0/parvel/businessagentRequest", voteForm("4001")},
    };
    for (const auto &[path, form] : changes) {
        SCOPED_TRACE(path.toStdString());
        const servertest::Reply refused = rawPost(address, path, form);
        // A storage failure is HTTP 500, unlike the 200 of a refused log-in. Its reason carries a
        // fixed prefix and SQLite's own message.
        EXPECT_EQ(refused.status, 500);
        EXPECT_TRUE(refused.json["reason"].toString().startsWith("服务器无法保存数据："));
        EXPECT_TRUE(refused.json["reason"].toString().contains("database is locked"))
            << refused.text().toStdString();
    }
    // The log line can appear after the answer, so it is polled for instead of checked once.
    EXPECT_TRUE(testsupport::waitFor([&] { return program.errors().contains("cannot keep the state"); }))
        << "the failure is logged too";
    // Rolling back releases the lock, so the retries below can write.
    ASSERT_EQ(holder.prepare("rollback").step(), pf::SqliteStatement::Done);

    // A resident told it failed who tries again gets it once.
    EXPECT_EQ(repairIds(address), repairsBefore);
    const servertest::Reply kept = sendSigned(pf::HttpMethod::Post, address, "/1.0/repair",
                                              {{"category_id", "11"}, {"content", "又响了"}});
    const QString keptId = kept.json["id"].toString();
    ASSERT_FALSE(keptId.isEmpty());
    // The new id comes first, then the earlier ids, cut to the earlier count. With ten ids before,
    // this is the new id followed by the first nine.
    const QStringList afterKept =
        (QStringList{keptId} + repairsBefore).mid(0, repairsBefore.size()); // a page
    EXPECT_EQ(repairIds(address), afterKept);
    // Registering the same number now succeeds, which shows the failed registration left no
    // account behind.
    EXPECT_EQ(rawPost(address, "/1.0/customerNew", changes[1].second).json["ok"].toInt(), 1);
    // The vote is accepted at the first try after the lock, so the failed one did not count.
    EXPECT_EQ(rawPost(address, "/1.0/parvel/businessagentRequest", voteForm("4001")).json["result"].toInt(-1),
              0);
    // The retry used different content, so any state document still mentioning the first content
    // could only come from the failed filing.
    EXPECT_EQ(documentsMentioning(file, "电梯异响"), 0);

    program.stop();
    // A fresh program on the same file shows which of the changes were written.
    ServerProgram again;
    address = again.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    EXPECT_EQ(repairIds(address), afterKept);
    // The same vote is now refused with result 1, which shows the vote cast after the lock was
    // kept in the file exactly once.
    EXPECT_EQ(rawPost(address, "/1.0/parvel/businessagentRequest", voteForm("4001")).json["result"].toInt(),
              1)
        << "the vote cast after the lock is kept, once";
    EXPECT_TRUE(again.running());
}
