// Images with cap insets drawn nine-slice by the image view: corners keep their size, edges and middle
// stretch or tile.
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
        view.setImage(ninePatch().resizable(EdgeInsets{10, 10, 10, 10}, c.mode));
        EXPECT_EQ(pixelAt(view, c.probe.x(), c.probe.y()), c.expected);
    }
}
