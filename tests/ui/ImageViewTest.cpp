#include "platform/ui/ImageView.h"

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
