// The real halvio-server program on state files of earlier forms: each starts with every record of every
// account in today's form, its bytes kept beside it before it is converted, once. The first forms kept a
// resident's own records under his number inside rows every resident shared, and the orders of all in
// one list: 李四 sees his address, his car, his orders with their statuses, his red-packet balance and
// his spent packet. Red packets of orders that failed before failures gave them back come back at the
// conversion, once over restarts. A fee-offset row of the forms that kept a count of its orders starts,
// and the next order is numbered after the kept ones. A converted file, like any file of today's form,
// is not written by a start that answers no request.
#include "platform/foundation/SqliteDatabase.h"
#include "tests/server/EarlierStateFiles.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace stateform {

using servertest::bytesOf;
using servertest::get;
using servertest::onStateFile;

using servertest::logInTo;
using servertest::sendSigned;

// The reply to `path`, an object or a list.
QJsonValue listed(const QString &address, const QString &path, const servertest::Pair &pair = {})
{
    const QJsonDocument reply =
        QJsonDocument::fromJson(sendSigned(pf::HttpMethod::Get, address, path, {}, pair).body);
    return reply.isArray() ? QJsonValue(reply.array()) : QJsonValue(reply.object());
}

// Whether an object anywhere in `value` holds `value` under `key`.
bool holds(const QJsonValue &value, const QString &key, const QString &wanted)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.value(key).toString() == wanted)
            return true;
        return std::any_of(object.begin(), object.end(),
                           [&](const QJsonValue &inner) { return holds(inner, key, wanted); });
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(),
                           [&](const QJsonValue &inner) { return holds(inner, key, wanted); });
    }
    return false;
}

QString statusOf(const QString &address, const QString &sn, const servertest::Pair &pair = {})
{
    return get(address, "/1.0/orderStatus?sn=" + sn, pair)
        .value("info")
        .toArray()
        .first()
        .toObject()
        .value("status")
        .toString();
}

// A copy of the fixture `name` of earlier-states in `dir`, as its server left it.
QString copyOf(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath("state.sqlite");
    EXPECT_TRUE(servertest::copyEarlierState(name, path));
    return path;
}

// Stops `program` and starts it again, with no request between: the file is left as it was.
void expectAStartWritesNothing(ServerProgram &program, const QString &path)
{
    program.stop();
    const QByteArray before = bytesOf(path);
    ASSERT_FALSE(program.startOver().isEmpty()) << program.errors().toStdString();
    program.stop();
    EXPECT_EQ(bytesOf(path), before) << "a start that answers no request writes nothing";
}

// 502819f and 540ffd8 (earlier-states/README.md): 张三 and 李四 (each on a pair of his own) kept
// addresses, cars and top-ups, one of each failing, in the shared rows. 张三's failed top-up took 5.00 of
// red packets; 李四 paid a top-up with 5.00 of red packets (the second form lists it among his spent ones).
TEST(StateFormTest, TheFirstFormsShowEachResidentHisOwnRecordsAndGiveFailedOrdersPacketsBackOnce)
{
    struct Fixture {
        const char *file;
        const char *zhangBalance; // 5.00 more than the file holds: the failed top-up's packets
        bool spentListed;         // whether the form kept the lists of red packets
    };
    const Fixture fixtures[] = {{"502819f.sqlite", "164.00", false}, {"540ffd8.sqlite", "184.00", true}};
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.file);
        QTemporaryDir dir;
        const QString path = copyOf(dir, fixture.file);
        const QByteArray written = bytesOf(path);
        ServerProgram program;
        const QString address = program.start(onStateFile(path));
        ASSERT_FALSE(address.isEmpty()) << program.errors().toStdString();
        const QString kept = path + ".form-0";
        EXPECT_EQ(bytesOf(kept), written) << "the file as its server wrote it is kept beside it";
        EXPECT_EQ(program.errors().count(kept), 1) << program.errors().toStdString();
        EXPECT_GT(servertest::formOf(path), 0);

        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "converted" : "after a restart");
            const servertest::Pair li = servertest::exchangedPair(address);
            ASSERT_EQ(logInTo(address, "13900139000", "1", li).json["result"].toInt(-1), 0);
            EXPECT_TRUE(holds(get(address, "/1.0/propertyAddress?page=1&pagesize=50", li), "room", "808"));
            EXPECT_TRUE(holds(listed(address, "/1.0/parkingAddress?page=1&pagesize=50", li), "car_number",
                              "粤B54321"));
            const QJsonObject liTopUps = get(address, "/1.0/rechargeRecord?page=1&pagesize=50", li);
            EXPECT_TRUE(holds(liTopUps, "sn", "CZ202612160005"));
            EXPECT_TRUE(holds(liTopUps, "sn", "CZ202612160006"));
            EXPECT_FALSE(holds(liTopUps, "sn", "CZ202612160001")) << "张三's top-up is his own";
            EXPECT_EQ(statusOf(address, "CZ202612160005", li), "1");
            EXPECT_EQ(statusOf(address, "CZ202612160006", li), "96");
            EXPECT_EQ(get(address, "/1.0/customerBalance", li).value("balance").toString(), "45.00");
            if (fixture.spentListed) {
                EXPECT_TRUE(holds(get(address, "/1.0/redPacketExpend?page=1&pagesize=50", li), "sn",
                                  "CZ202612160005"));
            }

            // The first forms kept no log-in bound to a key: 张三 logs in again.
            ASSERT_EQ(logInTo(address, "13800138000", "1").json["result"].toInt(-1), 0);
            const QJsonObject zhangTopUps = get(address, "/1.0/rechargeRecord?page=1&pagesize=50");
            EXPECT_TRUE(holds(zhangTopUps, "sn", "CZ202612160002"));
            EXPECT_FALSE(holds(zhangTopUps, "sn", "CZ202612160005")) << "李四's top-up is his own";
            EXPECT_EQ(statusOf(address, "CZ202612160002"), "96");
            EXPECT_EQ(get(address, "/1.0/customerBalance").value("balance").toString(), fixture.zhangBalance);
            EXPECT_FALSE(
                holds(get(address, "/1.0/redPacketExpend?page=1&pagesize=50"), "sn", "CZ202612160002"));
            if (run == 0) {
                ASSERT_FALSE(program.startOver().isEmpty()) << program.errors().toStdString();
            }
        }
        EXPECT_EQ(QDir(dir.path()).entryList({"state.sqlite.*"}, QDir::Files),
                  QStringList{"state.sqlite.form-0"})
            << "converted once";
        expectAStartWritesNothing(program, path);
    }
}

// The forms from c302f5e up to 3b904cf kept the count of the fee-offset orders made beside them.
// The fee-offset count of the forms of c302f5e up to 3b904cf, and an earlier file's repairs row without
// its count (its kept repair 电梯异响 took 1024, the seed's first id).
TEST(StateFormTest, CountsOfEarlierFormsGiveTheNextOrderAnIdAfterTheKeptOnes)
{
    QTemporaryDir dir;
    const QString path = copyOf(dir, "4dd379d.sqlite");
    {
        pf::SqliteDatabase db;
        ASSERT_TRUE(db.open(path));
        for (const char *mend : {"update state set document = json_set(document, '$.nextOrder', 2) "
                                 "where kind = 'feeoffset'",
                                 "update state set document = json_remove(document, '$.nextOrder') "
                                 "where kind = 'repairs'"})
            ASSERT_EQ(db.prepare(mend).step(), pf::SqliteStatement::Done);
    }
    const QByteArray written = bytesOf(path);
    ServerProgram program;
    const QString address = program.start(onStateFile(path));
    ASSERT_FALSE(address.isEmpty()) << program.errors().toStdString();
    EXPECT_EQ(bytesOf(path + ".form-0"), written);
    const QString list = "/1.0/activity/activityOrderList?model=PropertyActivity&page=1&pagesize=50";
    EXPECT_TRUE(holds(get(address, list), "orderSn", "PA202612155001"));
    const QJsonObject made = sendSigned(pf::HttpMethod::Post, address, "/1.0/activity/orderCreate",
                                        {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4006"}})
                                 .json;
    EXPECT_TRUE(made.value("SN").toString().endsWith("5002")) << QJsonDocument(made).toJson().toStdString();
    EXPECT_EQ(sendSigned(pf::HttpMethod::Post, address, "/1.0/repair",
                         {{"category_id", "11"}, {"content", "门禁失灵"}})
                  .json.value("id")
                  .toString(),
              "1025");
    EXPECT_TRUE(holds(get(address, "/1.0/repair/1024"), "content", "电梯异响"));
    ASSERT_FALSE(program.startOver().isEmpty()) << program.errors().toStdString();
    const QJsonObject listed = get(address, list);
    EXPECT_TRUE(holds(listed, "orderSn", "PA202612155001"));
    EXPECT_TRUE(holds(listed, "orderSn", made.value("SN").toString()));
    expectAStartWritesNothing(program, path);
}

} // namespace stateform
