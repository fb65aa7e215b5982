// The real halvio-server program on a state file a part of which does not read whole: a state row that is
// no UTF-8, no JSON object, or JSON its kind does not read whole (a value of another type than its kind
// keeps there, at the top or deep in an entry or a map's entry, in every kind: a number where a text is, a
// text where a number is, a text in place of a repair's photo list; a list missing; a repairs row without
// the count its kept repairs have reached), the default account's, another account's or the server's
// own; a picture that is no whole JPEG or whose bytes are not the ones its address names, an avatar kept
// inline in the accounts' row as earlier versions kept it included; a picture a record names that the
// file does not hold; a file of a later form than this server's. The program does not start, says which
// file, which part and what in it does not read on its error output, and leaves the file as it was, byte
// for byte: the sample never takes a damaged row's place, no row is written over with what its kind made
// of it, and no damaged picture is served.
#include "platform/foundation/SqliteDatabase.h"
#include "server/AccountBook.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <optional>
#include <tuple>

namespace {

using servertest::bytesOf;
using servertest::get;
using servertest::onStateFile;

using servertest::logInTo;
using servertest::sendSigned;

// The first text the query `sql` answers in the file `path`, read with a reader of its own.
QString firstText(const QString &path, const QString &sql)
{
    pf::SqliteDatabase reader;
    EXPECT_TRUE(reader.open(path));
    pf::SqliteStatement select = reader.prepare(sql);
    EXPECT_EQ(select.step(), pf::SqliteStatement::Row) << sql.toStdString();
    return select.textColumn(0);
}

// Whether the list `list` of `reply` holds an entry whose `key` is `value`.
bool lists(const QJsonObject &reply, const char *list, const char *key, const QString &value)
{
    const QJsonArray rows = reply.value(list).toArray();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&](const QJsonValue &row) { return row.toObject().value(key).toString() == value; });
}

// Where `value` first holds a value of the type `type` (in key order, depth first): the path as SQLite's
// JSON functions take it ("$.\"a\"[0]") and as the refusal names it ("a/0"); nothing where it holds none.
std::optional<std::pair<QString, QString>> firstOfType(const QJsonValue &value, QJsonValue::Type type,
                                                       const QString &json = "$", const QString &named = {})
{
    const auto joined = [&named](const QString &key) { return named.isEmpty() ? key : named + "/" + key; };
    if (value.type() == type)
        return std::pair{json, named};
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (auto found = firstOfType(it.value(), type, json + ".\"" + it.key() + "\"", joined(it.key())))
                return found;
        }
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (auto found =
                    firstOfType(array.at(i), type, json + QString("[%1]").arg(i), joined(QString::number(i))))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

TEST(DamagedStateFileTest, APartThatDoesNotReadWholeStopsTheStartAndTheFileIsLeftAsItWas)
{
    QTemporaryDir dir;
    // A file of the server's own with a repair filed with a photo and an avatar, and the rows of a second
    // account that logged in.
    const QString good = dir.filePath("good.sqlite");
    const QString other = "13900139000";
    {
        ServerProgram program;
        const QString address = program.start(onStateFile(good));
        ASSERT_FALSE(address.isEmpty());
        logInTo(address, "13800138000", "1");
        const QString photo =
            servertest::uploadPicture(address, "/1.0/photo", servertest::jpegPicture()).json["id"].toString();
        ASSERT_FALSE(photo.isEmpty());
        ASSERT_FALSE(sendSigned(pf::HttpMethod::Post, address, "/1.0/repair",
                                {{"category_id", "11"}, {"content", "电梯异响"}, {"picture_id", photo}})
                         .json["id"]
                         .toString()
                         .isEmpty());
        ASSERT_EQ(servertest::uploadPicture(address, "/1.0/customer/portrait", servertest::jpegPicture())
                      .json["result"]
                      .toInt(-1),
                  0);
        ASSERT_EQ(logInTo(address, other, "1", servertest::exchangedPair(address)).status, 200);
    }
    const QString photoPath = firstText(good, "select path from pictures where path like '/photos/%'");
    const QString avatarPath = firstText(good, "select path from pictures where path like '/portraits/%'");
    ASSERT_FALSE(photoPath.isEmpty());
    ASSERT_FALSE(avatarPath.isEmpty());
    const QString png = QString::fromLatin1(servertest::plainPicture(QSize(64, 48), "PNG").toBase64());
    const QString otherJpeg = QString::fromLatin1(servertest::jpegPicture(QSize(32, 32)).toBase64());
    // The avatar's bytes kept inline in its account's entry, as earlier versions kept them: `base64`.
    const auto inlineAvatar = [](const QString &base64) {
        return QString(
                   "update state set document = json_set(document, '$.accounts.13800138000.portrait.jpeg', "
                   "'%1') where kind = 'accounts'")
            .arg(base64);
    };

    struct Case {
        const char *name;
        QString change; // SQL run on a copy of the good file
        QString named;  // the part the error output names
        QString what;   // and what in it does not read
    };
    const Case cases[] = {
        {"a garbled state row", "update state set document = '{\"broken' where kind = 'repairs'", "repairs",
         "does not read"},
        {"a state row of no object", "update state set document = '[1, 2]' where kind = 'accounts'",
         "accounts", "not a JSON object"},
        {"a photo cut short",
         QString("update pictures set jpeg = substr(jpeg, 1, length(jpeg) / 2) where path = '%1'")
             .arg(photoPath),
         photoPath, "does not read whole"},
        {"an emptied avatar", QString("update pictures set jpeg = '' where path = '%1'").arg(avatarPath),
         avatarPath, "does not read whole"},
        {"a photo of other bytes",
         QString("update pictures set jpeg = '%1' where path = '%2'").arg(png, photoPath), photoPath,
         "does not read whole"},
        {"a photo row gone", QString("delete from pictures where path = '%1'").arg(photoPath), photoPath,
         "does not hold"},
        {"no table of pictures", "drop table pictures", "pictures", "no table pictures"},
        {"a list of another type",
         "update state set document = json_set(document, '$.repairs', 'gone') where kind = 'repairs'",
         "repairs", "at repairs it holds \"gone\""},
        {"a list missing",
         "update state set document = json_remove(document, '$.transactions') where kind = 'merchants'",
         "merchants", "at transactions it holds nothing"},
        {"another account's row of another type",
         QString("update state set document = json_set(document, '$.cards', json('[1]')) "
                 "where kind = 'merchants@%1'")
             .arg(other),
         "merchants@" + other, "at cards it holds [1]"},
        {"a log-in of no account",
         "update state set document = json_set(document, '$.sessions.k', 'nobody') where kind = 'accounts'",
         "accounts", "at sessions/k"},
        {"the pages' port as text",
         "update state set document = json_set(document, '$.port', 'eighty') where kind = 'pages'", "pages",
         "at port"},
        {"bytes that are no UTF-8",
         "update state set document = cast(replace(cast(document as blob), cast('\"cid\"' as blob), "
         "x'22e96964' || cast('\"' as blob)) as text) where kind = 'merchants'",
         "merchants", "UTF-8"},
        {"a photo of another whole JPEG",
         QString("update pictures set jpeg = '%1' where path = '%2'").arg(otherJpeg, photoPath), photoPath,
         "not the ones its address names"},
        {"a text where a list is, in an entry",
         "update state set document = json_set(document, '$.orders[0].bills', 'none') where kind = 'orders'",
         "orders", "at orders/0/bills it holds \"none\""},
        {"an object where a text is, in an entry its kind keeps as it is",
         "update state set document = json_set(document, '$.repairs[0].content', json('{\"a\":1}')) "
         "where kind = 'repairs'",
         "repairs", "at repairs/0/content it holds {\"a\":1} where a text belongs"},
        {"a list where a text is, deep in an entry",
         "update state set document = json_set(document, '$.orders[1].record.meter', json('[]')) "
         "where kind = 'orders'",
         "orders", "at orders/1/record/meter it holds []"},
        {"an inline avatar of PNG bytes", inlineAvatar(png), "accounts", "whose bytes do not read whole"},
        {"an inline avatar of text", inlineAvatar(QString::fromLatin1(QByteArray("no picture").toBase64())),
         "accounts", "whose bytes do not read whole"},
        {"an inline avatar of no Base64", inlineAvatar("*no Base64*"), "accounts", "not Base64"},
        {"an inline avatar of another whole JPEG", inlineAvatar(otherJpeg), "accounts",
         "whose bytes are not the ones its address names"},
        {"a number where a text is, in an address",
         "update state set document = json_set(document, '$.residents.13800138000.addresses[0].room', 1201) "
         "where kind = 'propertyfee'",
         "propertyfee", "at residents/13800138000/addresses/0/room it holds 1201 where a text belongs"},
        {"a text where a number is",
         "update state set document = json_set(document, '$.nextId', '2') "
         "where kind = 'door'",
         "door", "at nextId it holds \"2\" where a number belongs"},
        {"a text in place of a repair's photo list",
         "update state set document = json_set(document, '$.photos.joined.\"' || "
         "(select key from json_each(state.document, '$.photos.joined') limit 1) || '\"', 'none') "
         "where kind = 'repairs'",
         "repairs", "it holds \"none\", read as nothing"},
        {"a repairs row without its count, which its kept repair's id has reached",
         "update state set document = json_remove(document, '$.nextOrder') where kind = 'repairs'", "repairs",
         "at nextOrder it holds nothing"},
        {"a file of a later form", "pragma user_version = 1000", "form 1000", "a later server wrote"},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("damaged-%1.sqlite").arg(++number));
        ASSERT_TRUE(QFile::copy(good, path));
        {
            pf::SqliteDatabase db;
            ASSERT_TRUE(db.open(path));
            ASSERT_EQ(db.prepare(c.change).step(), pf::SqliteStatement::Done);
        }
        const QByteArray damaged = bytesOf(path);
        ServerProgram program;
        EXPECT_EQ(program.start(onStateFile(path)), QString()) << "it must not start";
        EXPECT_EQ(program.exitCode(), 1);
        const QString errors = program.errors();
        EXPECT_TRUE(errors.contains(path)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.named)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.what)) << errors.toStdString();
        EXPECT_EQ(bytesOf(path), damaged) << "the file is left as it was";
    }

    // The file whole starts and serves its photo.
    ServerProgram program;
    const QString address = program.start(onStateFile(good));
    ASSERT_FALSE(address.isEmpty()) << program.errors().toStdString();
    const servertest::Reply photo = servertest::exchange("GET", address + photoPath);
    EXPECT_EQ(photo.status, 200);
    EXPECT_TRUE(photo.body.startsWith("\xff\xd8")) << "a JPEG";
}

// Most kinds keep what they do not read of a record as it is: in every row of a file an earlier version
// wrote (4dd379d.sqlite: both residents' rows), once today's server has converted it, the first text the
// row holds made a number, and the first number a text, are each refused.
TEST(DamagedStateFileTest, AValueOfAnotherTypeIsRefusedInEveryKindsRow)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.sqlite");
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(HALVIO_EARLIER_STATES)).filePath("4dd379d.sqlite"), good));
    ASSERT_TRUE(QFile::setPermissions(good, QFile::ReadOwner | QFile::WriteOwner));
    {
        ServerProgram program;
        ASSERT_FALSE(program.start(onStateFile(good)).isEmpty()) << program.errors().toStdString();
    }
    int number = 0;
    QStringList rows;
    {
        pf::SqliteDatabase reader;
        ASSERT_TRUE(reader.open(good));
        pf::SqliteStatement select = reader.prepare("select kind from state order by kind");
        while (select.step() == pf::SqliteStatement::Row)
            rows << select.textColumn(0);
    }
    ASSERT_GT(rows.size(), 20);
    for (const QString &row : std::as_const(rows)) {
        const QJsonObject document =
            QJsonDocument::fromJson(
                firstText(good, QString("select document from state where kind = '%1'").arg(row)).toUtf8())
                .object();
        for (const auto &[type, other, belongs] :
             {std::tuple{QJsonValue::String, QString("1201"), "a text"},
              std::tuple{QJsonValue::Double, QString("'2'"), "a number"}}) {
            const auto found = firstOfType(document, type);
            if (!found)
                continue;
            SCOPED_TRACE(QString(row + " at " + found->second + " changed to " + other).toStdString());
            const QString path = dir.filePath(QString("damaged-%1.sqlite").arg(++number));
            ASSERT_TRUE(QFile::copy(good, path));
            {
                pf::SqliteDatabase db;
                ASSERT_TRUE(db.open(path));
                ASSERT_EQ(db.prepare(QString("update state set document = json_set(document, '%1', %2) "
                                             "where kind = '%3'")
                                         .arg(QString(found->first).replace("'", "''"), other, row))
                              .step(),
                          pf::SqliteStatement::Done);
            }
            const QByteArray damaged = bytesOf(path);
            ServerProgram program;
            EXPECT_EQ(program.start(onStateFile(path)), QString()) << "it must not start";
            const QString errors = program.errors();
            EXPECT_TRUE(errors.contains(
                QString("its state row %1 does not read whole (at %2 it holds ").arg(row, found->second)))
                << errors.toStdString();
            EXPECT_TRUE(errors.contains(QString("where %1 belongs").arg(belongs)) ||
                        errors.contains(", read as "))
                << errors.toStdString();
            EXPECT_EQ(bytesOf(path), damaged) << "the file is left as it was";
        }
    }
}

TEST(DamagedStateFileTest, RowsInTheFormsEarlierRunsKeptStillStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("earlier.sqlite");
    {
        ServerProgram program;
        ASSERT_FALSE(program.start(onStateFile(path)).isEmpty()) << program.errors().toStdString();
    }
    // What earlier runs left out or kept otherwise, each read into today's form, in a file of no form
    // number, as the servers before the forms were numbered wrote them.
    const QStringList changes = {
        "pragma user_version = 0",
        "update state set document = json_remove(document, '$.counters') where kind = 'messages'",
        "update state set document = json_set(json_remove(document, '$.polls'), '$.voted', "
        "json('[\"13800138000 4001\"]')) where kind = 'polls'",
        "update state set document = json_remove(document, '$.balances', '$.payLogs', '$.payLogDetails') "
        "where kind = 'propertyfee'",
        "update state set document = json_remove(document, '$.receiptToken') where kind = 'merchants'",
        "update state set document = json_remove(document, '$.partner') where kind = 'repairs'",
    };
    {
        pf::SqliteDatabase db;
        ASSERT_TRUE(db.open(path));
        for (const QString &change : changes)
            ASSERT_EQ(db.prepare(change).step(), pf::SqliteStatement::Done) << change.toStdString();
    }
    ServerProgram program;
    EXPECT_FALSE(program.start(onStateFile(path)).isEmpty()) << program.errors().toStdString();
}

// The state files the server wrote as it was at earlier commits (earlier-states/README.md says which and
// how): 张三 logged in on the built-in pair, filed a repair with a photo, paid a top-up and a property-fee
// order, uploaded an avatar, paid a fee-offset deposit and joined a member card; 李四 logged in on a pair
// of his own and ordered a top-up. Each starts today with every record it holds, and what the server
// writes of it then starts again.
TEST(DamagedStateFileTest, FilesEarlierVersionsWroteStartWithEveryRecordTheyHold)
{
    struct Fixture {
        const char *file;
        // Whether that version kept 张三's log-in bound to its key (the oldest let every request act for
        // the account logged in last, which today's form has no place for: he logs in again) and his avatar
        // (the oldest answered the upload with a sample picture), the fee-offset deposit and the member card
        // joined (the oldest kept neither).
        bool logInKept;
        bool avatarKept;
        bool depositAndCardKept;
    };
    const Fixture fixtures[] = {
        {"910dace.sqlite", false, false, false},
        {"a3aa26d.sqlite", true, true, true},
        {"2ec20d8.sqlite", true, true, true},
        {"4dd379d.sqlite", true, true, true},
    };
    const QDir folder(QStringLiteral(HALVIO_EARLIER_STATES));
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.file);
        QTemporaryDir dir;
        const QString path = dir.filePath("state.sqlite");
        ASSERT_TRUE(QFile::copy(folder.filePath(fixture.file), path));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QStringList pictures;
        {
            pf::SqliteDatabase reader;
            ASSERT_TRUE(reader.open(path));
            pf::SqliteStatement select = reader.prepare("select path from pictures where exists (select 1 "
                                                        "from sqlite_master where name = 'pictures')");
            while (select.isValid() && select.step() == pf::SqliteStatement::Row)
                pictures << select.textColumn(0);
        }
        ServerProgram program;
        const QString address = program.start(onStateFile(path));
        ASSERT_FALSE(address.isEmpty()) << program.errors().toStdString();
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "as it was written" : "as today's server wrote it since");
            if (!fixture.logInKept && run == 0) {
                EXPECT_EQ(get(address, "/1.0/customer")[server::AccountBook::kLogInNeeded].toInt(), 1);
                ASSERT_EQ(logInTo(address, "13800138000", "1").json["result"].toInt(-1), 0);
            }
            const QJsonObject zhang = get(address, "/1.0/customer");
            EXPECT_EQ(zhang["id"].toString(), "10001");
            if (fixture.avatarKept) {
                const servertest::Reply avatar = servertest::exchange("GET", zhang["portraitUrl"].toString());
                EXPECT_EQ(avatar.status, 200) << zhang["portraitUrl"].toString().toStdString();
                EXPECT_TRUE(avatar.body.startsWith("\xff\xd8")) << "a JPEG";
            }
            for (const QString &picture : std::as_const(pictures))
                EXPECT_EQ(servertest::exchange("GET", address + picture).status, 200)
                    << picture.toStdString();
            EXPECT_TRUE(
                lists(get(address, "/1.0/repair?page=1&pagesize=50"), "repairs", "content", "电梯异响"));
            EXPECT_TRUE(lists(get(address, "/1.0/rechargeRecord?page=1&pagesize=50"), "records", "sn",
                              "CZ202612150001"));
            EXPECT_TRUE(lists(get(address, "/1.0/contribution?page=1&pagesize=50"), "contributions", "sn",
                              "WY202612150002"));
            if (fixture.depositAndCardKept) {
                EXPECT_TRUE(lists(
                    get(address, "/1.0/activity/activityOrderList?model=PropertyActivity&page=1&pagesize=50"),
                    "activityList", "orderSn", "PA202612155001"));
                const QJsonObject cards =
                    sendSigned(pf::HttpMethod::Post, address, "/1.0/parvel/membercardCardlist").json;
                EXPECT_TRUE(lists(cards, "CardList", "bid", "31001"))
                    << QJsonDocument(cards).toJson().toStdString();
            }
            // 李四's own top-up, once he logs in again.
            const servertest::Pair li = servertest::exchangedPair(address);
            ASSERT_EQ(logInTo(address, "13900139000", "1", li).json["result"].toInt(-1), 0);
            EXPECT_TRUE(lists(get(address, "/1.0/rechargeRecord?page=1&pagesize=50", li), "records", "sn",
                              "CZ202612150001"));
            if (run == 0) {
                ASSERT_FALSE(program.startOver().isEmpty()) << program.errors().toStdString();
            }
        }
    }
}
