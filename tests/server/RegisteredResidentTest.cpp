// A number registered on the real halvio-server program is a resident to every route that serves all
// accounts: the doors grant him, take his applications and list what concerns him under the name he
// gave himself, and his neighbour page follows the community he saved, also after the program restarts.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace registeredresident {

using servertest::Pair;
using servertest::sendSigned;

const QString kZhang = QStringLiteral("13800138000"); // may grant in 1001 (翠湖花园) and 1003 (珠江新城)
const QString kNewcomer = QStringLiteral("13700000001");
const QString kPassword = QStringLiteral("Kw9-door-pass");

// Logs `mobile` in with a pair of its own, as the app does; answers the pair and the log-in's record.
std::pair<Pair, QJsonObject> logIn(const QString &address, const QString &mobile, const QString &password)
{
    const Pair pair = servertest::exchangedPair(address);
    return {pair, servertest::logInTo(address, mobile, password, pair).json};
}

// The door routes, as the resident of `pair` asks them.
class Doors {
public:
    Doors(QString address, Pair pair) : m_address(std::move(address)), m_pair(std::move(pair)) {}

    QJsonObject get(const char *route) const
    {
        return sendSigned(pf::HttpMethod::Get, m_address, "/1.0/parvel/" + QString::fromLatin1(route), {},
                          m_pair)
            .json;
    }
    servertest::Reply post(const char *route, const pf::HttpParams &form) const
    {
        return sendSigned(pf::HttpMethod::Post, m_address, "/1.0/parvel/" + QString::fromLatin1(route), form,
                          m_pair);
    }
    // The records addressed to him ("toid" his), and the ones he sent or answers ("fromid" his).
    QJsonArray addressed() const { return get("authorizationGetList4topByToID")["list"].toArray(); }
    QJsonArray sent() const { return get("authorizationGetList4top")["list"].toArray(); }
    servertest::Reply grant(const QString &bid, const QString &usertype, const QString &mobile) const
    {
        return post("authorizationAuthorize4mobile",
                    servertest::grantForm(bid, usertype, mobile, QStringLiteral("mobile"),
                                          QStringLiteral("2026-12-14 10:00:00")));
    }

private:
    QString m_address;
    Pair m_pair;
};

// The one record of `list` whose `key` is `value` and whose "type" is `type`; empty unless exactly one.
QJsonObject onlyRecord(const QJsonArray &list, const char *key, const QString &value, const char *type)
{
    QJsonObject found;
    int count = 0;
    for (const QJsonValue &entry : list) {
        const QJsonObject record = entry.toObject();
        if (record[key].toString() == value && record["type"].toString() == QLatin1String(type)) {
            found = record;
            ++count;
        }
    }
    return count == 1 ? found : QJsonObject{};
}

QStringList idsOf(const QJsonArray &list)
{
    QStringList ids;
    for (const QJsonValue &record : list)
        ids << record["id"].toString();
    return ids;
}

QString neighbourPage(const QString &address, const Pair &pair)
{
    return sendSigned(pf::HttpMethod::Post, address, "/1.0/linli", {}, pair)
        .json["url"]
        .toString()
        .section('/', -1);
}

TEST(RegisteredResidentTest, IsGrantedAppliesAndListsHisDoorsAlsoAfterARestart)
{
    QTemporaryDir dir;
    const QStringList arguments = servertest::keepingArguments(dir);
    Pair hisPair;
    Pair zhangPair;
    QString hisId;
    QStringList hisRecords;
    {
        ServerProgram first;
        const QString address = first.start(arguments);
        ASSERT_FALSE(address.isEmpty());
        ASSERT_EQ(sendSigned(pf::HttpMethod::Post, address, "/1.0/customerNew",
                             {{"mobile", kNewcomer},
                              {"token", "sms-check-demo"},
                              {"username", kNewcomer},
                              {"password", kPassword},
                              {"invite_code", ""}})
                      .json["ok"]
                      .toInt(),
                  1);
        QJsonObject record;
        std::tie(hisPair, record) = logIn(address, kNewcomer, kPassword);
        hisId = record["id"].toString();
        ASSERT_FALSE(hisId.isEmpty());
        zhangPair = logIn(address, kZhang, "1").first;
        const Doors his(address, hisPair);
        const Doors zhang(address, zhangPair);

        // Not a granter until the property makes him one, and none of the sample's people's records are his.
        EXPECT_EQ(his.get("authorizationIsgranted")["isgranted"].toString(), "0");
        EXPECT_TRUE(his.get("userCommunitylist")["communitylist"].toArray().isEmpty());
        EXPECT_TRUE(his.addressed().isEmpty());
        EXPECT_TRUE(his.sent().isEmpty());
        EXPECT_EQ(his.grant("1001", "3", kZhang).json["reason"].toString(), "您没有该小区的授权权限");
        EXPECT_EQ(zhang.grant("1001", "3", "13700000009").json["reason"].toString(), "该手机号码尚未注册");

        // 张三 grants him a day at 翠湖花园: he sees it under his number.
        const servertest::Reply granted = zhang.grant("1001", "3", kNewcomer);
        ASSERT_EQ(granted.json["result"].toInt(-1), 0) << granted.text().toStdString();
        const QJsonObject grant = onlyRecord(his.addressed(), "fromid", "10001", "2");
        EXPECT_EQ(grant["fromname"].toString(), "张三");
        EXPECT_EQ(grant["toid"].toString(), hisId);
        EXPECT_EQ(grant["toname"].toString(), kNewcomer);
        EXPECT_EQ(grant["name"].toString(), "翠湖花园");
        EXPECT_EQ(grant["usertype"].toString(), "3");
        EXPECT_FALSE(onlyRecord(zhang.sent(), "toid", hisId, "2").isEmpty());

        // He gives himself a name and saves his community; then he applies to 张三, who sees him by that
        // name and lets him into 珠江新城.
        ASSERT_EQ(
            sendSigned(pf::HttpMethod::Put, address, "/1.0/customer",
                       {{"name", "周小新"}, {"nickname", "小新"}, {"email", ""}, {"username", kNewcomer}},
                       hisPair)
                .json["result"]
                .toInt(-1),
            0);
        ASSERT_EQ(
            sendSigned(
                pf::HttpMethod::Put, address, "/1.0/customer/community",
                {{"v", "0"}, {"community_id", "1004"}, {"build_id", "2005"}, {"room", "302"}, {"name", "周"}},
                hisPair)
                .json["result"]
                .toInt(-1),
            0);
        EXPECT_EQ(neighbourPage(address, hisPair), "linli_1004.html");
        const servertest::Reply applied =
            his.post("applyApply4mobile", {{"account", kZhang}, {"memo", "新邻居"}});
        ASSERT_EQ(applied.json["result"].toInt(-1), 0) << applied.text().toStdString();
        const QJsonObject application = onlyRecord(zhang.sent(), "toid", hisId, "1");
        EXPECT_EQ(application["toname"].toString(), "周小新");
        EXPECT_EQ(application["memo"].toString(), "新邻居");
        EXPECT_EQ(zhang
                      .post("applyApprove", {{"applyid", application["id"].toString()},
                                             {"approve", "1"},
                                             {"bid", "1003"},
                                             {"usertype", "1"}})
                      .json["result"]
                      .toInt(-1),
                  0);
        const QJsonObject approved = onlyRecord(his.addressed(), "id", application["id"].toString(), "2");
        EXPECT_EQ(approved["name"].toString(), "珠江新城");
        hisRecords = idsOf(his.addressed());
        EXPECT_EQ(hisRecords.size(), 2);
        first.stop();
    }

    ServerProgram second;
    const QString address = second.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    const Doors his(address, hisPair);
    const Doors zhang(address, zhangPair);
    // His key still acts for him: his records, his name and his community are all still there.
    EXPECT_EQ(idsOf(his.addressed()), hisRecords);
    EXPECT_EQ(neighbourPage(address, hisPair), "linli_1004.html");
    const auto [again, record] = logIn(address, kNewcomer, kPassword);
    EXPECT_EQ(record["id"].toString(), hisId);
    EXPECT_EQ(record["name"].toString(), "周小新");
    EXPECT_EQ(record["nickname"].toString(), "小新");

    // New grants and applications still find him: by number, by user id, and as the one asked.
    ASSERT_EQ(zhang.grant("1003", "4", kNewcomer).json["result"].toInt(-1), 0);
    EXPECT_EQ(his.addressed().size(), 3);
    EXPECT_EQ(his.post("applyApply1", {{"cid", "10001"}, {"memo", "再次申请"}}).json["result"].toInt(-1), 0);
    EXPECT_EQ(onlyRecord(zhang.sent(), "memo", "再次申请", "1")["toname"].toString(), "周小新");
    const servertest::Reply asked =
        zhang.post("applyApply4mobile", {{"account", kNewcomer}, {"memo", "借门禁"}});
    ASSERT_EQ(asked.json["result"].toInt(-1), 0) << asked.text().toStdString();
    const QJsonObject toHim = onlyRecord(his.sent(), "toid", "10001", "1");
    EXPECT_EQ(toHim["fromname"].toString(), "周小新");
    EXPECT_EQ(toHim["memo"].toString(), "借门禁");
    EXPECT_TRUE(second.running());
}

} // namespace registeredresident
