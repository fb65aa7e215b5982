// A start after the settings or credentials file was damaged between runs: what is kept, what the
// log-in screen says, and that no silent log-in goes out without a password.
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/Log.h"
#include "platform/http/HttpTransport.h"
#include "tests/account/AccountFixture.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

const QString kMobile = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("secret1");

enum class Damaged { Settings, Credentials };

// What a run left behind, and how it is damaged before the next start.
struct StoredDamage {
    const char *name;
    Damaged file;
    // The damaged content from the whole file's; none puts a folder in the file's place, and for the
    // credentials an empty text removes the file.
    std::function<std::optional<QByteArray>(const QByteArray &whole)> damage;
    bool loggedIn;            // the resident is still logged in after the start
    bool told;                // the log-in screen says the stored log-in could not be read
    QString number;           // what the log-in screen's number holds
    bool introKept;           // a setting written before the resident's record survives
    QString logged;           // a log line holds this
    bool toldAgain = false;   // a folder stays in the way, so the next start says it again
    bool silentLogIn = false; // the start logs in again with the stored password

    friend void PrintTo(const StoredDamage &value, std::ostream *os) { *os << value.name; }
};

QByteArray cbor(const QCborValue &value)
{
    return value.toCbor();
}

// The settings file's own frame around `entries`, left open so that broken bytes can follow.
QByteArray openSettingsFile(const QCborMap &entries)
{
    QByteArray bytes = QByteArray::fromHex("d9d9f7bf"); // the file's tag, a dictionary of open length
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        bytes += cbor(it.key()) + cbor(it.value());
    return bytes;
}

QCborMap settingsEntries(const QByteArray &whole)
{
    return QCborValue::fromCbor(whole).taggedValue().toMap();
}

class StoredLogInDamage : public AccountFixture, public testing::WithParamInterface<StoredDamage> {
protected:
    QString settingsPath() const { return m_folder + QStringLiteral("/UserDefaults.cbor"); }
    pf::CredentialStore::Options credentialsOptions() const
    {
        pf::CredentialStore::Options options;
        options.backend = pf::CredentialStore::Backend::File;
        options.filePath = m_folder + QStringLiteral("/private/credentials.json");
        return options;
    }

    // A new start over the files on disk: fresh stores and delegate, the tab frame (which shows the
    // log-in when nobody is logged in) and the silent log-in the device check leads to.
    void start()
    {
        delegate.reset();
        pf::SettingsStore::setStandard(nullptr);
        pf::CredentialStore::setShared(nullptr);
        m_settings = std::make_unique<pf::SettingsStore>(settingsPath());
        m_credentials = std::make_unique<pf::CredentialStore>(credentialsOptions());
        pf::SettingsStore::setStandard(m_settings.get());
        pf::CredentialStore::setShared(m_credentials.get());
        server.clearRequests();
        delegate = std::make_unique<PVAppDelegate>(*devices);
        delegate->setupTabBarController();
        delegate->checkUserInfo();
        QCoreApplication::processEvents();
        settle();
    }

    LoginViewController *shownLogin() const
    {
        PVTabBarViewController *frame = delegate->tabBarViewController();
        auto *navigation =
            frame ? qobject_cast<pf::NavigationController *>(frame->presentedViewController()) : nullptr;
        return navigation ? dynamic_cast<LoginViewController *>(navigation->topViewController()) : nullptr;
    }

    std::unique_ptr<pf::SettingsStore> m_settings;
    std::unique_ptr<pf::CredentialStore> m_credentials;
    QString m_folder = testsupport::dataFolder() + QStringLiteral("/run");
};

TEST_P(StoredLogInDamage, KeepsWhatCanBeReadAndSaysWhenTheLogInIsLost)
{
    const StoredDamage &c = GetParam();
    ASSERT_TRUE(QDir().mkpath(m_folder));

    // The run before: the intro seen, then a log-in without "remember", which stores the user record
    // and the number with its password.
    start();
    LocalData::updateIntro(true);
    LocalData::updateRemember(false);
    storeUser();
    LocalData::updateNormalUserInfo(kMobile, kPassword);
    delegate.reset();

    const QString path = c.file == Damaged::Settings ? settingsPath() : credentialsOptions().filePath;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const std::optional<QByteArray> damaged = c.damage(whole);
    ASSERT_TRUE(file.remove());
    if (!damaged) {
        ASSERT_TRUE(QDir().mkpath(path));
    } else if (!(c.file == Damaged::Credentials && damaged->isEmpty())) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*damaged);
        file.close();
    }

    pf::LogCapture log;
    start();
    EXPECT_EQ(LMUserDetail::isLogin(), c.loggedIn);
    LoginViewController *login = shownLogin();
    ASSERT_EQ(login != nullptr, !c.loggedIn);
    EXPECT_EQ(hudText() == LoginViewController::kStoredLogInUnreadable, c.told) << hudText().toStdString();
    if (login) {
        EXPECT_EQ(login->phoneTextField()->text(), c.number);
        EXPECT_TRUE(login->pwdTextField()->text().isEmpty());
    }
    // Without its password the resident is never logged in again silently.
    if (c.silentLogIn) {
        ASSERT_TRUE(waitForRequest("POST", QStringLiteral("/1.0/customer/login")));
        EXPECT_EQ(requestsTo("POST", QStringLiteral("/1.0/customer/login"))[0].formValue("password"),
                  kPassword);
    } else {
        EXPECT_EQ(AppEnvironment::current().transport().pendingCount(), 0);
        EXPECT_TRUE(requestsTo("POST", QStringLiteral("/1.0/customer/login")).isEmpty());
    }
    EXPECT_EQ(LocalData::getIntro(), c.introKept);
    if (!c.logged.isEmpty()) {
        EXPECT_TRUE(log.contains(c.logged)) << log.lines().join('\n').toStdString();
    }
    EXPECT_FALSE(log.contains(kPassword) || log.contains(kMobile));

    // Said once: the next start over the same files is quiet, unless a folder still stands in the way.
    clock->advance(3);
    start();
    ASSERT_EQ(shownLogin() != nullptr, !c.loggedIn);
    EXPECT_EQ(hudText() == LoginViewController::kStoredLogInUnreadable, c.toldAgain);
    EXPECT_EQ(LocalData::getIntro(), c.introKept);
}

std::optional<QByteArray> folder(const QByteArray &)
{
    return std::nullopt;
}

// Cut inside the entry that `key` names.
std::function<std::optional<QByteArray>(const QByteArray &)> cutInside(const QByteArray &key)
{
    return [key](const QByteArray &whole) -> std::optional<QByteArray> {
        return whole.left(whole.indexOf(key) + key.size() + 4);
    };
}

const QString kSettingsDamaged = QStringLiteral("The settings file");
const QString kCredentialsDamaged = QStringLiteral("The credentials file");

INSTANTIATE_TEST_SUITE_P(
    Files, StoredLogInDamage,
    testing::Values(
        StoredDamage{"Intact", Damaged::Settings, [](const QByteArray &whole) { return whole; }, true, false,
                     QString(), true, QString(), false, true},
        StoredDamage{"SettingsEmpty", Damaged::Settings, [](const QByteArray &) { return QByteArray(); },
                     false, true, QString(), false, kSettingsDamaged},
        StoredDamage{"SettingsCutInTheUserRecord", Damaged::Settings, cutInside("USER_DETAIL"), false, true,
                     QString(), true, kSettingsDamaged},
        // Cut after the record: the resident stays, only the number and its password are lost, so there
        // is no silent log-in either.
        StoredDamage{"SettingsCutAfterTheUserRecord", Damaged::Settings, cutInside("NORMALUSERINFO"), true,
                     false, QString(), true, kSettingsDamaged},
        StoredDamage{"SettingsRandomBytes", Damaged::Settings,
                     [](const QByteArray &whole) {
                         QByteArray noise(whole.size(), '\0');
                         for (int i = 0; i < noise.size(); ++i)
                             noise[i] = char((i * 7919 + 13) % 251);
                         return noise;
                     },
                     false, true, QString(), false, kSettingsDamaged},
        StoredDamage{"SettingsJson", Damaged::Settings,
                     [](const QByteArray &) { return QByteArray(R"({"LUMORA_INTRO": true})"); }, false, true,
                     QString(), false, kSettingsDamaged},
        StoredDamage{"SettingsArray", Damaged::Settings,
                     [](const QByteArray &whole) {
                         return cbor(QCborArray{QCborValue(QCborKnownTags::Signature, QCborValue(whole))});
                     },
                     false, true, QString(), false, kSettingsDamaged},
        StoredDamage{"SettingsDeeplyNested", Damaged::Settings,
                     [](const QByteArray &whole) -> QByteArray {
                         QCborMap before = settingsEntries(whole);
                         before.remove(QStringLiteral("USER_DETAIL"));
                         return openSettingsFile(before) + cbor(QStringLiteral("USER_DETAIL")) +
                                QByteArray(200000, '\x81') + QByteArray::fromHex("a0ff");
                     },
                     false, true, QString(), true, kSettingsDamaged},
        StoredDamage{"Settings50MB", Damaged::Settings,
                     [](const QByteArray &whole) -> QByteArray {
                         QCborMap entries = settingsEntries(whole);
                         entries.remove(QStringLiteral("USER_DETAIL"));
                         // The record as 50 MB of data: the data's head (its length in four bytes), then
                         // the bytes.
                         const quint32 size = 50 << 20;
                         QByteArray head(5, '\x5a');
                         qToBigEndian(size, head.data() + 1);
                         return openSettingsFile(entries) + cbor(QStringLiteral("USER_DETAIL")) + head +
                                QByteArray(size, 'u') + QByteArray("\xff");
                     },
                     false, true, QString(), true, QStringLiteral("The stored user record")},
        StoredDamage{"SettingsWrongTypes", Damaged::Settings,
                     [](const QByteArray &whole) {
                         QCborMap entries = settingsEntries(whole);
                         entries.insert(QStringLiteral("USER_DETAIL"), QStringLiteral("10001"));
                         entries.insert(QStringLiteral("NORMALUSERINFO"), 13800138000LL);
                         return cbor(QCborValue(QCborKnownTags::Signature, entries));
                     },
                     false, true, QString(), true, QStringLiteral("The stored user record")},
        StoredDamage{"SettingsFolder", Damaged::Settings, folder, false, true, QString(), false,
                     kSettingsDamaged, true},
        StoredDamage{"CredentialsMissing", Damaged::Credentials,
                     [](const QByteArray &) { return QByteArray(); }, false, false, kMobile, true,
                     QStringLiteral("The stored password cannot be read")},
        // The resident is logged out by then, so the next start reads no password and has nothing to say.
        StoredDamage{"CredentialsFolder", Damaged::Credentials, folder, false, true, kMobile, true,
                     QStringLiteral("credentials file")},
        StoredDamage{"CredentialsWrongTypes", Damaged::Credentials,
                     [](const QByteArray &) {
                         return QByteArray(
                             R"({"NORMALUSERINFO.psw": 7, "LUMORA_USER_TOKEN": "10001#session"})");
                     },
                     false, true, kMobile, true, kCredentialsDamaged},
        StoredDamage{
            "CredentialsCutInThePassword", Damaged::Credentials,
            [](const QByteArray &whole) { return whole.left(whole.indexOf(kPassword.toUtf8()) + 3); }, false,
            true, kMobile, true, kCredentialsDamaged}),
    [](const testing::TestParamInfo<StoredDamage> &info) { return std::string(info.param.name); });

} // namespace
