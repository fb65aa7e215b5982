// The state files the server wrote as it was at each commit where a kind's saved form changed, made by
// tools/earlier-states.py (earlier-states/README.md tells how): today's real halvio-server starts on a copy
// of each, and every account the file holds finds each of its records as the app asks for it, as
// earlier-states/holds.json lists them (what the commit's own server answered from the file): addresses,
// cars, repairs and complaints with their photos, orders with their statuses, red packets, the avatar,
// member cards and their spends, bookings and the messages read; again once today's server has written the
// file and started over.
#include "platform/foundation/SqliteDatabase.h"
#include "server/StateForms.h"
#include "tests/server/EarlierStateFiles.h"
#include "tests/server/ServerClient.h"
#include "tests/support/PortClaim.h"
#include "tests/support/ServerProgram.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <ostream>

namespace {

// A file and what it holds: each account's number, with its password, whether it signs with a pair of
// its own from the key exchange, and its checks.
struct EarlierState {
    QString commit;
    QJsonObject accounts;
};

void PrintTo(const EarlierState &state, std::ostream *out)
{
    *out << state.commit.toStdString();
}

// The files holds.json lists, with what each holds; none when it does not read as a JSON object (which
// `ListNamesFilesThatAreThere` fails on, as the parameterised test would then run no case).
std::vector<EarlierState> earlierStates()
{
    QFile file(QDir(QStringLiteral(HALVIO_EARLIER_STATES)).filePath(QStringLiteral("holds.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject holds = QJsonDocument::fromJson(file.readAll()).object();
    std::vector<EarlierState> states;
    for (auto it = holds.constBegin(); it != holds.constEnd(); ++it)
        states.push_back({it.key(), it.value().toObject().value(QStringLiteral("accounts")).toObject()});
    return states;
}

// The value at `path` (keys and list indexes joined by "/") of `value`.
QJsonValue at(QJsonValue value, const QString &path)
{
    for (const QString &step : path.split('/', Qt::SkipEmptyParts)) {
        bool index = false;
        const int i = step.toInt(&index);
        value = index && value.isArray() ? value.toArray().at(i) : value.toObject().value(step);
    }
    return value;
}

// `value` as the checks name it: a text as it is, a number in figures (two decimals at most).
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == std::floor(number))
            return QString::number(qint64(number));
        QString figures = QString::number(number, 'f', 2);
        while (figures.endsWith('0'))
            figures.chop(1);
        return figures;
    }
    return {};
}

QString compact(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray()
                                 ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// What the program at `address` answers `check`'s request, signed with `pair`, as the app sends it.
QJsonValue answer(const QString &address, const servertest::Pair &pair, const QJsonObject &check)
{
    QByteArray method = check.value("method").toString().toLatin1();
    QString path = check.value("path").toString();
    const QJsonObject form = check.value("form").toObject();
    pf::HttpParams params;
    if (method == "ENVELOPE") {
        method = "POST";
        path = QStringLiteral("/1.0/parvel/businessagentRequest");
        params = {
            {"module", form.value("module").toString()},
            {"func", form.value("func").toString()},
            {"params", QString::fromUtf8(
                           QJsonDocument(form.value("params").toObject()).toJson(QJsonDocument::Compact))}};
    } else {
        for (auto it = form.constBegin(); it != form.constEnd(); ++it)
            params.append({it.key(), it.value().toString()});
    }
    const bool get = method == "GET";
    const servertest::Reply reply =
        servertest::exchange(method, address + servertest::signedPath(path, pair.key, pair.secret),
                             get ? QByteArray() : "application/x-www-form-urlencoded",
                             get ? QByteArray() : servertest::encoded(params));
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// Why `check` does not hold for the account `pair` signs for at the program at `address`; empty when it
// does. A check names a list (`rows`) that holds a row whose `key` is `value` (or none, when `absent`),
// the addresses at `key` that serve at least `pictures` JPEG pictures, or the `value` at `key` (as a
// sum of money, when `number`).
QString failure(const QString &address, const servertest::Pair &pair, const QJsonObject &check)
{
    const QJsonValue answered = answer(address, pair, check);
    const QString key = check.value("key").toString();
    const QString value = check.value("value").toString();
    if (check.contains("rows")) {
        const QJsonArray rows = at(answered, check.value("rows").toString()).toArray();
        const bool listed = std::any_of(rows.cbegin(), rows.cend(),
                                        [&](const QJsonValue &row) { return text(at(row, key)) == value; });
        if (listed == check.value("absent").toBool())
            return (listed ? "still lists " : "does not list ") + value + " in " + compact(answered);
        return {};
    }
    if (check.contains("pictures")) {
        const QJsonValue addresses = at(answered, key);
        const QJsonArray urls = addresses.isArray() ? addresses.toArray() : QJsonArray{addresses};
        int served = 0;
        for (const QJsonValue &url : urls) {
            const QString picture = url.isObject() ? text(url["fullUrl"]) : text(url);
            served += !picture.isEmpty() &&
                      servertest::exchange("GET", address + QUrl(picture).path()).body.startsWith("\xff\xd8");
        }
        if (served < check.value("pictures").toInt())
            return QStringLiteral("serves %1 of the pictures in %2").arg(served).arg(compact(answered));
        return {};
    }
    const QString shown = text(at(answered, key));
    const bool same =
        check.value("number").toBool()
            ? !shown.isEmpty() && qRound64(shown.toDouble() * 100) == qRound64(value.toDouble() * 100)
            : shown == value;
    return same ? QString() : "answers " + shown + " for " + value + " in " + compact(answered);
}

class EarlierStatesTest : public testing::TestWithParam<EarlierState> {};

TEST_P(EarlierStatesTest, StartsTodayWithEveryRecordOfEveryAccount)
{
    const EarlierState &state = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("state.sqlite");
    ASSERT_TRUE(servertest::copyEarlierState(state.commit + ".sqlite", path));
    ServerProgram program;
    const QString address = program.start({"--key", servertest::kKey, "--secret", servertest::kSecret,
                                           "--state", path, "--keys", dir.filePath("keys.json")});
    ASSERT_FALSE(address.isEmpty()) << program.errors().toStdString();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as it was written" : "as today's server wrote it since");
        for (auto account = state.accounts.constBegin(); account != state.accounts.constEnd(); ++account) {
            SCOPED_TRACE(account.key().toStdString());
            const QJsonObject held = account.value().toObject();
            const servertest::Pair pair =
                held.value("ownPair").toBool() ? servertest::exchangedPair(address) : servertest::Pair{};
            const servertest::Reply logIn =
                servertest::logInTo(address, account.key(), held.value("password").toString(), pair);
            EXPECT_EQ(logIn.json.value("result").toInt(-1), 0) << logIn.text().toStdString();
            if (logIn.json.value("result").toInt(-1) != 0)
                continue;
            for (const QJsonValue &check : held.value("checks").toArray()) {
                const QString why = failure(address, pair, check.toObject());
                EXPECT_TRUE(why.isEmpty())
                    << check["what"].toString().toStdString() << ": " << why.toStdString();
            }
        }
        if (run == 0) {
            ASSERT_EQ(program.startOver(), address) << program.errors().toStdString();
        }
    }
}

TEST(EarlierStatesListTest, ListNamesFilesThatAreThere)
{
    const std::vector<EarlierState> states = earlierStates();
    ASSERT_FALSE(states.empty()) << "holds.json lists no file, or does not read";
    for (const EarlierState &state : states) {
        SCOPED_TRACE(state.commit.toStdString());
        EXPECT_TRUE(QFile::exists(servertest::earlierStateFile(state.commit + ".sqlite")));
        EXPECT_FALSE(state.accounts.isEmpty()) << "it holds no account";
    }
}

// Every change of what a kind saves has a form number of its own, and each form a file its server wrote:
// today's server starts on the newest form's file and writes nothing to it, byte for byte. A kind that
// saves a field more (or less, or of another type) than its form's file holds writes it at this start,
// which is what a new form number and an empty step are for.
TEST(EarlierStatesListTest, TodaysFormHasAFileThatAStartLeavesAsItWas)
{
    QString newest;
    for (const EarlierState &state : earlierStates()) {
        if (servertest::formOf(servertest::earlierStateFile(state.commit + ".sqlite")) ==
            server::StateForms::current())
            newest = state.commit;
    }
    ASSERT_FALSE(newest.isEmpty()) << "no file of form " << server::StateForms::current()
                                   << " in earlier-states: tools/earlier-states.py makes it";
    QTemporaryDir dir;
    const QString path = dir.filePath("state.sqlite");
    ASSERT_TRUE(servertest::copyEarlierState(newest + ".sqlite", path));
    // The pages' port the file keeps is one claimed for this test, so that the start finds it free (one
    // taken is replaced, and the file written, as it should be).
    PortClaim pagesPort;
    {
        pf::SqliteDatabase db;
        ASSERT_TRUE(db.open(path));
        ASSERT_EQ(db.prepare(QStringLiteral("update state set document = json_set(document, '$.port', %1) "
                                            "where kind = 'pages'")
                                 .arg(pagesPort.port()))
                      .step(),
                  pf::SqliteStatement::Done);
    }
    const QByteArray before = servertest::bytesOf(path);
    ServerProgram program;
    ASSERT_FALSE(
        program.start(servertest::onStateFile(path) + QStringList{"--keys", dir.filePath("keys.json")})
            .isEmpty())
        << program.errors().toStdString();
    program.stop();
    EXPECT_EQ(servertest::formOf(path), server::StateForms::current());
    EXPECT_TRUE(servertest::bytesOf(path) == before)
        << "today's server wrote to a file of today's form at its start: a kind's saved form changed "
           "without a new form number (a step in server/StateForms.cpp and its file from "
           "tools/earlier-states.py)";
}

INSTANTIATE_TEST_SUITE_P(Files, EarlierStatesTest, testing::ValuesIn(earlierStates()),
                         [](const testing::TestParamInfo<EarlierState> &info) {
                             return "WrittenAt_" + info.param.commit.toStdString();
                         });

} // namespace
