#include "platform/ui/ImageView.h"

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <link.h>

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

// A picture whose suffix names another type than its contents is still read, named or from a file.
TEST(Image, PictureWhoseSuffixNamesAnotherTypeIsStillRead)
{
    const QString folder = testsupport::dataFolder() + "/images";
    QDir().mkpath(folder);
    QImage pixels(40, 20, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(folder + "/jpeg-inside@2x.png", "JPEG"));
    ASSERT_TRUE(pixels.save(folder + "/png-inside@2x.jpg", "PNG"));
    Image::setResourceFolder(folder);

    const std::vector<std::pair<QString, Image>> cases = {
        {"named jpeg-inside", Image::named("jpeg-inside")},
        {"named png-inside.jpg", Image::named("png-inside.jpg")},
        {"file jpeg-inside", Image::fromFile(folder + "/jpeg-inside@2x.png")},
        {"file png-inside", Image::fromFile(folder + "/png-inside@2x.jpg")},
    };
    for (const auto &[what, image] : cases) {
        EXPECT_EQ(image.size(), QSizeF(20, 10)) << what.toStdString();
        const QColor corner = image.qimage().pixelColor(0, 0);
        EXPECT_TRUE(corner.red() > 240 && corner.green() < 16 && corner.blue() < 16) << what.toStdString();
    }
    Image::setResourceFolder({});
}

namespace {

// The image plug-ins this process has loaded, by file name.
QString loadedImagePlugins()
{
    QStringList names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(QLatin1String("/imageformats/")))
                static_cast<QStringList *>(data)->append(QFileInfo(path).fileName());
            return 0;
        },
        &names);
    names.sort();
    return names.join(u' ');
}

// Reads a PNG's header and pixels, then a JPEG's, and exits telling which plug-ins each had loaded.
[[noreturn]] void readAStartsPicturesAndExit()
{
    const Image background = Image::named("view_iphone5_bg");
    const bool drawn = !background.qimage().isNull();
    const QString afterPng = loadedImagePlugins();
    const Image intro = Image::named("appIntroduce_1.jpg");
    const bool decoded = intro.qimage().size() == QSize(640, 1136);
    std::fprintf(stderr, "png %d [%s] jpeg %d [%s]\n", drawn, qPrintable(afterPng), decoded,
                 qPrintable(loadedImagePlugins()));
    std::fflush(stderr);
    std::_Exit(0);
}

} // namespace

// A start reads the headers of many bundled PNG pictures and decodes a JPEG one. Qt, left to find a
// picture's type itself, loads every image plug-in to ask it; told the type, it opens only that type's
// reader (PNG's is built in). Run in a fresh process, as a start is.
TEST(ImageDeathTest, BundlePicturesOpenOnlyTheirOwnTypesReader)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readAStartsPicturesAndExit(), testing::ExitedWithCode(0),
                "png 1 \\[\\] jpeg 1 \\[libqjpeg\\.so\\]");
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
