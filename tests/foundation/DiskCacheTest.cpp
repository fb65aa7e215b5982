/*
 * Tests the disk cache under a virtual clock. Entries expire once their lifetime in seconds has
 * fully passed, while zero, negative, huge and infinite lifetimes outlast a very long advance.
 * Every key, whatever it contains, becomes one flat file inside the cache folder. Damaged files
 * read as absent with one log line and are replaced by the next write. The shared cache follows
 * the current XDG cache location without recreating a removed folder, and concurrent writers never
 * produce a mixed value.
 */
#include "platform/foundation/DiskCache.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/VirtualScheduler.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using pf::DiskCache;
using pf::ScopedVirtualScheduler;

namespace {

QString cacheFolder()
{
    return testsupport::dataFolder() + "/disk-cache";
}

} // namespace

TEST(DiskCache, KeepsAnEntryOnlyUntilItExpires)
{
    // The cache's clock reads this scheduler, so advance moves time without waiting.
    ScopedVirtualScheduler clock;
    DiskCache cache(cacheFolder());
    ASSERT_TRUE(cache.set("recommendcards_7", "[1,2]", 86400));

    clock->advance(86399);
    EXPECT_TRUE(cache.contains("recommendcards_7"));
    EXPECT_EQ(cache.data("recommendcards_7"), QByteArray("[1,2]"));
    // At exactly 86400 seconds the entry is gone, so the lifetime's end is exclusive.
    clock->advance(1);
    EXPECT_FALSE(cache.contains("recommendcards_7"));
    EXPECT_FALSE(cache.data("recommendcards_7"));

    // Storing again starts a new lifetime.
    ASSERT_TRUE(cache.set("recommendcards_7", "[3]", 10));
    EXPECT_EQ(cache.data("recommendcards_7"), QByteArray("[3]"));
}

TEST(DiskCache, LifetimesThatNeverExpire)
{
    ScopedVirtualScheduler clock;
    DiskCache cache(cacheFolder());
    // A default lifetime of 0 means entries stored without a lifetime do not expire.
    EXPECT_EQ(cache.defaultLifetime(), 0);
    ASSERT_TRUE(cache.set("default", "d"));
    ASSERT_TRUE(cache.set("zero", "z", 0));
    ASSERT_TRUE(cache.set("negative", "n", -5));
    ASSERT_TRUE(cache.set("huge", "h", 3.4e38));
    ASSERT_TRUE(cache.set("infinite", "i", std::numeric_limits<double>::infinity()));

    clock->advance(1e12);
    for (const char *key : {"default", "zero", "negative", "huge", "infinite"})
        EXPECT_TRUE(cache.contains(key)) << key;

    // The new default applies only to entries stored after it is set.
    cache.setDefaultLifetime(60);
    ASSERT_TRUE(cache.set("default", "d"));
    clock->advance(60);
    EXPECT_FALSE(cache.contains("default"));
}

TEST(DiskCache, KeysNeverReachOutsideItsFolder)
{
    ScopedVirtualScheduler clock;
    const QString outside = testsupport::dataFolder();
    DiskCache cache(cacheFolder());
    // Dots, slashes, absolute paths and the empty string are each stored and read back. All of
    // them stay as seven flat files in the cache folder, with no subfolders and nothing beside it
    // in the data folder.
    const QString keys[] = {"../escaped", "../../etc/passwd", "/tmp/absolute", "a/b/c", "..",
                            "",           "WEATHERKEY"};
    for (const QString &key : keys)
        ASSERT_TRUE(cache.set(key, key.toUtf8(), 100)) << qPrintable(key);

    for (const QString &key : keys)
        EXPECT_EQ(cache.data(key), key.toUtf8()) << qPrintable(key);
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"disk-cache"}));
    EXPECT_EQ(QDir(cacheFolder()).entryList(QDir::Files).size(), int(std::size(keys)));
    EXPECT_TRUE(QDir(cacheFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST(DiskCache, ReplacesRemovesAndIgnoresDamagedEntries)
{
    ScopedVirtualScheduler clock;
    DiskCache cache(cacheFolder());
    ASSERT_TRUE(cache.set("configdata_7", "{\"a\":1}", 100));
    // Storing empty bytes replaces the entry and reads back as empty, which differs from absent.
    ASSERT_TRUE(cache.set("configdata_7", "", 100));
    EXPECT_EQ(cache.data("configdata_7"), QByteArray(""));
    cache.remove("configdata_7");
    EXPECT_FALSE(cache.contains("configdata_7"));
}

TEST(DiskCache, DamagedEntryReadsAsAbsentWithOneLogLineAndIsReplacedOnTheNextWrite)
{
    ScopedVirtualScheduler clock;
    DiskCache cache(cacheFolder());
    ASSERT_TRUE(cache.set("configdata_7", "{\"a\":1}", 100));
    // The file is found by listing the folder, so the test does not depend on how keys become file
    // names.
    const QStringList files = QDir(cacheFolder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString path = cacheFolder() + "/" + files.first();
    QByteArray whole;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
    }
    QByteArray noise(64, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // Cases for damage that can be recognised: a cut inside the header, an empty file, arbitrary
    // bytes and a bare JSON body without the cache's own framing.
    const std::pair<const char *, QByteArray> damaged[] = {
        {"truncated inside the header", whole.left(11)},
        {"truncated to nothing", QByteArray()},
        {"random bytes", noise},
        {"another format", QByteArray("{\"a\":1}")},
    };
    for (const auto &[what, content] : damaged) {
        SCOPED_TRACE(what);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        pf::LogCapture log;
        EXPECT_FALSE(cache.data("configdata_7"));
        EXPECT_FALSE(cache.contains("configdata_7"));
        // Reading twice, through data and contains, still logs one line.
        EXPECT_EQ(log.lines().size(), 1);
        // The next write replaces the damaged file and reads back normally.
        ASSERT_TRUE(cache.set("configdata_7", "{\"a\":2}", 100));
        EXPECT_EQ(cache.data("configdata_7"), QByteArray("{\"a\":2}"));
    }
}

TEST(DiskCache, SharedCacheFollowsTheCachesFolderAndNeverBringsBackARemovedOne)
{
    DiskCache &shared = DiskCache::shared();
    EXPECT_EQ(shared.folder(), pf::Files::cachesFolder() + "/DiskCache");
    ASSERT_TRUE(shared.set("WEATHERKEY", "{}"));
    EXPECT_EQ(shared.data("WEATHERKEY"), QByteArray("{}"));

    // Another data folder (as the next test has, or another run): the cache is there, empty at first.
    const QByteArray first = qgetenv("XDG_CACHE_HOME");
    const QString second = testsupport::dataFolder() + "/second";
    qputenv("XDG_CACHE_HOME", (second + "/cache").toUtf8());
    // The folder is worked out again on each use, so changing XDG_CACHE_HOME moves the shared
    // cache at once.
    EXPECT_TRUE(shared.folder().startsWith(second + "/cache/")) << qPrintable(shared.folder());
    EXPECT_FALSE(shared.data("WEATHERKEY"));
    ASSERT_TRUE(shared.set("WEATHERKEY", "[]"));
    EXPECT_EQ(shared.data("WEATHERKEY"), QByteArray("[]"));

    // That folder removed, as a test's is when it ends: asking does not make it again.
    ASSERT_TRUE(QDir(second).removeRecursively());
    EXPECT_FALSE(shared.data("WEATHERKEY"));
    EXPECT_FALSE(shared.contains("WEATHERKEY"));
    shared.remove("WEATHERKEY");
    EXPECT_FALSE(QFileInfo::exists(second));

    qputenv("XDG_CACHE_HOME", first);
    // Back on the first folder, the entry written there at the start is still present.
    EXPECT_EQ(shared.data("WEATHERKEY"), QByteArray("{}"));
}

TEST(DiskCache, IsSafeFromSeveralThreads)
{
    ScopedVirtualScheduler clock;
    DiskCache cache(cacheFolder());
    // The two values differ in size and content, so any read mixing them or cut short matches
    // neither.
    const QByteArray values[] = {QByteArray(4096, 'a'), QByteArray(8192, 'b')};
    std::vector<std::thread> threads;
    std::atomic<int> torn{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                cache.set("shared", values[(t + i) % 2], 100);
                const auto read = cache.data("shared");
                // A read counts as torn if it is missing or equals neither whole value.
                if (!read || (*read != values[0] && *read != values[1]))
                    ++torn;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(torn.load(), 0);
}
