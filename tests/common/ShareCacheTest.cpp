/*
 * Writes JSON arrays and objects through ShareCache and reads them back as the fixture's virtual
 * clock moves. Entries end after their lifetime. An empty array keeps the stored one, but an empty
 * object replaces it. An entry of the other kind, or text that is not JSON, reads as an empty
 * array or as no object.
 */
#include "app/common/ShareCache.h"

#include "platform/foundation/DiskCache.h"
#include "tests/common/StoreFixture.h"

namespace {

class ShareCacheTest : public StoreFixture {
protected:
    pf::VirtualScheduler &virtualClock()
    {
        // The downcast takes the shared scheduler to be the virtual one the fixture installs.
        return static_cast<pf::VirtualScheduler &>(pf::Scheduler::shared());
    }
};

} // namespace

TEST_F(ShareCacheTest, EntriesExpireAfterTheirLifetime)
{
    ShareCache::setArrayCacheWithDays(QJsonArray{1}, "recommendcards_7", 1);
    ShareCache::setArrayCacheWithDays(QJsonArray{2}, "homecards_7", 0);
    // One day is 86400 seconds: at 86399 the entry is still there, and one second later it is
    // gone.
    virtualClock().advance(86399);
    EXPECT_TRUE(ShareCache::hasArrayCahceForKey("recommendcards_7"));
    virtualClock().advance(1);
    EXPECT_FALSE(ShareCache::hasArrayCahceForKey("recommendcards_7"));
    EXPECT_EQ(ShareCache::getArrayCacheForKey("recommendcards_7"), QJsonArray());

    // The clock already stands 86400 seconds past the writes, so this leaves it one second short
    // of the default lifetime, which the zero-day entry is expected to get.
    virtualClock().advance(ShareCache::kDefaultLifetime - 86401);
    EXPECT_EQ(ShareCache::getArrayCacheForKey("homecards_7"), QJsonArray{2});
    virtualClock().advance(1);
    EXPECT_FALSE(ShareCache::hasArrayCahceForKey("homecards_7"));
}

TEST_F(ShareCacheTest, EmptyArraysKeepAndEmptyDictionariesReplace)
{
    ShareCache::setArrayCache(QJsonArray{1, 2}, "community_7");
    ShareCache::setArrayCache(QJsonArray(), "community_7");
    EXPECT_EQ(ShareCache::getArrayCacheForKey("community_7"), (QJsonArray{1, 2}));

    ShareCache::setDicCache(QJsonObject{{"a", 1}}, "configdata_7");
    ShareCache::setDicCache(QJsonObject(), "configdata_7");
    EXPECT_EQ(ShareCache::getDicCacheForKey("configdata_7"), QJsonObject());
}

TEST_F(ShareCacheTest, WrongKindsAndDamagedBytesReadAsNothing)
{
    ShareCache::setDicCache(QJsonObject{{"a", 1}}, "WEATHERKEY");
    EXPECT_EQ(ShareCache::getArrayCacheForKey("WEATHERKEY"), QJsonArray());
    ShareCache::setArrayCache(QJsonArray{1}, "list");
    EXPECT_FALSE(ShareCache::getDicCacheForKey("list").has_value());
    // Text that does not parse as JSON is put straight into the disk cache, so ShareCache finds it
    // under its key.
    pf::DiskCache::shared().set("bad", "{not json", 100);
    EXPECT_EQ(ShareCache::getArrayCacheForKey("bad"), QJsonArray());
    EXPECT_FALSE(ShareCache::getDicCacheForKey("bad").has_value());
}

TEST(ShareCacheKeyTest, ImageKeys)
{
    // The key is the last path part with its dots removed.
    EXPECT_EQ(ShareCache::ImageCacheKey("http://x/a/photo.v2.jpg"), "photov2jpg");
    EXPECT_EQ(ShareCache::ImageCacheKey(QString()), "defaultImageKey");
    EXPECT_EQ(ShareCache::ImageCacheKey("   "), "defaultImageKey");
}
