// A picture with cap insets keeps its corners and stretches its middle, in an image view and as a
// button's background.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewRenderer.h"

#include <gtest/gtest.h>

using namespace pf;

namespace {

// 21 × 30 points at scale 2: a 10-point blue border, a red middle.
Image framed()
{
    QImage image(42, 60, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 22; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return Image(image, 2);
}

QColor at(View &view, qreal x, qreal y)
{
    const QImage shot = ViewRenderer::render(&view, 1);
    return shot.pixelColor(int(x), int(y));
}

} // namespace

TEST(StretchableImage, CapsKeepTheirSizeAndTheMiddleStretches)
{
    const Image plain = framed();
    const Image caps = plain.stretchable(10, 10); // the far caps: 21 − 10 − 1 and 30 − 10 − 1
    EXPECT_EQ(caps.capInsets(), (EdgeInsets{10, 10, 19, 10}));
    EXPECT_EQ(caps.size(), plain.size());
    EXPECT_FALSE(caps == plain);
    EXPECT_TRUE(plain.resizable({20, 0, 20, 0}).capInsets() == EdgeInsets()) << "caps that meet are none";

    const Image even = plain.resizable({10, 10, 10, 10});
    ImageView view(QRectF(0, 0, 200, 100));
    view.setImage(even);
    // Stretched whole, the border would be 95 points wide across; nine-slice keeps it 10.
    EXPECT_EQ(at(view, 5, 50), QColor(Qt::blue));
    EXPECT_EQ(at(view, 15, 50), QColor(Qt::red));
    EXPECT_EQ(at(view, 185, 50), QColor(Qt::red));
    EXPECT_EQ(at(view, 195, 50), QColor(Qt::blue));
    EXPECT_EQ(at(view, 100, 5), QColor(Qt::blue));
    EXPECT_EQ(at(view, 100, 15), QColor(Qt::red));

    view.setImage(plain);
    EXPECT_EQ(at(view, 15, 50), QColor(Qt::blue)) << "a plain picture scales whole";
}

TEST(StretchableImage, AButtonBackgroundIsDrawnNineSliceAndCapsShrinkInASmallTarget)
{
    Button button(QRectF(0, 0, 120, 40));
    button.setBackgroundImage(framed().resizable({10, 10, 10, 10}));
    EXPECT_EQ(at(button, 5, 20), QColor(Qt::blue));
    EXPECT_EQ(at(button, 60, 20), QColor(Qt::red));
    EXPECT_EQ(at(button, 115, 20), QColor(Qt::blue));

    // 10 points wide: each side's cap gets half, no middle, nothing drawn twice.
    ImageView narrow(QRectF(0, 0, 10, 40));
    narrow.setImage(framed().resizable({10, 10, 10, 10}));
    EXPECT_EQ(at(narrow, 2, 20), QColor(Qt::blue));
    EXPECT_EQ(at(narrow, 8, 20), QColor(Qt::blue));
}
