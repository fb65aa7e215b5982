// A change the server cannot make for the resident is refused in words and changes nothing the app shows
// him: a member card he does not hold, a prepared card taken already, unknown or made for another
// resident, a rating of a record rated already, not finished, not his or without a choice, and an avatar
// that is no JPEG picture of the size the app sends.
#include "tests/server/ServerClient.h"

#include <QJsonArray>
#include <functional>

namespace {

class RefusedChangeTest : public servertest::SampleServerTest {
protected:
    // The resident's cards with their favourite marks, the states of his complaints and personal repairs,
    // and the avatar of his log-in reply (the log-in makes him the one the requests act for).
    QString shownTo(const QString &mobile)
    {
        const QJsonObject record =
            client.post("/1.0/customer/login", {{"username", mobile}, {"password", "123456"}}).json;
        QStringList shown{record["portraitUrl"].toString()};
        const QJsonObject cards = client.post("/1.0/parvel/membercardCardlist", {}).json;
        for (const QJsonValue &card : cards["CardList"].toArray())
            shown << card["cardid"].toString() + ':' + card["isfav"].toString();
        for (const QJsonValue &row :
             client.get("/1.0/complain?page=1&pagesize=50").json["complains"].toArray())
            shown << row["id"].toString() + ':' + row["state"].toString();
        for (const QJsonValue &row : client.get("/1.0/personalRepairsInfo/getList").json["list"].toArray())
            shown << row["id"].toString() + ':' + row["state"].toString() + ':' +
                         row["shop_state"].toString() + ':' + row["sorce"].toString() + ':' +
                         row["sorce_note"].toString();
        return shown.join(',');
    }
    QJsonObject ratePersonal(const QString &id, const QString &score)
    {
        return client
            .post("/1.0/personalRepairsInfo/score", {{"repairs_id", id}, {"score", score}, {"content", "好"}})
            .json;
    }
    QJsonObject takeOver(const QString &tcid)
    {
        return client.envelope("membercard", "transfercard",
                               {{"bid", "5"}, {"tcid", tcid}, {"isreplacecard", "1"}});
    }
    QJsonObject rate(const QString &id, const QString &choice)
    {
        return client
            .post("/1.0/complain/comments",
                  {{"complain_id", id}, {"is_consent", choice}, {"final_evaluate_note", "好"}})
            .json;
    }
};

} // namespace

TEST_F(RefusedChangeTest, EachIsRefusedInWordsAndChangesNothing)
{
    // 张三 takes over the card merchant 5 prepared for him, and rates complaint 303 and personal repair 203.
    ASSERT_EQ(takeOver("6")["result"].toInt(-1), 0);
    ASSERT_EQ(rate("303", "1")["result"].toInt(-1), 0);
    ASSERT_EQ(ratePersonal("203", "1")["result"].toInt(-1), 0);
    const QByteArray png = servertest::plainPicture(QSize(64, 48), "PNG");
    const struct {
        const char *what;
        const char *mobile;
        std::function<QJsonObject()> send;
        const char *reason;
    } cases[] = {
        {"another resident's card removed", "13900139000",
         [&] {
             return client.envelope("membercard", "removeonlinecard", {{"cardId", "20001"}});
         },
         "会员卡不存在"},
        {"another resident's card marked", "13800138000",
         [&] {
             return client.envelope("favcard", "addfav", {{"cardId", "20011"}, {"cardType", "2"}});
         },
         "会员卡不存在"},
        {"a prepared card taken again", "13800138000", [&] { return takeOver("6"); }, "此卡已经被领走"},
        {"a card never prepared", "13800138000", [&] { return takeOver("7"); }, "此卡不存在"},
        {"a card prepared for another resident", "13900139000", [&] { return takeOver("6"); },
         "此卡不是为您准备的，不能领取"},
        {"a complaint rated again", "13800138000", [&] { return rate("303", "0"); },
         "该记录已评价，请勿重复评价"},
        {"a complaint not finished", "13800138000", [&] { return rate("301", "1"); },
         "该记录尚未处理完成，暂不能评价"},
        {"another resident's complaint", "13900139000", [&] { return rate("307", "1"); }, "记录不存在"},
        {"a rating without a choice", "13800138000", [&] { return rate("307", ""); }, "请选择满意或不满意"},
        {"a personal repair not finished", "13800138000", [&] { return ratePersonal("205", "1"); },
         "该记录尚未处理完成，暂不能评价"},
        {"a personal repair rated again", "13800138000", [&] { return ratePersonal("203", "0"); },
         "该记录已评价，请勿重复评价"},
        {"an avatar that is no JPEG", "13800138000",
         [&] { return client.upload("/1.0/customer/portrait", png).json; }, "头像须为JPEG图片"},
        {"an avatar wider than the app sends", "13800138000",
         [&] {
             return client.upload("/1.0/customer/portrait", servertest::jpegPicture(QSize(1025, 8))).json;
         },
         "头像太大，请换一张"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = shownTo(QString::fromUtf8(c.mobile));
        const QJsonObject reply = c.send();
        EXPECT_EQ(reply["result"].toInt(-1), 1);
        EXPECT_EQ(reply["reason"].toString(), QString::fromUtf8(c.reason));
        EXPECT_EQ(shownTo(QString::fromUtf8(c.mobile)), before) << "nothing changed";
    }
}
