#include "platform/device/PushDropFolder.h"
#include "platform/device/PushService.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// What a running app does with pushes: keeps every payload it is handed.
struct Receiver {
    explicit Receiver(PushService &push)
    {
        QObject::connect(&push, &PushService::didRegister,
                         [this](const QByteArray &token) { tokens << token; });
        QObject::connect(&push, &PushService::didFailToRegister,
                         [this](const QString &error) { errors << error; });
        QObject::connect(&push, &PushService::didReceive,
                         [this](const QJsonObject &payload) { payloads << payload; });
    }
    QList<QByteArray> tokens;
    QStringList errors;
    QList<QJsonObject> payloads;
};

void writeInto(const QString &folder, const QString &name, const QByteArray &bytes)
{
    // The bytes are written under a .part name and renamed only once the file is closed, so the
    // watched folder sees the final name only when the file is complete.
    QFile file(QDir(folder).filePath(name + ".part"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(QFile::rename(file.fileName(), QDir(folder).filePath(name)));
}

} // namespace

TEST(Push, RegistrationAnswersTheSetTokenOrTheSetError)
{
    StandInPushService push;
    Receiver app(push);
    EXPECT_FALSE(push.setDeviceToken(QStringLiteral("abc")));
    EXPECT_FALSE(push.setDeviceToken(QStringLiteral("zz00")));
    // Spaces in a token are ignored; describeToken then prints the bytes in groups of four inside
    // angle brackets.
    ASSERT_TRUE(push.setDeviceToken(QStringLiteral("0a1b2c3d4e5f6071 8293")));
    push.registerForRemoteNotifications(PushService::Badge | PushService::Sound | PushService::Alert);
    ASSERT_EQ(app.tokens.size(), 1);
    EXPECT_EQ(PushService::describeToken(app.tokens[0]), QStringLiteral("<0a1b2c3d 4e5f6071 8293>"));
    // Badge, Sound and Alert combine to 7, which is the value recorded.
    EXPECT_EQ(push.registrations(), QList<int>{7});

    push.setRegistrationError(QStringLiteral("no network"));
    push.registerForRemoteNotifications(7);
    EXPECT_EQ(app.errors, QStringList{"no network"});
}

TEST(Push, PayloadDroppedIntoTheFolderReachesTheRunningApp)
{
    StandInPushService push;
    Receiver app(push);
    const QString folder = QDir(testsupport::dataFolder()).filePath("push");
    // The folder's callback forwards each payload to the service, which emits it to the app.
    PushDropFolder drop(folder, [&push](const QJsonObject &payload) { push.deliver(payload); });
    ASSERT_TRUE(drop.isWatching());

    writeInto(folder, "1.json", R"({"aps":{"alert":"物业通知"},"m":"c3|42"})");
    ASSERT_TRUE(testsupport::waitFor([&] { return !app.payloads.isEmpty(); }));
    EXPECT_EQ(app.payloads[0]["aps"].toObject()["alert"].toString(), QStringLiteral("物业通知"));
    EXPECT_EQ(app.payloads[0]["m"].toString(), QStringLiteral("c3|42"));
    // A delivered file is removed from the folder.
    EXPECT_FALSE(QFile::exists(folder + "/1.json"));

    // Not an object: set aside, not delivered.
    writeInto(folder, "2.json", "[1, 2]");
    ASSERT_TRUE(testsupport::waitFor([&] { return QFile::exists(folder + "/2.json.rejected"); }));
    // The rejected file is no longer a candidate, so a manual collect finds nothing to deliver.
    EXPECT_EQ(drop.collect(), 0);
    EXPECT_EQ(app.payloads.size(), 1);
}
