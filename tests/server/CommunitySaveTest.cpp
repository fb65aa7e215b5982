// The address a resident saves on the real halvio-server program is the one he named: its community and
// building under the names the app's pickers showed him and the room he typed, answered to the save,
// named by each later log-in, by the community read and by the customer record the forms fill in from
// (with the community's regions), followed by his neighbour page, and still his after a restart. A community
// the server does not know, or a building of another community, is refused and changes nothing.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QTemporaryDir>

namespace communitysave {

using servertest::exchangedPair;
using servertest::Pair;
using servertest::sendSigned;

const QString kZhang = QStringLiteral("13800138000");

// Logs 张三 in with a fresh pair; answers the pair and the log-in's record.
std::pair<Pair, QJsonObject> logIn(const QString &address)
{
    const Pair pair = exchangedPair(address);
    return {pair, sendSigned(pf::HttpMethod::Post, address, "/1.0/customer/login",
                             {{"username", kZhang}, {"password", "1"}}, pair)
                      .json};
}

// The address fields of a reply or a record: community id and name, building id and name, room.
QStringList addressOf(const QJsonObject &record)
{
    QStringList fields;
    for (const char *field : {"community_id", "community_name", "build_id", "build_name", "room"})
        fields << record[QLatin1String(field)].toString();
    return fields;
}

QStringList communityRead(const QString &address, const Pair &pair)
{
    const QJsonObject read =
        sendSigned(pf::HttpMethod::Put, address, "/1.0/customer/community", {{"v", "1"}}, pair).json;
    EXPECT_EQ(read["id"].toString(), "10001");
    return addressOf(read);
}

// The customer record's regions by name, then its address fields.
QStringList customerRead(const QString &address, const Pair &pair)
{
    const QJsonObject read = sendSigned(pf::HttpMethod::Get, address, "/1.0/customer", {}, pair).json;
    EXPECT_EQ(read["name"].toString(), "张三") << "the owner's name sent is not taken for his own";
    QString regions;
    for (const QJsonValue &region : read["regions"].toArray())
        regions += region.toObject()["name"].toString();
    return QStringList{regions} + addressOf(read);
}

QString neighbourPage(const QString &address, const Pair &pair)
{
    return sendSigned(pf::HttpMethod::Post, address, "/1.0/linli", {}, pair)
        .json["url"]
        .toString()
        .section('/', -1);
}

struct Choice {
    const char *what;
    pf::HttpParams form;
    QString refusal;  // empty when the address is saved
    QStringList kept; // the account's address after the request
    QString page;     // the neighbour page after the request
    QString regions;  // the regions of the account's community after the request
};

TEST(CommunitySaveTest, SavesTheAddressNamedAndRefusesOneTheServerDoesNotKnowAlsoOverARestart)
{
    QTemporaryDir dir;
    const QStringList arguments = servertest::keepingArguments(dir);
    const QStringList wangjing{"1004", "望京花园", "2005", "5号楼", "501"};
    const QStringList tianhe{"1002", "天河公馆", "2003", "A座", "A-1203"};
    const std::vector<Choice> choices{
        {"望京花园 5号楼 501 from the popup",
         {{"v", "0"}, {"community_id", "1004"}, {"build_id", "2005"}, {"room", "501"}, {"name", "王五"}},
         {},
         wangjing,
         "linli_1004.html",
         "北京市北京市朝阳区"},
        {"an unknown community",
         {{"v", "0"}, {"community_id", "1099"}, {"build_id", "2005"}, {"room", "101"}, {"name", "王五"}},
         "小区不存在",
         wangjing,
         "linli_1004.html",
         "北京市北京市朝阳区"},
        {"a building of another community",
         {{"v", "0"}, {"community_id", "1001"}, {"build_id", "2005"}, {"room", "101"}, {"name", "王五"}},
         "楼栋不存在",
         wangjing,
         "linli_1004.html",
         "北京市北京市朝阳区"},
        {"no building",
         {{"v", "0"}, {"community_id", "1001"}, {"build_id", ""}, {"room", "101"}, {"name", "王五"}},
         "楼栋不存在",
         wangjing,
         "linli_1004.html",
         "北京市北京市朝阳区"},
        {"天河公馆 A座 from the change-address screen, without \"v\" or a name",
         {{"community_id", "1002"}, {"build_id", "2003"}, {"room", "A-1203"}},
         {},
         tianhe,
         "linli_1002.html",
         "广东省广州市天河区"},
    };

    Pair pair;
    {
        ServerProgram first;
        const QString address = first.start(arguments);
        ASSERT_FALSE(address.isEmpty());
        // A pair that logged in as nobody saves nothing.
        const servertest::Reply nobody = sendSigned(pf::HttpMethod::Put, address, "/1.0/customer/community",
                                                    choices.front().form, exchangedPair(address));
        EXPECT_EQ(nobody.json["reason"].toString(), "请先登录");

        QJsonObject record;
        std::tie(pair, record) = logIn(address);
        ASSERT_EQ(record["id"].toString(), "10001");
        EXPECT_EQ(addressOf(record), (QStringList{"1001", "翠湖花园", "2001", "1栋", "1201"}));
        for (const Choice &choice : choices) {
            SCOPED_TRACE(choice.what);
            const QJsonObject saved =
                sendSigned(pf::HttpMethod::Put, address, "/1.0/customer/community", choice.form, pair).json;
            if (choice.refusal.isEmpty()) {
                EXPECT_EQ(saved["result"].toInt(-1), 0);
                EXPECT_EQ(saved["id"].toString(), "10001");
                EXPECT_EQ(addressOf(saved), choice.kept);
                const auto name = std::find_if(choice.form.cbegin(), choice.form.cend(),
                                               [](const auto &field) { return field.first == "name"; });
                EXPECT_EQ(saved.contains("name"), name != choice.form.cend());
                EXPECT_EQ(saved["name"].toString(), name == choice.form.cend() ? QString() : name->second);
            } else {
                EXPECT_EQ(saved["result"].toInt(-1), 1);
                EXPECT_EQ(saved["reason"].toString(), choice.refusal);
            }
            EXPECT_EQ(communityRead(address, pair), choice.kept);
            EXPECT_EQ(customerRead(address, pair), QStringList{choice.regions} + choice.kept);
            EXPECT_EQ(neighbourPage(address, pair), choice.page);
            // The next log-in names the address kept, and the owner's name sent is not taken for his own.
            std::tie(pair, record) = logIn(address);
            EXPECT_EQ(addressOf(record), choice.kept);
            EXPECT_EQ(record["name"].toString(), "张三");
        }
        first.stop();
    }

    ServerProgram second;
    const QString address = second.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    EXPECT_EQ(communityRead(address, pair), tianhe);
    EXPECT_EQ(customerRead(address, pair), QStringList{"广东省广州市天河区"} + tianhe);
    EXPECT_EQ(neighbourPage(address, pair), "linli_1002.html");
    const auto [again, record] = logIn(address);
    EXPECT_EQ(addressOf(record), tianhe);
    EXPECT_EQ(record["name"].toString(), "张三");
    EXPECT_TRUE(second.running());
}

} // namespace communitysave
