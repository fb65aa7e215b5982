// The detail of a complaint or repair record says what its list row says: the progress the detail screen
// shows ends in the step its list words the row (the screen's status), for the sample's records, those
// filed in the app and those a rating changed; a rated personal order keeps its state and carries its
// rating in its row and detail alike, over its rating and over restarts of the real program.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>
#include <QMap>

namespace repairprogress {

using servertest::sendSigned;

enum class Kind { Public, Complaint, Personal };

// Where the app lists a kind of record.
struct Road {
    const char *name;
    Kind kind;
    const char *list;
    const char *rows;
};
const Road kRoads[] = {
    {"public repairs", Kind::Public, "/1.0/repair?page=1&pagesize=50", "repairs"},
    {"complaints", Kind::Complaint, "/1.0/complain?page=1&pagesize=50", "complains"},
    {"personal repairs", Kind::Personal, "/1.0/personalRepairsInfo/getList", "list"},
};
const Road &kPersonalRoad = kRoads[2];

// The word the app's record lists give a row (app/repairs/RecordStatus.cpp).
QString listWord(Kind kind, const QJsonObject &row)
{
    const QString state = row["state"].toString();
    const QString shopState = row["shop_state"].toString();
    if (kind == Kind::Personal) {
        return state == "0"                                             ? "等待处理"
               : (state == "4" && shopState == "7") || shopState == "6" ? "处理完成"
                                                                        : "处理中";
    }
    if (kind == Kind::Public && state == "10")
        return "等待处理";
    // 3, 98 and any other state: 处理中.
    static const QMap<QString, QString> words{{"0", "等待处理"}, {"4", "处理完成"}, {"99", "评价完成"}};
    return words.value(state, "处理中");
}

class RepairProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        address = program.start(servertest::keepingArguments(dir));
        ASSERT_FALSE(address.isEmpty());
        ASSERT_EQ(
            post("/1.0/customer/login", {{"username", "13800138000"}, {"password", "1"}})["id"].toString(),
            "10001");
    }

    QJsonObject get(const QString &path) { return sendSigned(pf::HttpMethod::Get, address, path).json; }
    QJsonObject post(const QString &path, const pf::HttpParams &form)
    {
        return sendSigned(pf::HttpMethod::Post, address, path, form).json;
    }
    QJsonArray rows(const Road &road) { return get(road.list)[road.rows].toArray(); }
    QJsonObject row(const Road &road, const QString &id)
    {
        for (const QJsonValue &row : rows(road)) {
            if (row["id"].toString() == id)
                return row.toObject();
        }
        return {};
    }
    // The detail's "info" and progress of record `id`, as the detail screen asks for them.
    QJsonObject info(Kind kind, const QString &id)
    {
        const QJsonObject detail =
            kind == Kind::Personal
                ? post("/1.0/personalRepairsInfo/getInfo", {{"repairs_id", id}})
                : get(QString("/1.0/repair/%1?type=%2").arg(id, kind == Kind::Public ? "1" : "2"));
        return detail["info"].toObject();
    }
    QJsonArray plan(Kind kind, const QString &id)
    {
        return post(kind == Kind::Personal ? "/1.0/personalRepairsInfo/getPlan" : "/1.0/repair/getPlan",
                    {{"repairs_id", id}, {"v", "2"}})["plan"]
            .toArray();
    }
    QJsonObject ratePersonal(const QString &id, const QString &score, const QString &words)
    {
        return post("/1.0/personalRepairsInfo/score",
                    {{"repairs_id", id}, {"score", score}, {"content", words}});
    }

    // The detail of list row `row` stands where the row does: the same state and shop state (and for a
    // personal order the same rating), and a progress ending in the row's word; a rated personal order's
    // last step notes its rating.
    void expectDetailAgrees(const Road &road, const QJsonObject &row)
    {
        const QString id = row["id"].toString();
        SCOPED_TRACE(QString("%1 %2").arg(road.name, id).toStdString());
        const QJsonObject shown = info(road.kind, id);
        const QStringList same = road.kind == Kind::Personal
                                     ? QStringList{"state", "shop_state", "sorce", "sorce_note", "sorce_time"}
                                     : QStringList{"state", "shop_state"};
        for (const QString &key : same)
            EXPECT_EQ(shown[key].toString().toStdString(), row[key].toString().toStdString())
                << key.toStdString();
        const QJsonArray steps = plan(road.kind, id);
        ASSERT_FALSE(steps.isEmpty());
        if (road.kind == Kind::Personal && !row["sorce"].toString().isEmpty()) {
            EXPECT_TRUE(steps.last()["content"].toString().endsWith(
                QString("已评价 · %1：%2")
                    .arg(row["sorce"].toString() == "1" ? "满意" : "不满意", row["sorce_note"].toString())));
        }
        EXPECT_EQ(steps.last()["state_name"].toString().toStdString(),
                  listWord(road.kind, row).toStdString());
    }
    // Personal order `id` as the list and its detail show it.
    QString personalShown(const QString &id)
    {
        const auto text = [](const auto &json) { return QString::fromUtf8(QJsonDocument(json).toJson()); };
        return text(row(kPersonalRoad, id)) + text(info(Kind::Personal, id)) + text(plan(Kind::Personal, id));
    }

    QTemporaryDir dir;
    ServerProgram program;
    QString address;
};

TEST_F(RepairProgressTest, EveryRecordsProgressEndsInTheWordOfItsListRow)
{
    // One of each kind filed in the app, and a complaint and a public repair moved on by their ratings.
    ASSERT_EQ(post("/1.0/repair", {{"category_id", "11"}, {"content", "电梯异响"}})["lucky"].toString(), "0");
    ASSERT_EQ(post("/1.0/complain", {{"category_id", "21"}, {"content", "垃圾未清"}})["lucky"].toString(),
              "0");
    ASSERT_EQ(
        post("/1.0/personalRepairsInfo/create", {{"category_id", "1"}, {"content", "空调漏水"}})["lucky"]
            .toString(),
        "0");
    for (const char *id : {"303", "104"}) {
        ASSERT_EQ(
            post("/1.0/complain/comments",
                 {{"complain_id", id}, {"is_consent", "0"}, {"final_evaluate_note", "太慢了"}})["result"]
                .toInt(-1),
            0);
    }
    QMap<QString, int> words;
    for (const Road &road : kRoads) {
        const QJsonArray all = rows(road);
        ASSERT_FALSE(all.isEmpty()) << road.name;
        for (const QJsonValue &row : all) {
            expectDetailAgrees(road, row.toObject());
            ++words[listWord(road.kind, row.toObject())];
        }
    }
    // The sample and the changes above give every word a row.
    EXPECT_EQ(words.keys(), (QStringList{"处理中", "处理完成", "等待处理", "评价完成"}));
    const QJsonArray rated = plan(Kind::Complaint, "303");
    EXPECT_EQ(rated.last()["content"].toString(), "不满意：太慢了");
    EXPECT_EQ(rated.at(rated.size() - 2)["state_name"].toString(), "处理完成");
}

TEST_F(RepairProgressTest, ARatedPersonalOrderKeepsItsStateAndItsStoryOverRestarts)
{
    // 203 finished by its state and shop state, 210 by its shop state alone.
    const QMap<QString, QString> ratings{{"203", "1"}, {"210", "0"}};
    QMap<QString, QString> states;
    for (const QString &id : ratings.keys()) {
        const QJsonObject before = row(kPersonalRoad, id);
        states[id] = before["state"].toString() + '/' + before["shop_state"].toString();
        EXPECT_EQ(listWord(Kind::Personal, before), "处理完成");
        EXPECT_TRUE(before["sorce"].toString().isEmpty());
        expectDetailAgrees(kPersonalRoad, before);
        ASSERT_EQ(ratePersonal(id, ratings[id], "师傅很准时")["result"].toInt(-1), 0);
    }
    QMap<QString, QString> shown;
    const auto expectOneStory = [&](const char *when) {
        SCOPED_TRACE(when);
        for (const QString &id : ratings.keys()) {
            const QJsonObject rated = row(kPersonalRoad, id);
            EXPECT_EQ(QString(rated["state"].toString() + '/' + rated["shop_state"].toString()).toStdString(),
                      states[id].toStdString());
            EXPECT_EQ(rated["sorce"].toString(), ratings[id]);
            EXPECT_EQ(rated["sorce_note"].toString(), "师傅很准时");
            EXPECT_FALSE(rated["sorce_time"].toString().isEmpty());
            expectDetailAgrees(kPersonalRoad, rated);
            const QJsonObject again = ratePersonal(id, "1", "再评一次");
            EXPECT_EQ(again["result"].toInt(-1), 1);
            EXPECT_EQ(again["reason"].toString(), "该记录已评价，请勿重复评价");
            if (shown.contains(id)) {
                EXPECT_EQ(personalShown(id).toStdString(), shown[id].toStdString()) << "as it was";
            }
            shown[id] = personalShown(id);
        }
    };
    expectOneStory("rated");
    ASSERT_EQ(program.startOver(ServerProgram::Stop::Term), address);
    expectOneStory("after the program stopped in order");
    ASSERT_EQ(program.startOver(ServerProgram::Stop::Kill), address);
    expectOneStory("after the program was killed");
}

} // namespace repairprogress
