#include "platform/foundation/CredentialStore.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using pf::CredentialStore;

namespace {

CredentialStore::Options fileOptions()
{
    CredentialStore::Options options;
    options.backend = CredentialStore::Backend::File;
    return options;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CredentialStore, FileBackendKeepsSecretsPrivateAndAcrossRelaunches)
{
    {
        CredentialStore store(fileOptions());
        EXPECT_EQ(store.secret("NORMALUSERINFO.psw"), std::nullopt);
        EXPECT_TRUE(store.setSecret("NORMALUSERINFO.psw", "p@ss 密码"));
        EXPECT_TRUE(store.setSecret("LUMORA_SECRET", "abcdefgh12345678"));
        EXPECT_TRUE(store.setSecret("empty", ""));
    }
    CredentialStore store(fileOptions());
    EXPECT_EQ(store.secret("NORMALUSERINFO.psw"), "p@ss 密码");
    EXPECT_EQ(store.secret("empty"), QString(""));
    EXPECT_TRUE(store.removeSecret("NORMALUSERINFO.psw"));
    EXPECT_EQ(CredentialStore(fileOptions()).secret("NORMALUSERINFO.psw"), std::nullopt);
    EXPECT_EQ(store.secret("LUMORA_SECRET"), "abcdefgh12345678");

    const QFileInfo file(CredentialStore::defaultFilePath());
    EXPECT_TRUE(file.absoluteFilePath().startsWith(testsupport::dataFolder()));
    EXPECT_EQ(file.permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    const QFileInfo folder(file.absolutePath());
    EXPECT_EQ(folder.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
}

TEST(CredentialStore, PasswordNeverReachesTheSettingsFileOrTheLog)
{
    const QString password = QStringLiteral("Secret-Pa55word");
    pf::LogCapture log;
    pf::SettingsStore settings(pf::SettingsStore::defaultPath());
    CredentialStore credentials(fileOptions());
    settings.setValue("NORMALUSERINFO", QVariantMap{{"name", "13800138000"}});
    credentials.setSecret("NORMALUSERINFO", password);

    const QByteArray stored = readAll(settings.path());
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(stored.contains("13800138000"));
    EXPECT_FALSE(stored.contains(password.toUtf8()));
    EXPECT_FALSE(log.contains(password));
}

TEST(CredentialStore, AutomaticChoiceFallsBackWhenNoSecretServiceAnswers)
{
    CredentialStore::Options options;
    options.service = QStringLiteral("halvio-test-%1").arg(QCoreApplication::applicationPid());
    options.timeoutMs = 1500;
    CredentialStore store(options);
    EXPECT_EQ(store.backend(), CredentialStore::Backend::Automatic);
    ASSERT_TRUE(store.setSecret("token", "1024#abc"));
    EXPECT_NE(store.backend(), CredentialStore::Backend::Automatic);
    EXPECT_EQ(store.secret("token"), "1024#abc");
    EXPECT_TRUE(store.removeSecret("token"));
    EXPECT_EQ(store.secret("token"), std::nullopt);
    if (store.backend() == CredentialStore::Backend::File) {
        EXPECT_TRUE(QFile::exists(CredentialStore::defaultFilePath()));
    }
}
