#include "platform/ui/ImageView.h"

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace pf;

TEST(Image, NamedPicturesPreferTheDoubleScaleFile)
{
    const QString folder = testsupport::dataFolder() + "/images";
    QDir().mkpath(folder);
    QImage(40, 20, QImage::Format_ARGB32).save(folder + "/arrow@2x.png");
    QImage(20, 10, QImage::Format_ARGB32).save(folder + "/arrow.png");
    QImage(30, 30, QImage::Format_ARGB32).save(folder + "/dot.png");
    Image::setResourceFolder(folder);

    const std::vector<std::tuple<QString, qreal, QSizeF>> cases = {
        {"arrow", 2, {20, 10}},
        {"arrow.png", 2, {20, 10}},
        {"arrow@2x.png", 2, {20, 10}},
        {"dot", 1, {30, 30}},
    };
    for (const auto &[name, scale, size] : cases) {
        const Image image = Image::named(name);
        EXPECT_EQ(image.scale(), scale) << name.toStdString();
        EXPECT_EQ(image.size(), size) << name.toStdString();
    }
    EXPECT_TRUE(Image::named("missing").isNull());
    Image::setResourceFolder({});
}

// A named picture reads only its file's header until its pixels are first used, then decodes once for
// every copy: the file is written over in between to tell the moments apart.
TEST(Image, NamedPictureIsDecodedOnceWhenFirstUsed)
{
    const QString folder = testsupport::dataFolder() + "/images";
    QDir().mkpath(folder);
    const QString path = folder + "/flag@2x.png";
    const auto write = [&path](Qt::GlobalColor color) {
        QImage pixels(40, 20, QImage::Format_ARGB32);
        pixels.fill(color);
        ASSERT_TRUE(pixels.save(path));
    };
    write(Qt::red);
    Image::setResourceFolder(folder);

    const Image image = Image::named("flag");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSizeF(20, 10));
    write(Qt::blue);
    const Image copy = Image::named("flag");
    EXPECT_TRUE(copy == image);
    EXPECT_EQ(copy.qimage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(copy.qimage().devicePixelRatio(), 2);
    write(Qt::green);
    EXPECT_EQ(image.qimage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(image.qimage().cacheKey(), copy.qimage().cacheKey());
    EXPECT_FALSE(image == Image(copy.qimage(), 2)) << "a picture made from pixels is another picture";
    Image::setResourceFolder({});
}

TEST(ImageView, ContentModesPlaceThePicture)
{
    ImageView view(QRectF(0, 0, 100, 50));
    view.setImage(Image(QImage(20, 40, QImage::Format_ARGB32), 2)); // 10 × 20 points
    const QRectF bounds(0, 0, 100, 50);
    const std::vector<std::pair<ImageView::ContentMode, QRectF>> cases = {
        {ImageView::ContentMode::ScaleToFill, {0, 0, 100, 50}},
        {ImageView::ContentMode::ScaleAspectFit, {37.5, 0, 25, 50}},
        {ImageView::ContentMode::ScaleAspectFill, {0, -75, 100, 200}},
        {ImageView::ContentMode::Center, {45, 15, 10, 20}},
        {ImageView::ContentMode::Top, {45, 0, 10, 20}},
    };
    for (const auto &[mode, expected] : cases) {
        view.setContentMode(mode);
        EXPECT_EQ(view.imageRectForBounds(bounds), expected) << int(mode);
    }
    EXPECT_EQ(view.sizeThatFits({}), QSizeF(10, 20));
}

namespace {

Image solid(const QColor &color)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(color);
    return Image(image, 2);
}

QColor centreColour(ImageView &view)
{
    const QImage shot = ViewRenderer::render(&view, 1);
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

} // namespace

TEST(ImageView, AnimationShowsEachFrameForItsShareOfTheCycle)
{
    ScopedVirtualScheduler scheduler;
    ImageView view(QRectF(0, 0, 10, 10));
    view.setImage(solid(Qt::black));
    view.setAnimationImages({solid(Qt::red), solid(Qt::green), solid(Qt::blue), solid(Qt::green)});
    view.setAnimationDuration(3.0);
    view.startAnimating();
    ASSERT_TRUE(view.isAnimating());

    // 0.75 s a frame, endlessly: after the fourth frame the first comes again.
    const std::vector<std::pair<double, int>> steps = {{0.74, 0}, {0.01, 1}, {0.75, 2},
                                                       {0.75, 3}, {0.75, 0}, {30.0, 0}};
    for (const auto &[seconds, frame] : steps) {
        scheduler->advance(seconds);
        EXPECT_EQ(view.animationFrame(), frame);
    }
    EXPECT_EQ(centreColour(view), QColor(Qt::red));
    scheduler->advance(0.75);
    EXPECT_EQ(centreColour(view), QColor(Qt::green));

    view.stopAnimating();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.animationFrame(), -1);
    EXPECT_EQ(centreColour(view), QColor(Qt::black)) << "stopped, the view shows its image again";
    view.stopAnimating(); // a second stop changes nothing
}

TEST(ImageView, AnimationWithARepeatCountEndsAfterItsCycles)
{
    ScopedVirtualScheduler scheduler;
    ImageView view(QRectF(0, 0, 10, 10));
    view.startAnimating();
    EXPECT_FALSE(view.isAnimating()) << "no frames, nothing to run";

    view.setAnimationImages({solid(Qt::red), solid(Qt::blue)});
    view.setAnimationDuration(1.0);
    view.setAnimationRepeatCount(2);
    view.startAnimating();
    scheduler->advance(1.9);
    EXPECT_TRUE(view.isAnimating());
    EXPECT_EQ(view.animationFrame(), 1);
    scheduler->advance(0.1);
    EXPECT_FALSE(view.isAnimating());
}
