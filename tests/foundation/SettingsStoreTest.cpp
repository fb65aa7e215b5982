/*
 * Tests SettingsStore, a key-value store kept in one CBOR file at the path it is given. setValue
 * returns whether the value reached the file, so a new store on the same path reads back every
 * kind of value. Typed getters convert where they can and otherwise return nullopt, and setting an
 * invalid value or removing deletes the key. A damaged file is read as far as possible, logged
 * once without values and reported through takeDamageNotice. Opening deletes what an interrupted
 * write left behind, and writes leave only the file, readable by the owner alone. A failed write
 * keeps the value in memory, and concurrent writers lose nothing.
 */
#include "platform/foundation/SettingsStore.h"

#include "platform/foundation/Log.h"
#include "tests/support/TestSupport.h"

#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using pf::SettingsStore;

namespace {

QString storePath()
{
    // Every test here uses this same file path in the test data folder.
    return testsupport::dataFolder() + "/prefs/UserDefaults.cbor";
}

} // namespace

TEST(SettingsStore, EveryKindSurvivesARelaunch)
{
    // The trailing 123 milliseconds check that dates keep millisecond precision.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1419829500123LL);
    const QVariantMap community{
        {"id", 12}, {"name", "花园"}, {"tags", QVariantList{1, "b", QVariant::fromValue(nullptr)}}};
    {
        SettingsStore store(storePath());
        store.setValue("text", "LUMORA");
        store.setValue("empty", "");
        // A value beyond 32 bits, which must come back typed as LongLong.
        store.setValue("int", 1419829500123LL);
        store.setValue("real", 3.5);
        store.setValue("flag", true);
        store.setValue("data", QByteArray("\0\1\2", 3));
        store.setValue("date", date);
        store.setValue("array", QStringList{"1"});
        store.setValue("emptyArray", QVariantList{});
        store.setValue("dict", community);
        // A stored null differs from absence: the key exists and reads back typed as Nullptr.
        store.setValue("null", QVariant::fromValue(nullptr));
        store.setJsonValue(
            "json", QJsonDocument::fromJson(R"({"id": 9007199254740993, "v": 2.5, "n": null})").object());
    }
    SettingsStore store(storePath());
    EXPECT_EQ(store.string("text"), "LUMORA");
    EXPECT_EQ(store.string("empty"), QString(""));
    EXPECT_EQ(store.string("absent"), std::nullopt) << "absent is not the empty text";
    EXPECT_EQ(store.integer("int"), 1419829500123LL);
    // The stored type survives the round trip, not just the value.
    EXPECT_EQ(store.value("int").typeId(), QMetaType::LongLong);
    EXPECT_EQ(store.real("real"), 3.5);
    EXPECT_EQ(store.value("real").typeId(), QMetaType::Double);
    EXPECT_EQ(store.boolean("flag"), true);
    EXPECT_EQ(store.value("flag").typeId(), QMetaType::Bool);
    EXPECT_EQ(store.data("data"), QByteArray("\0\1\2", 3));
    EXPECT_EQ(store.date("date"), date);
    EXPECT_EQ(store.array("array"), QVariantList{"1"});
    EXPECT_EQ(store.array("emptyArray"), QVariantList{});
    EXPECT_EQ(store.array("absent"), std::nullopt);
    const QVariantMap dict = store.dictionary("dict").value();
    EXPECT_EQ(dict.value("name"), "花园");
    EXPECT_EQ(dict.value("tags").toList().at(2).typeId(), QMetaType::Nullptr);
    EXPECT_TRUE(store.contains("null"));
    EXPECT_EQ(store.value("null").typeId(), QMetaType::Nullptr);
    const QJsonObject json = store.jsonValue("json").toObject();
    EXPECT_EQ(json.value("id").toInteger(), 9007199254740993LL);
    EXPECT_EQ(json.value("v").toDouble(), 2.5);
    EXPECT_TRUE(json.value("n").isNull());
    EXPECT_FALSE(store.value("absent").isValid());
    EXPECT_TRUE(store.jsonValue("absent").isUndefined());
}

TEST(SettingsStore, TypedGettersConvertLikeThePlatformAndRefuseOtherKinds)
{
    SettingsStore store(storePath());
    // Text converts by its leading number after spaces: " 12x" reads as integer 12 and, being
    // nonzero, as true.
    store.setValue("text", " 12x");
    store.setValue("yes", "YES");
    // A real read as an integer drops its fraction, so 2.9 gives 2, but a real is never handed out
    // as text.
    store.setValue("real", 2.9);
    store.setValue("dict", QVariantMap{{"a", 1}});
    EXPECT_EQ(store.integer("text"), 12);
    EXPECT_EQ(store.boolean("text"), true);
    EXPECT_EQ(store.boolean("yes"), true);
    EXPECT_EQ(store.integer("real"), 2);
    EXPECT_EQ(store.string("real"), std::nullopt);
    // Dictionaries, and text asked for as data, are refused rather than converted.
    EXPECT_EQ(store.integer("dict"), std::nullopt);
    EXPECT_EQ(store.array("dict"), std::nullopt);
    EXPECT_EQ(store.data("text"), std::nullopt);
}

TEST(SettingsStore, RemovingAndSettingNothingDeleteTheKeyOnDisk)
{
    {
        SettingsStore store(storePath());
        store.setValue("a", 1);
        store.setValue("b", 2);
        store.setValue("c", 3);
        EXPECT_TRUE(store.remove("a"));
        // An invalid QVariant and an undefined JSON value each delete the key as remove does, and
        // each reports success.
        EXPECT_TRUE(store.setValue("b", QVariant()));
        EXPECT_TRUE(store.setJsonValue("c", QJsonValue(QJsonValue::Undefined)));
    }
    SettingsStore reread(storePath());
    // All three deletions reached the file.
    EXPECT_TRUE(reread.keys().isEmpty());
}

TEST(SettingsStore, DamagedFileKeepsWhatCanStillBeReadWithOneLogLineAndTheNextWriteKeepsIt)
{
    QByteArray whole;
    {
        SettingsStore writer(storePath());
        writer.setValue("LUMORA_INTRO", true);
        writer.setValue("USER_DETAIL", QByteArray(300, 'u'));
        writer.setValue("KDOORSERVER", QVariantList{"/1.0/parvel/doorOpen"});
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The truncation cases below cut this image at known points: 10 bytes past the start of
        // the 300-byte value, or 3 bytes before the end.
        whole = file.readAll();
    }
    // Filler that is the same on every run: byte i is (i * 7919 + 13) mod 251, so byte 0 is 13 and
    // byte 1 is 151.
    QByteArray noise(512, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // The file's tag and a dictionary of open length, with its first entry.
    const QByteArray opened =
        QByteArray::fromHex("d9d9f7bf") + QCborValue("LUMORA_INTRO").toCbor() + QCborValue(true).toCbor();
    const QByteArray key = QCborValue("USER_DETAIL").toCbor();
    const struct {
        const char *what;
        QByteArray content; // empty with `folder`
        QStringList kept;
        bool folder = false;
    } damaged[] = {
        {"truncated in the second entry", whole.left(whole.indexOf("uuuu") + 10), {"LUMORA_INTRO"}},
        {"truncated in the last entry", whole.left(whole.size() - 3), {"LUMORA_INTRO", "USER_DETAIL"}},
        {"truncated to nothing", QByteArray(), {}},
        {"random bytes", noise, {}},
        {"another format", QByteArray("{\"USER_DETAIL\": \"x\"}"), {}},
        {"a list instead of a dictionary", QByteArray("\x83\x01\x02\x03", 4), {}},
        {"nested too deep",
         opened + key + QByteArray(100000, '\x81') + QByteArray::fromHex("a0ff"),
         {"LUMORA_INTRO"}},
        {"keys that are not texts",
         opened + QCborValue(7).toCbor() + QCborValue("x").toCbor() + "\xff",
         {"LUMORA_INTRO"}},
        {"a folder in its place", {}, {}, true},
    };
    for (const auto &c : damaged) {
        SCOPED_TRACE(c.what);
        QFile::remove(storePath());
        // Clears both a file and a folder left by the previous case, since the last case puts a
        // folder at the path.
        QDir(storePath()).removeRecursively();
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(storePath()));
        } else {
            QFile file(storePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
        }
        // The capture starts before the store opens, so it sees the line logged while loading.
        pf::LogCapture log;
        SettingsStore store(storePath());
        QStringList keys = store.keys();
        keys.sort();
        QStringList kept = c.kept;
        kept.sort();
        EXPECT_EQ(keys, kept);
        EXPECT_EQ(log.lines().size(), 1); // naming the entries kept, never a value
        EXPECT_TRUE(log.contains(storePath()));
        EXPECT_FALSE(log.contains("uuuu") || log.contains("doorOpen"));
        // The notice is handed out once; the second call returns false.
        EXPECT_TRUE(store.takeDamageNotice());
        EXPECT_FALSE(store.takeDamageNotice());
        // The first write after the damage must also save the kept entries; with a folder at the
        // path, the write fails.
        EXPECT_EQ(store.setValue("LUMORA_KEY", "123456"), !c.folder);
        // A second store on the same path reads whatever that write left on disk.
        SettingsStore restarted(storePath());
        if (c.folder)
            continue;
        QStringList rereadKeys = restarted.keys();
        rereadKeys.sort();
        kept << "LUMORA_KEY";
        kept.sort();
        EXPECT_EQ(rereadKeys, kept);
        EXPECT_EQ(restarted.string("LUMORA_KEY"), "123456");
        // The rewritten file loads cleanly, with no new notice and no new log line.
        EXPECT_FALSE(restarted.takeDamageNotice());
        EXPECT_EQ(log.lines().size(), 1);
    }
}

TEST(SettingsStore, StartRemovesWhatAKilledWriteLeftBehind)
{
    const QString folder = QFileInfo(storePath()).absolutePath();
    QDir().mkpath(folder);
    // The leftovers are the store's file name plus a six-character suffix; a seven-character
    // suffix, ".bak" or another base name must be left alone.
    const QStringList leftovers{"UserDefaults.cbor.a1B2c3", "UserDefaults.cbor.ZZZZZZ"};
    const QStringList kept{"UserDefaults.cbor.bak", "UserDefaults.cbor.a1B2c3d", "Other.cbor.a1B2c3"};
    for (const QString &name : leftovers + kept) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half");
    }
    // Constructing the store is all it takes for the cleanup to run.
    SettingsStore store(storePath());
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
}

TEST(SettingsStore, WriteLeavesNoTemporaryFilesAndIsPrivate)
{
    SettingsStore store(storePath());
    ASSERT_TRUE(store.setValue("k", "v"));
    const QFileInfo info(storePath());
    // Only the store file remains, with no temporary left by the write.
    EXPECT_EQ(info.dir().entryList(QDir::Files), QStringList({"UserDefaults.cbor"}));
    // No read or write bits for group or others may be set on the file.
    EXPECT_EQ(info.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST(SettingsStore, UnwritableFolderKeepsTheValueForThisRunAndSaysSo)
{
    const QString blocker = testsupport::dataFolder() + "/blocker";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // blocker is a plain file, so the store's folder cannot be created beneath it.
    SettingsStore store(blocker + "/UserDefaults.cbor"); // the folder is a file
    EXPECT_FALSE(store.setValue("k", "v"));
    // The failed write still keeps the value for reads in this run.
    EXPECT_EQ(store.string("k"), "v");
}

TEST(SettingsStore, StandardStoreLivesInTheAppDataFolder)
{
    EXPECT_TRUE(SettingsStore::defaultPath().startsWith(testsupport::dataFolder()));
    SettingsStore::standard().setValue("firstUsed", QStringList{"1"});
    EXPECT_TRUE(QFile::exists(SettingsStore::defaultPath()));
    // The data folder, made by the first write, is the user's alone.
    EXPECT_EQ(QFileInfo(QFileInfo(SettingsStore::defaultPath()).absolutePath()).permissions() & 0x0077,
              QFile::Permissions());

    SettingsStore injected(storePath());
    // setStandard sends standard() to the injected store, which lacks the key; passing nullptr
    // brings the default store back, with its key.
    SettingsStore::setStandard(&injected);
    EXPECT_FALSE(SettingsStore::standard().contains("firstUsed"));
    SettingsStore::setStandard(nullptr);
    EXPECT_TRUE(SettingsStore::standard().contains("firstUsed"));
}

TEST(SettingsStore, ConcurrentWritersLoseNothing)
{
    SettingsStore store(storePath());
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        // Four threads each write 25 distinct keys, 100 in all; a lost update would show as fewer
        // keys in memory or in the file.
        threads.emplace_back(QThread::create([&store, t] {
            for (int i = 0; i < 25; ++i)
                store.setValue(QString("t%1_%2").arg(t).arg(i), i);
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        thread->wait();
    EXPECT_EQ(store.keys().size(), 100);
    // A fresh store on the path checks that the file holds all 100 too.
    EXPECT_EQ(SettingsStore(storePath()).keys().size(), 100);
}
