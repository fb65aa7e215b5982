// Images with cap insets drawn nine-slice by the image view: corners keep their size, edges and middle
// stretch or tile, caps wider than the view share it.
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// 30 × 30 pixels at scale 1: red corners, green edges, and a middle whose left half is blue and right
// half yellow, so stretching and tiling tell apart.
Image ninePatch()
{
    QImage picture(30, 30, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QPainter painter(&picture);
    for (const QPoint corner : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(20, 20)})
        painter.fillRect(QRect(corner, QSize(10, 10)), Qt::red);
    painter.fillRect(QRect(10, 10, 5, 10), Qt::blue);
    painter.fillRect(QRect(15, 10, 5, 10), Qt::yellow);
    painter.end();
    return Image(picture, 1);
}

QColor pixelAt(ImageView &view, int x, int y)
{
    return ViewRenderer::render(&view, 1.0).pixelColor(x, y);
}

} // namespace

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretchesOrTiles)
{
    struct Case {
        Image::ResizingMode mode;
        QPoint probe;
        QColor expected;
    };
    const Case cases[] = {
        // A 100 × 60 view: caps of 10 at every side, a middle 80 × 40.
        {Image::ResizingMode::Stretch, {5, 5}, Qt::red},
        {Image::ResizingMode::Stretch, {94, 54}, Qt::red},
        {Image::ResizingMode::Stretch, {50, 4}, Qt::green},
        {Image::ResizingMode::Stretch, {30, 30}, Qt::blue}, // the blue half covers x 10 to 50
        {Image::ResizingMode::Stretch, {70, 30}, Qt::yellow},
        {Image::ResizingMode::Tile, {5, 5}, Qt::red},
        {Image::ResizingMode::Tile, {12, 30}, Qt::blue}, // tiles of 10: blue, yellow, blue, …
        {Image::ResizingMode::Tile, {17, 30}, Qt::yellow},
        {Image::ResizingMode::Tile, {22, 30}, Qt::blue},
        {Image::ResizingMode::Tile, {94, 54}, Qt::red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " at " << c.probe.x() << "," << c.probe.y());
        ImageView view(QRectF(0, 0, 100, 60));
        view.setContentMode(ImageView::ContentMode::ScaleToFill);
        view.setImage(ninePatch().resizableImage(EdgeInsets{10, 10, 10, 10}, c.mode));
        EXPECT_EQ(pixelAt(view, c.probe.x(), c.probe.y()), c.expected);
    }
}

TEST(NineSlice, InsetsAreKeptWithinThePictureAndPlainImagesStayPlain)
{
    const Image plain = ninePatch();
    EXPECT_FALSE(plain.isResizable());
    const Image capped = plain.resizableImage(EdgeInsets{50, 20, 50, 20});
    EXPECT_TRUE(capped.isResizable());
    EXPECT_LE(capped.capInsets().top + capped.capInsets().bottom, 30);
    EXPECT_LE(capped.capInsets().left + capped.capInsets().right, 30);
    EXPECT_FALSE(capped == plain);

    // A view smaller than the caps still shows the four corners, shrunk to share it.
    ImageView small(QRectF(0, 0, 10, 10));
    small.setContentMode(ImageView::ContentMode::ScaleToFill);
    small.setImage(plain.resizableImage(EdgeInsets{10, 10, 10, 10}));
    EXPECT_EQ(pixelAt(small, 1, 1), QColor(Qt::red));
    EXPECT_EQ(pixelAt(small, 8, 8), QColor(Qt::red));
}
