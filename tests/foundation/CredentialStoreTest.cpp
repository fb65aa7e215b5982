/*
 * Tests the credential store's file backend and its automatic choice of backend. Secrets persist
 * across instances, and the file and its folders carry only owner permissions. A damaged or
 * misplaced file keeps whatever entries can still be read and is reported once, by one log line
 * and a one-shot damage notice. Leftovers of a killed write go away at start, and secrets never
 * reach the settings file or the log. Each check of what was written opens a new CredentialStore
 * over defaultFilePath, so it reads the file rather than one instance's memory.
 */
#include "platform/foundation/CredentialStore.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using pf::CredentialStore;

namespace {

// Forces the file backend so these tests do not depend on a system secret service.
CredentialStore::Options fileOptions()
{
    CredentialStore::Options options;
    options.backend = CredentialStore::Backend::File;
    return options;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CredentialStore, FileBackendKeepsSecretsPrivateAndAcrossRelaunches)
{
    {
        // The writer lives in its own scope and is gone before the next instance reads the file.
        CredentialStore store(fileOptions());
        EXPECT_EQ(store.secret("NORMALUSERINFO.psw"), std::nullopt);
        EXPECT_TRUE(store.setSecret("NORMALUSERINFO.psw", "p@ss 密码"));
        EXPECT_TRUE(store.setSecret("LUMORA_SECRET", "abcdefgh12345678"));
        EXPECT_TRUE(store.setSecret("empty", ""));
    }
    CredentialStore store(fileOptions());
    EXPECT_EQ(store.secret("NORMALUSERINFO.psw"), "p@ss 密码");
    // An empty secret is stored as a value and reads back as "", not as nullopt.
    EXPECT_EQ(store.secret("empty"), QString(""));
    EXPECT_TRUE(store.removeSecret("NORMALUSERINFO.psw"));
    // A fresh instance confirms that the removal reached the file.
    EXPECT_EQ(CredentialStore(fileOptions()).secret("NORMALUSERINFO.psw"), std::nullopt);
    EXPECT_EQ(store.secret("LUMORA_SECRET"), "abcdefgh12345678");

    const QFileInfo file(CredentialStore::defaultFilePath());
    EXPECT_TRUE(file.absoluteFilePath().startsWith(testsupport::dataFolder()));
    // Clears the owner and user read/write bits; any bit left over, such as group, other or
    // execute, fails the check.
    EXPECT_EQ(file.permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    // The private folder and the data folder around it are the user's alone.
    for (const QString &path : {file.absolutePath(), QFileInfo(file.absolutePath()).absolutePath()}) {
        EXPECT_EQ(QFileInfo(path).permissions() &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                  QFile::Permissions())
            << qPrintable(path);
    }
}

TEST(CredentialStore, ADamagedFileKeepsWhatCanStillBeReadWithOneLogLine)
{
    QByteArray whole;
    {
        CredentialStore writer(fileOptions());
        ASSERT_TRUE(writer.setSecret("LUMORA_SECRET", "abcdefgh12345678"));
        ASSERT_TRUE(writer.setSecret("NORMALUSERINFO.psw", "p@ss"));
        // Captured after both setSecret calls succeed, so these bytes hold both entries.
        whole = readAll(CredentialStore::defaultFilePath());
    }
    // Deterministic bytes, the same on every run.
    QByteArray noise(256, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QByteArray brokenSecret = whole;
    // Swaps eight bytes of the first secret for eight bytes that include a NUL. The length stays
    // the same, so only that entry is broken and the password is expected to survive.
    brokenSecret.replace("abcdefgh", QByteArray("ab\x93\x00\x01fgh", 8));
    // Each case gives the file content and the value expected for each key, where nullopt means
    // the entry is lost.
    const struct {
        const char *what;
        QByteArray content;
        std::optional<QString> secret;   // LUMORA_SECRET as read
        std::optional<QString> password; // NORMALUSERINFO.psw as read
    } damaged[] = {
        {"truncated", whole.left(whole.indexOf("p@ss") + 2), "abcdefgh12345678", std::nullopt},
        {"truncated in the first secret", whole.left(whole.indexOf("12345678")), std::nullopt, std::nullopt},
        {"a secret damaged in place", brokenSecret, std::nullopt, "p@ss"},
        {"truncated to nothing", QByteArray(), std::nullopt, std::nullopt},
        {"random bytes", noise, std::nullopt, std::nullopt},
        {"another format", QByteArray("\xd9\xd9\xf7\xa0", 4), std::nullopt, std::nullopt},
        {"a list", QByteArray("[\"abcdefgh12345678\"]"), std::nullopt, std::nullopt},
        {"other kinds beside the texts",
         QByteArray(R"({"LUMORA_SECRET": "abcdefgh12345678", "NORMALUSERINFO.psw": 7, "x": {"p@ss": 1}})"),
         "abcdefgh12345678", std::nullopt},
    };
    for (const auto &c : damaged) {
        SCOPED_TRACE(c.what);
        {
            QFile file(CredentialStore::defaultFilePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
        }
        CredentialStore store(fileOptions());
        // The capture starts after the store is built, so the single expected line must come from
        // the reads.
        pf::LogCapture log;
        EXPECT_EQ(store.secret("LUMORA_SECRET"), c.secret);
        EXPECT_EQ(store.secret("NORMALUSERINFO.psw"), c.password);
        EXPECT_EQ(log.lines().size(), 1); // once, naming the entries kept and never a value
        EXPECT_FALSE(log.contains("abcdefgh") || log.contains("p@ss"));
        // The notice is cleared by taking it, so a second take returns false.
        EXPECT_TRUE(store.takeDamageNotice());
        EXPECT_FALSE(store.takeDamageNotice());
        // The next write keeps every entry that could be read.
        EXPECT_TRUE(store.setSecret("LUMORA_USER_TOKEN", "7#session"));
        CredentialStore restarted(fileOptions());
        EXPECT_EQ(restarted.secret("LUMORA_USER_TOKEN"), "7#session");
        EXPECT_EQ(restarted.secret("LUMORA_SECRET"), c.secret);
        EXPECT_EQ(restarted.secret("NORMALUSERINFO.psw"), c.password);
        EXPECT_FALSE(restarted.takeDamageNotice());
    }
}

TEST(CredentialStore, AFolderInTheFilesPlaceIsSaidOnceAndRefusesWrites)
{
    // Puts a folder where the file belongs. Reads give nothing and writes fail, yet three calls
    // produce a single log line.
    ASSERT_TRUE(QDir().mkpath(CredentialStore::defaultFilePath()));
    CredentialStore store(fileOptions());
    pf::LogCapture log;
    EXPECT_EQ(store.secret("NORMALUSERINFO.psw"), std::nullopt);
    EXPECT_FALSE(store.setSecret("NORMALUSERINFO.psw", "p@ss"));
    EXPECT_EQ(store.secret("NORMALUSERINFO.psw"), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(store.takeDamageNotice());
    EXPECT_FALSE(store.takeDamageNotice());
}

TEST(CredentialStore, StartRemovesWhatAKilledWriteLeftBehind)
{
    {
        CredentialStore writer(fileOptions());
        ASSERT_TRUE(writer.setSecret("LUMORA_SECRET", "abc"));
    }
    const QString folder = QFileInfo(CredentialStore::defaultFilePath()).absolutePath();
    for (const char *name : {"credentials.json.Ab12Cd", "credentials.json.000000"}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"LUMORA_SE");
    }
    CredentialStore store(fileOptions());
    // Building the store removed both leftovers and left the real file and its secret untouched.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"credentials.json"}));
    EXPECT_EQ(store.secret("LUMORA_SECRET"), "abc");
}

TEST(CredentialStore, PasswordNeverReachesTheSettingsFileOrTheLog)
{
    const QString password = QStringLiteral("Secret-Pa55word");
    pf::LogCapture log;
    pf::SettingsStore settings(pf::SettingsStore::defaultPath());
    CredentialStore credentials(fileOptions());
    settings.setValue("NORMALUSERINFO", QVariantMap{{"name", "13800138000"}});
    // The secret uses the same key as the settings entry, so the test shows that the two stores
    // keep separate values.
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
    // Uses a service name unique to this process so concurrent runs do not share entries;
    // timeoutMs bounds how long an unanswering service is waited on.
    options.service = QStringLiteral("halvio-test-%1").arg(QCoreApplication::applicationPid());
    options.timeoutMs = 1500;
    CredentialStore store(options);
    EXPECT_EQ(store.backend(), CredentialStore::Backend::Automatic);
    ASSERT_TRUE(store.setSecret("token", "1024#abc"));
    // The backend stays Automatic until the first write settles it on a concrete one.
    EXPECT_NE(store.backend(), CredentialStore::Backend::Automatic);
    EXPECT_EQ(store.secret("token"), "1024#abc");
    EXPECT_TRUE(store.removeSecret("token"));
    EXPECT_EQ(store.secret("token"), std::nullopt);
    // The file is checked only when the fallback chose the file backend.
    if (store.backend() == CredentialStore::Backend::File) {
        EXPECT_TRUE(QFile::exists(CredentialStore::defaultFilePath()));
    }
}
