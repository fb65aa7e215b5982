#include "app/common/LocalData.h"

#include "app/common/AppEnvironment.h"
#include "app/common/BaseModel.h"
#include "app/common/LMUserDetail.h"
#include "app/common/UserDefaultsHelper.h"
#include "platform/foundation/Log.h"
#include "tests/common/StoreFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

class LocalDataTest : public StoreFixture {
protected:
    void SetUp() override
    {
        AppEnvironment::Config config;
        config.defaultKey = "100001";
        config.defaultSecret = "BuiltInSecret000";
        environment = std::make_unique<AppEnvironment>(config);
        AppEnvironment::install(environment.get());
    }
    void TearDown() override { AppEnvironment::install(nullptr); }

    void logIn(const QString &id)
    {
        LMUserDetail user;
        user.ID = id;
        LMUserDetail::updateUserDetail(user);
    }

    std::unique_ptr<AppEnvironment> environment;
};

QJsonArray texts(std::initializer_list<const char *> items)
{
    QJsonArray array;
    for (const char *item : items)
        array.append(QString::fromUtf8(item));
    return array;
}

class Goods : public BaseModel {
public:
    QString oid, name, price, remark;

protected:
    QString *field(const QString &key) override
    {
        if (QString *f =
                fieldIn(key, {{"oid", &oid}, {"name", &name}, {"price", &price}, {"remark", &remark}}))
            return f;
        return BaseModel::field(key);
    }
};

} // namespace

TEST_F(LocalDataTest, SigningInputsFallBackToTheBuiltInPair)
{
    EXPECT_EQ(LocalData::getKey(), "100001");
    EXPECT_EQ(LocalData::getSecret(), "BuiltInSecret000");
    LocalData::updateKey("654321");
    LocalData::updateSecret("ServerSecret1234");
    EXPECT_EQ(LocalData::getKey(), "654321");
    EXPECT_EQ(LocalData::getSecret(), "ServerSecret1234");
    LocalData::updateKey(QString());
    EXPECT_EQ(LocalData::getKey(), "100001");
    EXPECT_EQ(LocalData::getSecret(), "BuiltInSecret000"); // a secret without its key signs nothing
    EXPECT_FALSE(LocalData::getTimestampDiff().isDouble());
}

TEST_F(LocalDataTest, TheIssuedSecretIsReadOnceAndWrittenThrough)
{
    LocalData::updateKey("654321");
    LocalData::updateSecret("ServerSecret1234");
    pf::CredentialStore another(fileCredentials());
    EXPECT_EQ(another.secret("LUMORA_SECRET"), "ServerSecret1234"); // written through to the store

    // A fresh start reads the store once; after that the secret comes from memory.
    pf::CredentialStore restarted(fileCredentials());
    pf::CredentialStore::setShared(&restarted);
    EXPECT_EQ(LocalData::getSecret(), "ServerSecret1234");
    ASSERT_TRUE(QFile::remove(fileCredentials().filePath));
    EXPECT_EQ(LocalData::getSigningPair().key, "654321");
    EXPECT_EQ(LocalData::getSigningPair().secret, "ServerSecret1234");
}

TEST_F(LocalDataTest, AnIssuedKeyWhoseSecretCannotBeReadIsDropped)
{
    const std::pair<const char *, QByteArray> files[] = {
        {"file lost", {}},
        {"damaged file", QByteArray("\x93\x00{\"LUMORA_SECRET\":", 19)},
        {"entry missing", R"({"NORMALUSERINFO.psw":"x"})"},
        {"secret of the wrong type", R"({"LUMORA_SECRET":42})"},
    };
    for (const auto &[name, contents] : files) {
        SCOPED_TRACE(name);
        LocalData::updateKey("654321");
        QFile::remove(fileCredentials().filePath);
        if (!contents.isEmpty()) {
            QFile file(fileCredentials().filePath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        pf::CredentialStore restarted(fileCredentials());
        pf::CredentialStore::setShared(&restarted);
        pf::LogCapture log;
        const LocalData::SigningPair pair = LocalData::getSigningPair();
        EXPECT_EQ(pair.key, "100001");
        EXPECT_EQ(pair.secret, "BuiltInSecret000");
        EXPECT_FALSE(settings.contains("LUMORA_KEY")); // the next log-in exchanges keys again
        EXPECT_TRUE(log.contains("signing secret cannot be read"));
        pf::CredentialStore::setShared(&credentials);
    }
}

TEST_F(LocalDataTest, TheUserTokenIsACredential)
{
    // An earlier build left the token in the settings: the first read moves it.
    settings.setJsonValue("LUMORA_USER_TOKEN", "42#abc");
    EXPECT_EQ(LocalData::getUserToken(), "42#abc");
    EXPECT_FALSE(settings.contains("LUMORA_USER_TOKEN"));
    EXPECT_EQ(pf::CredentialStore(fileCredentials()).secret("LUMORA_USER_TOKEN"), "42#abc");

    LocalData::updateUserToken("7#session");
    EXPECT_FALSE(settings.contains("LUMORA_USER_TOKEN"));
    EXPECT_EQ(pf::CredentialStore(fileCredentials()).secret("LUMORA_USER_TOKEN"), "7#session");
    EXPECT_EQ(LocalData::getCid(), "7");
}

TEST_F(LocalDataTest, CustomerIdIsTheTokenBeforeTheFirstHash)
{
    const std::pair<QString, QString> cases[] = {
        {"42#abc#d", "42"}, {"42abc", ""}, {"", ""}, {"   ", "   "}, {"#x", ""}};
    for (const auto &[token, cid] : cases) {
        LocalData::updateUserToken(token);
        EXPECT_EQ(LocalData::getCid(), cid) << token.toStdString();
    }
    LocalData::updateUserToken(QString());
    EXPECT_EQ(LocalData::getUserToken(), "");
}

TEST_F(LocalDataTest, PerUserValuesFollowTheLoggedInUser)
{
    EXPECT_TRUE(LocalData::isAllowPushVoice());
    LocalData::changePushVoice(false);
    EXPECT_TRUE(LocalData::isAllowPushVoice()); // nobody logged in: nothing stored
    LocalData::updateCurrentCommunity(QJsonObject{{"id", 1}});
    EXPECT_TRUE(LocalData::getCurrentCommunity().isUndefined());

    logIn("7");
    LocalData::changePushVoice(false);
    EXPECT_FALSE(LocalData::isAllowPushVoice());
    LocalData::updateCurrentCommunity(QJsonObject{{"id", 1}});
    EXPECT_EQ(LocalData::getCurrentCommunity(), QJsonValue(QJsonObject{{"id", 1}}));

    logIn("8");
    EXPECT_TRUE(LocalData::isAllowPushVoice());
    EXPECT_TRUE(LocalData::getCurrentCommunity().isUndefined());
}

TEST_F(LocalDataTest, SearchHistoriesKeepFiveDistinctKeywords)
{
    LocalData::updateMemberCardSearchOfHistoryRecord("a");
    EXPECT_TRUE(LocalData::getMemberCardSearchOfHistoryRecord().isUndefined()); // logged out
    logIn("7");
    for (const char *keyword : {"a", "b", "c", "d"}) {
        LocalData::updateMemberCardSearchOfHistoryRecord(keyword);
        LocalData::updateMerchantSearchOfHistoryRecord(keyword);
    }
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"d", "c", "b", "a"})));
    LocalData::updateMemberCardSearchOfHistoryRecord("b");
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"b", "d", "c", "a"})));
    LocalData::updateMemberCardSearchOfHistoryRecord(" \n");
    LocalData::updateMemberCardSearchOfHistoryRecord("e");
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"e", "b", "d", "c", "a"})));
    // Full: the card history drops its oldest and puts the new one first; one searched again moves up.
    LocalData::updateMemberCardSearchOfHistoryRecord("f");
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"f", "e", "b", "d", "c"})));
    LocalData::updateMemberCardSearchOfHistoryRecord("d");
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"d", "f", "e", "b", "c"})));
    // The merchant history, full, drops its first and puts the new one last.
    LocalData::updateMerchantSearchOfHistoryRecord("e");
    LocalData::updateMerchantSearchOfHistoryRecord("f");
    EXPECT_EQ(LocalData::getMerchantSearchOfHistoryRecord(), QJsonValue(texts({"d", "c", "b", "a", "f"})));
    LocalData::removeMemberCardSearchOfHistoryRecord();
    EXPECT_TRUE(LocalData::getMemberCardSearchOfHistoryRecord().isUndefined());
}

TEST_F(LocalDataTest, PasswordsStayOutOfTheSettingsFile)
{
    LocalData::updateNormalUserInfo("13800138000", "pw-normal-1");
    LocalData::updateRememberAccount("13800138000", "pw-remember-2");
    LocalData::updateRegInfoWithMobile("13800138000", " ", "pw-reg-3", "pw-sec-4");
    EXPECT_EQ(LocalData::fetchNormalUserInfo(),
              (QJsonObject{{"name", "13800138000"}, {"psw", "pw-normal-1"}}));
    EXPECT_EQ(LocalData::getRememberAccount(),
              (QJsonObject{{"admin", "13800138000"}, {"psw", "pw-remember-2"}}));
    EXPECT_EQ(
        LocalData::getRegInfo(),
        (QJsonObject{{"mobile", "13800138000"}, {"name", ""}, {"psw", "pw-reg-3"}, {"secPsw", "pw-sec-4"}}));

    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char *password : {"pw-normal-1", "pw-remember-2", "pw-reg-3", "pw-sec-4"})
        EXPECT_FALSE(bytes.contains(password)) << password;

    LocalData::updateRememberAccount("13800138000", QString());
    EXPECT_FALSE(LocalData::getRememberAccount().has_value());
}

TEST_F(LocalDataTest, FlagsAndTypedHelpers)
{
    EXPECT_TRUE(LocalData::getFlagOfHistoryRecord().isNull());
    LocalData::updateFlagOfHistoryRecord();
    EXPECT_EQ(LocalData::getFlagOfHistoryRecord(), "1");
    EXPECT_TRUE(LocalData::getGuide(3));
    EXPECT_FALSE(LocalData::getRemember());
    LocalData::updateRemember(true);
    EXPECT_TRUE(LocalData::getRemember());

    EXPECT_EQ(UserDefaultsHelper::getStringForKey("RegionParkingName"), "");
    EXPECT_FALSE(UserDefaultsHelper::getStringForKey("RegionParkingName").isNull());
    EXPECT_EQ(UserDefaultsHelper::getIntForkey("x"), 0);
    EXPECT_FALSE(UserDefaultsHelper::getDictForKey("ParkingAddressModel").has_value());
    UserDefaultsHelper::setDictForKey(QJsonObject{{"room", "101"}, {"id", QJsonValue::Null}},
                                      "ParkingAddressModel");
    EXPECT_EQ(UserDefaultsHelper::getDictForKey("ParkingAddressModel"),
              (QJsonObject{{"room", "101"}, {"id", QJsonValue::Null}}));
    UserDefaultsHelper::setBoolForKey(true, "b");
    EXPECT_TRUE(UserDefaultsHelper::getBoolForKey("b"));

    LocalData::updateWeatherUpdateTime(pf::Date(1400000123));
    EXPECT_EQ(LocalData::getWeatherUpdateTime(), pf::Date(1400000123));
}

TEST_F(LocalDataTest, UserRecordFromAReplyAndBack)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(
            R"({"id":7,"build_name":"A","is_show_in_neighbor":1,"nickname":null,"unknown":"x","mobile":"138"})")
            .object();
    pf::LogCapture log;
    const LMUserDetail user = LMUserDetail::userDetailWithDic(reply);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(user.ID, "7");
    EXPECT_EQ(user.buildName, "A");
    EXPECT_TRUE(user.nickname.isNull());
    EXPECT_FALSE(LMUserDetail::isLogin());

    LMUserDetail::updateUserDetail(user);
    ASSERT_TRUE(LMUserDetail::isLogin());
    const LMUserDetail stored = *LMUserDetail::getUserDetail();
    EXPECT_EQ(stored.ID, "7");
    EXPECT_EQ(stored.buildName, "A");
    EXPECT_EQ(stored.mobile, "138");
    EXPECT_EQ(stored.showInNeighbor, "1");
    // The mobile number goes with the record under "userMobile", follows a new record and leaves with it.
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userMobile"), "138");
    LMUserDetail other = user;
    other.mobile = "13900139000";
    LMUserDetail::updateUserDetail(other);
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userMobile"), "13900139000");
    other.mobile.clear();
    LMUserDetail::updateUserDetail(other);
    EXPECT_FALSE(settings.contains("userMobile"));
    LMUserDetail::updateUserDetail(user);

    LMUserDetail::updateUserDetail(std::nullopt);
    EXPECT_FALSE(LMUserDetail::isLogin());
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userMobile"), "");
    settings.setValue("USER_DETAIL", QByteArray("damaged"));
    EXPECT_FALSE(LMUserDetail::isLogin());
}

TEST(BaseModelTest, FillsDeclaredFieldsWithTextAndLogsTheRest)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(R"({"id":12,"name":"A","price":3.5,"remark":null,"extra":[1,2],"ok":true})")
            .object();
    pf::LogCapture log;
    const Goods goods = recordWithDataDict<Goods>(reply);
    EXPECT_EQ(goods.oid, "12");
    EXPECT_EQ(goods.name, "A");
    EXPECT_EQ(goods.price, "3.5");
    EXPECT_TRUE(goods.remark.isNull());
    EXPECT_EQ(goods.ok, "1");
    EXPECT_EQ(log.lines(), QStringList{"----------接口字段---extra------未发现----"});

    Goods fromText;
    fromText.initWithString(R"(["not", "a", "dictionary"])");
    EXPECT_TRUE(fromText.oid.isNull());
    fromText.initWithData(R"({"name":"B"})");
    EXPECT_EQ(fromText.name, "B");
}
