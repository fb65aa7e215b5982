/*
 * Checks how LocalData and LMUserDetail keep values in the settings store and the credential store
 * that StoreFixture provides. It covers the signing key and secret with their built-in fallback,
 * the user token and passwords kept out of the settings file, values that follow the logged-in
 * user, capped search histories, and recovery from damaged or missing entries. Every fixture test
 * installs a fresh AppEnvironment whose built-in pair is what the fallback expectations compare
 * against, and uninstalls it afterwards. The last test kills a child process while it is storing
 * pairs and checks that a restarted store still reads a key and secret from the same round.
 */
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
#include <QProcess>
#include <cstdio>

namespace {

class LocalDataTest : public StoreFixture {
protected:
    // Installs a process-wide environment whose configured key and secret are the pair every
    // fallback expectation below compares against; the member unique_ptr keeps it alive while it
    // is installed.
    void SetUp() override
    {
        AppEnvironment::Config config;
        config.defaultKey = "100001";
        config.defaultSecret = "BuiltInSecret000";
        environment = std::make_unique<AppEnvironment>(config);
        AppEnvironment::install(environment.get());
    }
    // Uninstalls before the member unique_ptr destroys the environment, so no pointer to a
    // destroyed environment stays installed for the next test.
    void TearDown() override { AppEnvironment::install(nullptr); }

    // Stores a record that carries only an ID; the tests show that per-user values are read and
    // written under whichever ID was stored last.
    void logIn(const QString &id)
    {
        LMUserDetail user;
        user.ID = id;
        LMUserDetail::updateUserDetail(user);
    }

    std::unique_ptr<AppEnvironment> environment;
};

// Builds the expected history array from UTF-8 literals, keeping the given order, since histories
// are compared as whole JSON arrays.
QJsonArray texts(std::initializer_list<const char *> items)
{
    QJsonArray array;
    for (const char *item : items)
        array.append(QString::fromUtf8(item));
    return array;
}

// A model whose fields are all text; the tests expect a reply's "id" to fill oid, and a reply key
// "oid" to fill nothing.
class Goods : public BaseModel {
public:
    // Numbers and booleans in a reply arrive as text, so a price of 3.5 becomes "3.5".
    QString oid, name, price, remark;

protected:
    // Looks in this class's own fields first and falls back to BaseModel's, so keys that BaseModel
    // declares itself (the test reads ok) still resolve.
    QString *field(const QString &key) override
    {
        if (QString *f =
                fieldIn(key, {{"oid", &oid}, {"name", &name}, {"price", &price}, {"remark", &remark}}))
            return f;
        return BaseModel::field(key);
    }
};

} // namespace

// Setting an empty key and secret clears the issued pair: both getters fall back to the configured
// pair and issued turns false.
TEST_F(LocalDataTest, SigningInputsFallBackToTheBuiltInPair)
{
    EXPECT_EQ(LocalData::getKey(), "100001");
    EXPECT_EQ(LocalData::getSecret(), "BuiltInSecret000");
    LocalData::updateSigningPair("654321", "ServerSecret1234");
    EXPECT_EQ(LocalData::getKey(), "654321");
    EXPECT_EQ(LocalData::getSecret(), "ServerSecret1234");
    EXPECT_TRUE(LocalData::getSigningPair().issued);
    LocalData::updateSigningPair(QString(), QString());
    EXPECT_EQ(LocalData::getKey(), "100001");
    EXPECT_EQ(LocalData::getSecret(), "BuiltInSecret000");
    EXPECT_FALSE(LocalData::getSigningPair().issued);
    // With no pair issued, no timestamp difference is held as a number either.
    EXPECT_FALSE(LocalData::getTimestampDiff().isDouble());
}

TEST_F(LocalDataTest, TheIssuedSecretIsReadOnceAndWrittenThrough)
{
    LocalData::updateSigningPair("654321", "ServerSecret1234");
    // A second store over the same file sees the entry, which shows that the update reached the
    // file and did not stay in memory only.
    pf::CredentialStore another(fileCredentials());
    // Written through to the store, the key with its secret in one entry.
    EXPECT_EQ(another.secret("LUMORA_SIGNING_PAIR"), R"({"key":"654321","secret":"ServerSecret1234"})");
    // The key is not also written to the settings store.
    EXPECT_FALSE(settings.contains("LUMORA_KEY"));

    // A fresh start reads the store once; after that the secret comes from memory.
    pf::CredentialStore restarted(fileCredentials());
    // Makes the restarted store the one LocalData reads from; the first getSecret is the single
    // read from disk.
    pf::CredentialStore::setShared(&restarted);
    EXPECT_EQ(LocalData::getSecret(), "ServerSecret1234");
    // With the backing file gone, the reads below can only succeed if the pair was kept in memory
    // after the first read.
    ASSERT_TRUE(QFile::remove(fileCredentials().filePath));
    EXPECT_EQ(LocalData::getSigningPair().key, "654321");
    EXPECT_EQ(LocalData::getSigningPair().secret, "ServerSecret1234");
}

// Each case leaves a key in the settings but a credential file that yields no usable secret. The
// key must be dropped, not paired with the configured secret, and the failure must be logged.
TEST_F(LocalDataTest, AnIssuedKeyWhoseSecretCannotBeReadIsDropped)
{
    // An empty contents value means no file is written at all, which covers the lost-file case.
    const std::pair<const char *, QByteArray> files[] = {
        {"file lost", {}},
        {"damaged file", QByteArray("\x93\x00{\"LUMORA_SECRET\":", 19)},
        {"entry missing", R"({"NORMALUSERINFO.psw":"x"})"},
        {"secret of the wrong type", R"({"LUMORA_SECRET":42})"},
    };
    for (const auto &[name, contents] : files) {
        SCOPED_TRACE(name);
        settings.setJsonValue("LUMORA_KEY", "654321"); // as earlier builds stored it
        // Each case starts without the file; a case with contents writes it afresh.
        QFile::remove(fileCredentials().filePath);
        if (!contents.isEmpty()) {
            QFile file(fileCredentials().filePath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        // A new store for each case, so no entry read in an earlier iteration can answer.
        pf::CredentialStore restarted(fileCredentials());
        pf::CredentialStore::setShared(&restarted);
        pf::LogCapture log;
        const LocalData::SigningPair pair = LocalData::getSigningPair();
        EXPECT_EQ(pair.key, "100001");
        EXPECT_EQ(pair.secret, "BuiltInSecret000");
        EXPECT_FALSE(settings.contains("LUMORA_KEY")); // the next log-in exchanges keys again
        EXPECT_TRUE(log.contains("signing secret cannot be read"));
        // Restores the fixture's store before restarted goes out of scope at the end of the
        // iteration, so the shared pointer never outlives its store.
        pf::CredentialStore::setShared(&credentials);
    }
}

// A token found in the settings is returned on the first read, moved into the credential store and
// erased from the settings; later updates go only to the credential store.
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
    // The customer id is the token's text before its first '#': "7#session" gives "7".
    EXPECT_EQ(LocalData::getCid(), "7");
}

TEST_F(LocalDataTest, CustomerIdIsTheTokenBeforeTheFirstHash)
{
    // Traced: "42#abc#d" stops at the first '#' and gives "42"; "42abc" has no '#' and gives an
    // empty id; "   " is not trimmed; "#x" has nothing before the '#'.
    const std::pair<QString, QString> cases[] = {
        {"42#abc#d", "42"}, {"42abc", ""}, {"", ""}, {"   ", "   "}, {"#x", ""}};
    for (const auto &[token, cid] : cases) {
        LocalData::updateUserToken(token);
        EXPECT_EQ(LocalData::getCid(), cid) << token.toStdString();
    }
    // A null token leaves getUserToken returning an empty string.
    LocalData::updateUserToken(QString());
    EXPECT_EQ(LocalData::getUserToken(), "");
}

// With nobody logged in, writes are ignored and reads give the defaults. After logIn("7") the
// writes stick, and logIn("8") shows the defaults again, because the values are kept per user ID.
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

// The card history and the merchant history take the same keywords but drop entries differently
// once they reach five.
TEST_F(LocalDataTest, SearchHistoriesKeepFiveDistinctKeywords)
{
    LocalData::updateMemberCardSearchOfHistoryRecord("a");
    EXPECT_TRUE(LocalData::getMemberCardSearchOfHistoryRecord().isUndefined()); // logged out
    logIn("7");
    for (const char *keyword : {"a", "b", "c", "d"}) {
        LocalData::updateMemberCardSearchOfHistoryRecord(keyword);
        LocalData::updateMerchantSearchOfHistoryRecord(keyword);
    }
    // Below five entries the newest keyword goes first: after a, b, c, d the list is d, c, b, a.
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"d", "c", "b", "a"})));
    LocalData::updateMemberCardSearchOfHistoryRecord("b");
    // A keyword already present moves to the front instead of being added twice.
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"b", "d", "c", "a"})));
    // A keyword that is only whitespace is not stored, as the next expectation shows: only "e" is
    // added.
    LocalData::updateMemberCardSearchOfHistoryRecord(" \n");
    LocalData::updateMemberCardSearchOfHistoryRecord("e");
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"e", "b", "d", "c", "a"})));
    // Full: the card history drops its oldest and puts the new one first; one searched again moves up.
    LocalData::updateMemberCardSearchOfHistoryRecord("f");
    // Traced: the full list e, b, d, c, a loses its last entry, a, and f goes in front.
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"f", "e", "b", "d", "c"})));
    LocalData::updateMemberCardSearchOfHistoryRecord("d");
    // d was already present, so it moves to the front and c, now last, stays; nothing is dropped.
    EXPECT_EQ(LocalData::getMemberCardSearchOfHistoryRecord(), QJsonValue(texts({"d", "f", "e", "b", "c"})));
    // The merchant history, full, drops its first and puts the new one last.
    LocalData::updateMerchantSearchOfHistoryRecord("e");
    LocalData::updateMerchantSearchOfHistoryRecord("f");
    // Traced: the merchant list d, c, b, a takes e in front (e, d, c, b, a), then when full drops
    // its first entry, e, and appends f.
    EXPECT_EQ(LocalData::getMerchantSearchOfHistoryRecord(), QJsonValue(texts({"d", "c", "b", "a", "f"})));
    LocalData::removeMemberCardSearchOfHistoryRecord();
    EXPECT_TRUE(LocalData::getMemberCardSearchOfHistoryRecord().isUndefined());
}

// Each password reads back intact through its getter, yet none of them may appear anywhere in the
// raw bytes of the settings file.
TEST_F(LocalDataTest, PasswordsStayOutOfTheSettingsFile)
{
    LocalData::updateNormalUserInfo("13800138000", "pw-normal-1");
    LocalData::updateRememberAccount("13800138000", "pw-remember-2");
    // A name of a single space is read back as an empty name.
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

    // An empty password removes the remembered account entirely rather than storing the account
    // without one.
    LocalData::updateRememberAccount("13800138000", QString());
    EXPECT_FALSE(LocalData::getRememberAccount().has_value());
}

TEST_F(LocalDataTest, FlagsAndTypedHelpers)
{
    // The history flag is null until it is first set, then reads "1"; the guide flag reads true
    // and remember reads false before anything is stored.
    EXPECT_TRUE(LocalData::getFlagOfHistoryRecord().isNull());
    LocalData::updateFlagOfHistoryRecord();
    EXPECT_EQ(LocalData::getFlagOfHistoryRecord(), "1");
    EXPECT_TRUE(LocalData::getGuide(3));
    EXPECT_FALSE(LocalData::getRemember());
    LocalData::updateRemember(true);
    EXPECT_TRUE(LocalData::getRemember());

    // A missing string key gives an empty QString that is not null, and a missing integer key
    // gives 0.
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("RegionParkingName"), "");
    EXPECT_FALSE(UserDefaultsHelper::getStringForKey("RegionParkingName").isNull());
    EXPECT_EQ(UserDefaultsHelper::getIntForkey("x"), 0);
    EXPECT_FALSE(UserDefaultsHelper::getDictForKey("ParkingAddressModel").has_value());
    // A JSON null inside a stored dictionary survives the round trip.
    UserDefaultsHelper::setDictForKey(QJsonObject{{"room", "101"}, {"id", QJsonValue::Null}},
                                      "ParkingAddressModel");
    EXPECT_EQ(UserDefaultsHelper::getDictForKey("ParkingAddressModel"),
              (QJsonObject{{"room", "101"}, {"id", QJsonValue::Null}}));
    UserDefaultsHelper::setBoolForKey(true, "b");
    EXPECT_TRUE(UserDefaultsHelper::getBoolForKey("b"));

    // The weather time round-trips to the second.
    LocalData::updateWeatherUpdateTime(pf::Date(1400000123));
    EXPECT_EQ(LocalData::getWeatherUpdateTime(), pf::Date(1400000123));
}

TEST_F(LocalDataTest, UserRecordFromAReplyAndBack)
{
    // The reply mixes numbers, a null, a key the record doesn't declare, and text.
    const QJsonObject reply =
        QJsonDocument::fromJson(
            R"({"id":7,"build_name":"A","is_show_in_neighbor":1,"nickname":null,"unknown":"x","mobile":"138"})")
            .object();
    pf::LogCapture log;
    const LMUserDetail user = LMUserDetail::userDetailWithDic(reply);
    // Unlike BaseModel in the next test, an undeclared key such as "unknown" logs nothing here.
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(user.ID, "7");
    EXPECT_EQ(user.buildName, "A");
    EXPECT_TRUE(user.nickname.isNull());
    // Building a record from a reply does not log anyone in; only updateUserDetail does.
    EXPECT_FALSE(LMUserDetail::isLogin());

    LMUserDetail::updateUserDetail(user);
    ASSERT_TRUE(LMUserDetail::isLogin());
    const LMUserDetail stored = *LMUserDetail::getUserDetail();
    EXPECT_EQ(stored.ID, "7");
    EXPECT_EQ(stored.buildName, "A");
    EXPECT_EQ(stored.mobile, "138");
    // The number 1 from the reply is stored as the text "1".
    EXPECT_EQ(stored.showInNeighbor, "1");
    // The mobile number goes with the record under "userMobile", follows a new record and leaves with it.
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userMobile"), "138");
    LMUserDetail other = user;
    other.mobile = "13900139000";
    LMUserDetail::updateUserDetail(other);
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userMobile"), "13900139000");
    // A record with an empty mobile removes the "userMobile" key rather than storing an empty
    // value.
    other.mobile.clear();
    LMUserDetail::updateUserDetail(other);
    EXPECT_FALSE(settings.contains("userMobile"));
    LMUserDetail::updateUserDetail(user);

    // Logging out with nullopt clears "userMobile" together with the record.
    LMUserDetail::updateUserDetail(std::nullopt);
    EXPECT_FALSE(LMUserDetail::isLogin());
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userMobile"), "");
    // Bytes that cannot be read as a record leave the user logged out.
    settings.setValue("USER_DETAIL", QByteArray("damaged"));
    EXPECT_FALSE(LMUserDetail::isLogin());
}

TEST(BaseModelTest, FillsDeclaredFieldsWithTextAndLogsTheRest)
{
    // Traced: 12 becomes "12", 3.5 becomes "3.5", null stays a null QString, true becomes "1" in
    // the inherited ok field, and the array under "extra" has no field to go to.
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
    // Exactly one log line, for the only key that matched no field.
    EXPECT_EQ(log.lines(), QStringList{"----------接口字段---extra------未发现----"});

    Goods fromText;
    // Text that is a JSON array, not an object, leaves every field untouched.
    fromText.initWithString(R"(["not", "a", "dictionary"])");
    EXPECT_TRUE(fromText.oid.isNull());
    fromText.initWithData(R"({"name":"B"})");
    EXPECT_EQ(fromText.name, "B");

    // The id comes from "id" alone: a key "oid" neither makes one nor replaces it.
    for (const char *text :
         {R"({"rlt":0,"oid":"9"})", R"({"id":"5","oid":"9"})", R"({"oid":"9","id":"5"})"}) {
        Goods record;
        record.initWithData(text);
        // The expected oid is "5" whenever the text has "id", in either key order, and null
        // otherwise.
        EXPECT_EQ(record.oid,
                  QJsonDocument::fromJson(text).object().contains("id") ? QStringLiteral("5") : QString())
            << text;
    }
}

TEST_F(LocalDataTest, ADamagedUserRecordKeepsWhatStillNamesTheUserAndSaysOnceWhenNothingDoes)
{
    LMUserDetail user;
    user.ID = "7";
    user.mobile = "13800138000";
    user.nickname = "阿明";
    LMUserDetail::updateUserDetail(user);
    // The stored bytes are truncated below, relying on ID and mobile being written before
    // nickname.
    const QByteArray whole = settings.data("USER_DETAIL").value();
    const QByteArray firstFields = whole.left(whole.indexOf("nickname") + 4); // cut inside a later key

    pf::LogCapture log;
    settings.setValue("USER_DETAIL", firstFields);
    const std::optional<LMUserDetail> kept = LMUserDetail::getUserDetail();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ID, "7");
    EXPECT_EQ(kept->mobile, "13800138000");
    EXPECT_TRUE(kept->nickname.isNull());
    // A single log line names the fields that were recovered but not their values, so the phone
    // number stays out of the log.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains("ID, mobile"));
    EXPECT_FALSE(log.lines().first().contains("13800138000"));
    // The partial record still counts as a log-in; the next expectation relies on the record
    // having been written back in readable form, so no second message appears.
    EXPECT_TRUE(LMUserDetail::isLogin());
    EXPECT_EQ(log.lines().size(), 1) << "the record is written again, so it is said once";
    // A partial recovery does not raise the flag for the log-in screen.
    EXPECT_FALSE(LMUserDetail::takeLogInUnreadable());

    // Nothing that names the user: logged out, said in the log and, once, to the log-in screen.
    for (const QByteArray &damaged : {QByteArray("\xa3\x62ID", 4), QByteArray("\x93\x00garbage", 9)}) {
        settings.setValue("USER_DETAIL", damaged);
        EXPECT_FALSE(LMUserDetail::isLogin());
        EXPECT_FALSE(settings.contains("USER_DETAIL"));
        EXPECT_TRUE(LMUserDetail::takeLogInUnreadable());
        EXPECT_FALSE(LMUserDetail::takeLogInUnreadable());
    }
    EXPECT_TRUE(log.contains("names no user"));
}

namespace {

// Stores pair after pair as the key exchange does, printing each round once its write returned.
const testsupport::ChildJob pairStream("signing-pair-stream", [] {
    // The child shares no memory with the test, so it builds its own settings store, file-backed
    // credential store and environment in the folder that the parent passes through an environment
    // variable.
    const QString folder = qEnvironmentVariable("HALVIO_PAIR_FOLDER");
    pf::SettingsStore settings(folder + QStringLiteral("/settings.cbor"));
    pf::SettingsStore::setStandard(&settings);
    pf::CredentialStore::Options options;
    options.backend = pf::CredentialStore::Backend::File;
    options.filePath = folder + QStringLiteral("/credentials");
    pf::CredentialStore credentials(options);
    pf::CredentialStore::setShared(&credentials);
    AppEnvironment environment(AppEnvironment::Config{});
    AppEnvironment::install(&environment);
    // Runs until it is killed; a printed round means that round's update had returned, and the
    // flush gets the line to the parent without delay.
    for (qint64 round = 1;; ++round) {
        LocalData::updateSigningPair(QStringLiteral("key%1").arg(round),
                                     QStringLiteral("secret%1").arg(round));
        std::printf("%lld\n", static_cast<long long>(round));
        std::fflush(stdout);
    }
    return 0;
});

} // namespace

// Forty times, the child is killed after 1 to 5 confirmed rounds and the pair is read from fresh
// stores over its files. The pair must be issued, must be at least the last confirmed round, and
// its key and secret must come from the same round.
TEST_F(LocalDataTest, AKillWhileKeysAreStoredLeavesAPairThatBelongsTogether)
{
    const QString folder = testsupport::dataFolder() + QStringLiteral("/pairs");
    QProcessEnvironment extra;
    extra.insert("HALVIO_PAIR_FOLDER", folder);
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE(kill);
        const std::unique_ptr<QProcess> child = testsupport::startChild("signing-pair-stream", extra);
        ASSERT_TRUE(child);
        qint64 done = 0;
        // Traced: for kill 7 the loop waits until round 7 % 5 + 1 = 3 is printed.
        while (done < 1 + kill % 5) {
            if (!child->canReadLine()) {
                // Waits up to 30 seconds only when no complete line is buffered, because
                // canReadLine ignores a partial line.
                ASSERT_TRUE(child->waitForReadyRead(30000));
            }
            // Keeps the last round printed; several lines can arrive in one read.
            while (child->canReadLine())
                done = child->readLine().trimmed().toLongLong();
        }
        // The kill may land while a later round is being written, which is the case under test.
        child->kill();
        ASSERT_TRUE(child->waitForFinished(30000));

        pf::SettingsStore restartedSettings(folder + QStringLiteral("/settings.cbor"));
        pf::SettingsStore::setStandard(&restartedSettings);
        pf::CredentialStore::Options options = fileCredentials();
        options.filePath = folder + QStringLiteral("/credentials");
        pf::CredentialStore restarted(options);
        pf::CredentialStore::setShared(&restarted);
        const LocalData::SigningPair pair = LocalData::getSigningPair();
        ASSERT_TRUE(pair.issued);
        // Keys read "key<n>", so mid(3) is the round. It may exceed the last confirmed round
        // because the child keeps writing until the kill lands.
        EXPECT_GE(pair.key.mid(3).toLongLong(), done);
        // A secret from another round than its key would mean the store kept half of a pair.
        EXPECT_EQ(pair.secret, "secret" + pair.key.mid(3));
        // Restores the fixture's stores before the restarted locals are destroyed at the end of
        // the iteration.
        pf::SettingsStore::setStandard(&settings);
        pf::CredentialStore::setShared(&credentials);
    }
}
