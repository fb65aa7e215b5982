// A kill at any moment of a write leaves the settings file and the credentials file old or new, never
// unreadable, and the next start clears what the killed write left behind.
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/SettingsStore.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>

using pf::CredentialStore;
using pf::SettingsStore;

namespace {

const QString kFolderVariable = QStringLiteral("HALVIO_WRITE_FOLDER");

CredentialStore::Options credentialOptions(const QString &folder)
{
    CredentialStore::Options options;
    options.backend = CredentialStore::Backend::File;
    options.filePath = folder + QStringLiteral("/private/credentials.json");
    return options;
}

QString secretFor(qint64 round)
{
    return QString::number(round).repeated(40);
}

// Writes both files over and over, printing the number of each round once both writes of it are done.
const testsupport::ChildJob writeStream("write-stream", [] {
    const QString folder = qEnvironmentVariable("HALVIO_WRITE_FOLDER");
    SettingsStore settings(folder + QStringLiteral("/UserDefaults.cbor"));
    CredentialStore credentials(credentialOptions(folder));
    for (qint64 round = 1;; ++round) {
        settings.setValue(QStringLiteral("round"), round);
        settings.setValue(QStringLiteral("payload"), QByteArray(2048 + round % 2048, char('a' + round % 26)));
        credentials.setSecret(QStringLiteral("LUMORA_SECRET"), secretFor(round));
        std::printf("%lld\n", static_cast<long long>(round));
        std::fflush(stdout);
    }
    return 0;
});

} // namespace

TEST(KillDuringWrite, SettingsAndCredentialsAreOldOrNewAfterEveryKill)
{
    const QString folder = testsupport::dataFolder() + QStringLiteral("/killed");
    QProcessEnvironment environment;
    environment.insert(kFolderVariable, folder);
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const std::unique_ptr<QProcess> child = testsupport::startChild("write-stream", environment);
        ASSERT_TRUE(child);
        // Let it get 1 to 7 rounds done, so the kill lands at a different point of the stream each time.
        qint64 done = 0;
        while (done < 1 + kill % 7) {
            if (!child->canReadLine()) {
                ASSERT_TRUE(child->waitForReadyRead(30000));
            }
            while (child->canReadLine())
                done = child->readLine().trimmed().toLongLong();
        }
        child->kill();
        ASSERT_TRUE(child->waitForFinished(30000));

        const SettingsStore settings(folder + QStringLiteral("/UserDefaults.cbor"));
        const std::optional<qint64> round = settings.integer(QStringLiteral("round"));
        ASSERT_TRUE(round.has_value());
        EXPECT_GE(*round, done);
        EXPECT_TRUE(settings.data(QStringLiteral("payload")).has_value());

        CredentialStore credentials(credentialOptions(folder));
        const std::optional<QString> secret = credentials.secret(QStringLiteral("LUMORA_SECRET"));
        ASSERT_TRUE(secret.has_value());
        EXPECT_GE(secret->left(secret->size() / 40).toLongLong(), done);
        EXPECT_EQ(*secret, secretFor(secret->left(secret->size() / 40).toLongLong()));

        // The stores just opened have cleared any half-written file the kill left.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"UserDefaults.cbor"}));
        EXPECT_EQ(QDir(folder + QStringLiteral("/private")).entryList(QDir::Files),
                  QStringList({"credentials.json"}));
    }
}
