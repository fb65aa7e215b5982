/*
 * Tests NetImageView together with RemoteImageLoader, against a local ApiServer that serves
 * generated PNGs. Covered are the placeholder and spinner, sharing a loaded picture between views,
 * the bounded memory cache and its eviction, ignoring answers for URLs no longer shown, reporting
 * failures, and fitted copies kept in a DiskCache under fitSizeKey. SetUp installs a fresh loader
 * as the shared one and the disk cache as the fit-size cache. TearDown destroys the views before
 * unhooking both, and only then are the loader and cache members destroyed. waitLoaded runs
 * pending virtual-clock work on every poll, so work queued on that clock, such as making fitted
 * copies, can finish.
 */
#include "app/views/NetImageView.h"

#include "app/views/BMImageCroper.h"
#include "app/views/RemoteImageLoader.h"
#include "platform/foundation/DiskCache.h"
#include "server/ApiServer.h"
#include "tests/views/TestImages.h"
#include "tests/views/ViewsFixture.h"

namespace {

// Records, in order, the image size of every successful load and the HTTP status of every failure,
// across all views of a test.
class Listener : public NetImageViewDelegate {
public:
    void imageViewLoadedImage(NetImageView *view) override { loaded.push_back(view->image().size()); }
    void imageViewFailedToLoadImage(NetImageView *, const pf::HttpError &error) override
    {
        failures.push_back(error.status);
    }
    std::vector<QSizeF> loaded;
    std::vector<int> failures;
};

class NetImageViewTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        // Signatures are not checked, and listenLocal returning 0 means no port, which aborts
        // SetUp. The cache is created before the loader, which is given a raw pointer to it.
        server.setSignatureCheck(false);
        ASSERT_NE(server.listenLocal(), 0);
        serve("/big.png", solidImage(640, 480, Qt::red));
        serve("/other.png", solidImage(30, 30, Qt::green));
        serve("/exact.png", solidImage(100, 80, Qt::yellow));
        cache = std::make_unique<pf::DiskCache>(testsupport::dataFolder() + "/cache-test");
        loader = std::make_unique<RemoteImageLoader>(cache.get());
        RemoteImageLoader::setShared(loader.get());
        NetImageView::setFitSizeCache(cache.get());
        placeholder = pf::Image(solidImage(10, 10, Qt::gray));
    }
    void TearDown() override
    {
        views.clear();
        NetImageView::setFitSizeCache(nullptr);
        RemoteImageLoader::setShared(nullptr);
        ViewsTest::TearDown();
    }

    // A delay of 0 answers at once; a positive delayMs holds the reply back so a test can change
    // URLs while it is pending.
    void serve(const QString &path, const QImage &image, int delayMs = 0)
    {
        server::ApiReply reply{200, pngBytes(image), "image/png"};
        server.on("GET", path, reply.delayed(delayMs));
    }
    QUrl url(const QString &path) const { return QUrl(server.baseUrl() + path); }

    // The fixture's vector owns each view while it is also a subview of the controller's view, so
    // the returned pointer stays valid until TearDown clears the vector. Every view reports to the
    // one shared listener.
    NetImageView *makeView(const QRectF &frame, bool fit = false)
    {
        auto view = std::make_unique<NetImageView>(placeholder, &listener);
        view->setFrame(frame);
        view->setFitSize(fit);
        controller->view()->addSubview(view.get());
        views.push_back(std::move(view));
        return views.back().get();
    }
    // The count is cumulative over all views, and ">=" means loads beyond the count do not fail
    // the wait.
    bool waitLoaded(size_t count)
    {
        return testsupport::waitFor([&] {
            clock->runPending();
            return listener.loaded.size() >= count;
        });
    }

    server::ApiServer server{{QStringLiteral("100001"), QStringLiteral("Placeholder00000")}};
    std::unique_ptr<pf::DiskCache> cache;
    std::unique_ptr<RemoteImageLoader> loader;
    pf::Image placeholder;
    Listener listener;
    std::vector<std::unique_ptr<NetImageView>> views;
};

TEST_F(NetImageViewTest, ShowsPlaceholderAndSpinnerUntilThePictureArrives)
{
    NetImageView *view = makeView(QRectF(0, 0, 100, 80));
    view->setShowActivityIndicator(true);
    ASSERT_NE(view->activityView(), nullptr);
    EXPECT_EQ(view->activityView()->frame(), QRectF(0, 0, 100, 80));
    view->setImageURL(url("/big.png"));
    // Loading is asynchronous, so right after setImageURL the view still shows the placeholder.
    EXPECT_EQ(view->image(), placeholder);

    ASSERT_TRUE(waitLoaded(1));
    EXPECT_EQ(view->image().size(), QSizeF(640, 480));
    // The spinner view is removed when the picture arrives, even though the flag stays set.
    EXPECT_EQ(view->activityView(), nullptr);
    EXPECT_TRUE(view->showActivityIndicator()); // the flag stays set

    // Another view of the same URL gets the picture at once, during setImageURL, without a download.
    NetImageView *second = makeView(QRectF(0, 100, 50, 50));
    second->setImageURL(url("/big.png"));
    EXPECT_EQ(second->image().size(), QSizeF(640, 480));
    EXPECT_EQ(listener.loaded.size(), 2u);
    EXPECT_EQ(loader->downloadsStarted(), 1);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(NetImageViewTest, TheMemoryCacheIsBoundedAndDropsTheLeastRecentlyUsed)
{
    // 640 × 480 and 30 × 30 pictures fit (1,232,400 bytes); the 100 × 80 one more does not.
    loader->setMemoryLimit(1250000);
    for (const char *path : {"/big.png", "/other.png", "/exact.png"}) {
        makeView(QRectF(0, 0, 10, 10))->setImageURL(url(path));
        // Waiting for each load before starting the next fixes the order of use, which makes
        // /big.png the oldest entry.
        ASSERT_TRUE(waitLoaded(listener.loaded.size() + 1)) << path;
    }
    EXPECT_FALSE(loader->isInMemory(url("/big.png")));
    EXPECT_TRUE(loader->isInMemory(url("/other.png")));
    EXPECT_TRUE(loader->isInMemory(url("/exact.png")));
    EXPECT_LE(loader->memoryInUse(), 1250000);
    // What went from memory still comes from the disk cache, without a download.
    EXPECT_FALSE(loader->cachedImage(url("/big.png")).isNull());
    EXPECT_EQ(loader->downloadsStarted(), 3);
}

TEST_F(NetImageViewTest, APictureForAURLNoLongerShownIsIgnored)
{
    // /slow.png answers after 150 ms while /other.png answers at once. The later wait on isLoading
    // proves that the slow answer arrived and was not applied to the view.
    serve("/slow.png", solidImage(20, 20, Qt::black), 150);
    NetImageView *view = makeView(QRectF(0, 0, 100, 80));
    view->setImageURL(url("/slow.png"));
    view->setImageURL(url("/other.png"));
    ASSERT_TRUE(waitLoaded(1));
    EXPECT_EQ(view->image().size(), QSizeF(30, 30));
    ASSERT_TRUE(testsupport::waitFor([&] { return !loader->isLoading(url("/slow.png")); }));
    EXPECT_EQ(view->image().size(), QSizeF(30, 30));
    EXPECT_EQ(listener.loaded.size(), 1u);

    // A null URL shows the placeholder and stops waiting.
    serve("/slow2.png", solidImage(20, 20, Qt::black), 100);
    view->setImageURL(url("/slow2.png"));
    // An empty URL puts the placeholder back straight away, and the delegate hears nothing when
    // /slow2.png finishes.
    view->setImageURL(QUrl());
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(testsupport::waitFor([&] { return !loader->isLoading(url("/slow2.png")); }));
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(listener.loaded.size(), 1u);
}

TEST_F(NetImageViewTest, FailedLoadKeepsThePlaceholderAndTellsTheDelegate)
{
    NetImageView *view = makeView(QRectF(0, 0, 40, 40));
    // No route exists for this path, so the server answers 404. That status is what reaches the
    // delegate, and the placeholder stays.
    view->setImageURL(url("/missing.png"));
    ASSERT_TRUE(testsupport::waitFor([&] { return !listener.failures.empty(); }));
    EXPECT_EQ(listener.failures, std::vector<int>{404});
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_TRUE(listener.loaded.empty());
}

TEST_F(NetImageViewTest, FittedCopyIsTwiceTheViewAndComesFromTheDiskCacheNextTime)
{
    // With fitting on, a 100 × 80 view gets a copy at twice its size, 200 × 160, stored under the
    // key for the URL and the view's size.
    NetImageView *view = makeView(QRectF(0, 0, 100, 80), true);
    view->setImageURL(url("/big.png"));
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(waitLoaded(1));
    EXPECT_EQ(view->image().size(), QSizeF(200, 160));
    EXPECT_TRUE(cache->contains(NetImageView::fitSizeKey(url("/big.png"), QSizeF(100, 80))));

    // Same URL and size: no download and no scaling.
    loader->clearMemoryCache();
    server.clearRequests();
    NetImageView *again = makeView(QRectF(0, 100, 100, 80), true);
    again->setImageURL(url("/big.png"));
    EXPECT_EQ(again->image().size(), QSizeF(200, 160));
    EXPECT_EQ(clock->pendingBackgroundWork(), 0);
    EXPECT_EQ(listener.loaded.size(), 2u);

    // Another size makes a copy of its own.
    NetImageView *wide = makeView(QRectF(0, 200, 50, 50), true);
    wide->setImageURL(url("/big.png"));
    ASSERT_TRUE(waitLoaded(3));
    EXPECT_EQ(wide->image().size(), QSizeF(100, 100));
    EXPECT_TRUE(server.requests().isEmpty()); // the full picture came from the loader's disk cache
}

TEST_F(NetImageViewTest, APictureOfTheViewsOwnSizeIsShownAsItIsAndNotStored)
{
    // The 100 × 80 picture is exactly the view's size, so it is shown unscaled and no copy is
    // stored for it.
    NetImageView *view = makeView(QRectF(0, 0, 100, 80), true);
    view->setImageURL(url("/exact.png"));
    ASSERT_TRUE(waitLoaded(1));
    EXPECT_EQ(view->image().size(), QSizeF(100, 80));
    EXPECT_FALSE(cache->contains(NetImageView::fitSizeKey(url("/exact.png"), QSizeF(100, 80))));
}

TEST_F(NetImageViewTest, ACopyFinishedAfterTheURLChangedIsNeitherShownNorStored)
{
    // Both pictures in the loader's cache first.
    loader->loadImage(url("/big.png"), nullptr);
    loader->loadImage(url("/other.png"), nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] {
        return loader->downloadsStarted() == 2 && !loader->isLoading(url("/big.png")) &&
               !loader->isLoading(url("/other.png"));
    }));

    NetImageView *cell = makeView(QRectF(0, 0, 100, 80), true);
    cell->setImageURL(url("/big.png"));   // a copy is being made…
    cell->setImageURL(url("/other.png")); // …when the reused cell moves on
    // Runs the queued copy work. Only the copy for the current URL, /other.png, is shown, reported
    // and stored, and the green pixel confirms which source it came from.
    clock->runPending();
    EXPECT_EQ(cell->image().size(), QSizeF(200, 160)); // the copy of /other.png (30 × 30 → 200 × 160)
    EXPECT_EQ(cell->image().qimage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(listener.loaded.size(), 1u);
    EXPECT_FALSE(cache->contains(NetImageView::fitSizeKey(url("/big.png"), QSizeF(100, 80))));
    const auto stored = cache->data(NetImageView::fitSizeKey(url("/other.png"), QSizeF(100, 80)));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(QImage::fromData(*stored).pixelColor(5, 5), QColor(Qt::green));
}

// A cell is given its URL before its frame: the copy follows the size the view has when the copy is done.
TEST_F(NetImageViewTest, AViewResizedWhileItsCopyIsMadeGetsACopyOfItsNewSize)
{
    NetImageView *cell = makeView(QRectF(0, 0, 100, 80), true);
    cell->setImageURL(url("/big.png"));
    ASSERT_TRUE(testsupport::waitFor([&] { return !loader->isLoading(url("/big.png")); }));
    // The frame changes after the download but before the copy runs. The copy is then 2 × 50 × 40
    // = 100 × 80 and is stored under the 50 × 40 key.
    cell->setFrame(QRectF(0, 0, 50, 40));
    ASSERT_TRUE(waitLoaded(1));
    EXPECT_EQ(cell->image().size(), QSizeF(100, 80));
    EXPECT_TRUE(cache->contains(NetImageView::fitSizeKey(url("/big.png"), QSizeF(50, 40))));
}

TEST(ImageCroper, StretchesToExactlyTheSizeAtScaleOne)
{
    // The result has exactly the requested pixel size at device pixel ratio 1, and sharedInstance
    // returns the same object on each call.
    const QImage copy = BMImageCroper::imageWithImageSimple(solidImage(640, 480), QSizeF(200, 160));
    EXPECT_EQ(copy.size(), QSize(200, 160));
    EXPECT_EQ(copy.devicePixelRatio(), 1);
    EXPECT_EQ(&BMImageCroper::sharedInstance(), &BMImageCroper::sharedInstance());
}

TEST(FitSizeKey, DependsOnTheURLAndTheSize)
{
    const QUrl a("http://h/a.png"), b("http://h/b.png");
    EXPECT_EQ(NetImageView::fitSizeKey(a, {100, 80}), NetImageView::fitSizeKey(a, {100, 80}));
    EXPECT_NE(NetImageView::fitSizeKey(a, {100, 80}), NetImageView::fitSizeKey(a, {80, 100}));
    EXPECT_NE(NetImageView::fitSizeKey(a, {100, 80}), NetImageView::fitSizeKey(b, {100, 80}));
    EXPECT_TRUE(NetImageView::fitSizeKey(a, {100, 80}).contains("CropImage-"));
}

} // namespace
