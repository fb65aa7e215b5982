/*
 * Tests ShowInfoView layout against the fixed font metrics of ViewsTest: an information line that
 * fits or wraps, a description block that grows past its minimum height, and fittedRect placing a
 * picture inside a frame. It also covers ShowBigImageView, the full-screen viewer opened by
 * tapping a block's photo: its layout on the screen, its zoom limits, the close button hiding
 * during a pinch, and where the close button lives. The expected numbers assume a 320 × 568
 * screen.
 */
#include "app/views/ShowInfoView.h"

#include "app/views/NetImageView.h"
#include "app/views/ShowBigImageView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/views/TestImages.h"
#include "tests/views/ViewsFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace {

// With the fixed metrics a 14 pt character is 14 pt wide and a line 17 pt high.
using InfoBlock = ViewsTest;

pf::Label *infoLabel(ShowInfoView *block)
{
    // Relies on the information label being the block's last subview; the cast gives null
    // otherwise.
    return dynamic_cast<pf::Label *>(block->subviews().back());
}

TEST_F(InfoBlock, ShortAndLongInformation)
{
    pf::LogCapture log;
    std::unique_ptr<ShowInfoView> shortBlock(ShowInfoView::initWithPointYInformation(12, "地址", "一二三"));
    // Three 14 pt characters take 42 pt, which fits the 200-wide label, so the block keeps its
    // single-line height of 36.
    EXPECT_EQ(shortBlock->frame(), QRectF(0, 12, 320, 36));
    EXPECT_EQ(shortBlock->showInfoViewHeight(), 36);
    EXPECT_EQ(infoLabel(shortBlock.get())->frame(), QRectF(88, 10, 200, 16));
    EXPECT_EQ(infoLabel(shortBlock.get())->textColor(), pf::Color::white(0.5f));
    EXPECT_EQ(shortBlock->subviews().front()->frame(), QRectF(10, 0, 300, 36));
    EXPECT_EQ(shortBlock->subviews().front()->borderColor(), pf::Color::hex("#B3B3B3"));

    // 20 characters are 280 pt on one line; wrapped within 200 − 16 they take 2 lines: 34 + 16 = 50.
    const QString text(20, QChar(u'长'));
    std::unique_ptr<ShowInfoView> longBlock(ShowInfoView::initWithPointYInformation(0, "描述", text));
    EXPECT_EQ(infoLabel(longBlock.get())->frame(), QRectF(20, 20, 280, 50));
    EXPECT_EQ(infoLabel(longBlock.get())->numberOfLines(), 0);
    // The block's height is the label's top of 20 plus its height of 50, giving 70. numberOfLines
    // 0 lets the label wrap to as many lines as it needs.
    EXPECT_EQ(longBlock->showInfoViewHeight(), 70);

    std::unique_ptr<ShowInfoView> empty(ShowInfoView::initWithPointYInformation(0, "备注", ""));
    EXPECT_EQ(empty->showInfoViewHeight(), 36);
    // The log holds the one-line width of the long text: 20 × 14 = 280.
    EXPECT_TRUE(log.lines().contains("sizeWidth = 280.000000"));
}

TEST_F(InfoBlock, DescriptionBlockGrowsPastItsMinimum)
{
    // 13 pt: 15 characters a line within 200, 16 pt a line.
    std::unique_ptr<ShowInfoView> small(
        ShowInfoView::initWithPointYDescribe(0, QString(45, QChar(u'字')), ""));
    // 45 characters make 3 lines of 16 pt, which is 48 pt. That is less than the minimum, so the
    // block stays at 110.
    EXPECT_EQ(small->showInfoViewHeight(), 110); // 48 pt of text
    std::unique_ptr<ShowInfoView> tall(
        ShowInfoView::initWithPointYDescribe(0, QString(150, QChar(u'字')), ""));
    // 150 characters make 10 lines, which is 160 pt. The block is 5 above, 160 of text and 5
    // below, giving 170, with the label at x 110 beside the 90 × 90 picture.
    EXPECT_EQ(tall->showInfoViewHeight(), 170); // 160 pt of text
    auto labels = tall->subviewsOfType<pf::Label>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->frame(), QRectF(110, 5, 200, 160));
    auto pictures = tall->subviewsOfType<NetImageView>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->frame(), QRectF(10, 10, 90, 90));
}

struct FitCase {
    QSizeF picture;
    QRectF expected;
};

TEST(PictureFit, NaturalWhenItFitsElseScaledAndCentred)
{
    // Frame 260 × 180 at (30, 40). 520 × 360 scales by 0.5 and fills the frame. 100 × 50 fits and
    // is centred at (30 + 80, 40 + 65). 520 × 180 scales by 0.5 to 260 × 90 at y 40 + 45. 130 ×
    // 360 scales to 65 × 180 at x 30 + 97.5.
    const QRectF frame(30, 40, 260, 180);
    for (const auto &c : {FitCase{{520, 360}, {30, 40, 260, 180}}, FitCase{{100, 50}, {110, 105, 100, 50}},
                          FitCase{{520, 180}, {30, 85, 260, 90}}, FitCase{{130, 360}, {127.5, 40, 65, 180}}})
        EXPECT_EQ(ShowInfoView::fittedRect(c.picture, frame), c.expected) << c.picture.width();
}

class ImageViewer : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        installTestResources();
    }
    void TearDown() override
    {
        pf::Image::setResourceFolder({});
        ViewsTest::TearDown();
    }
};

TEST_F(ImageViewer, TappingThePhotoOpensTheViewerAndCloseRemovesIt)
{
    auto *content = new pf::View(controller->view()->bounds());
    controller->view()->addSubview(content);
    auto *block = ShowInfoView::initWithPointYImage(0, "照片", pf::Image(solidImage(200, 100)));
    content->addSubview(block);

    auto photos = block->subviewsOfType<pf::ImageView>();
    ASSERT_EQ(photos.size(), 1u);
    // The 200 × 100 photo is centred across the 320-wide block: (320 − 200) / 2 = 60.
    EXPECT_EQ(photos[0]->frame(), QRectF(60, 80, 200, 100));
    ASSERT_TRUE(driver.tap(photos[0]));
    auto viewers = driver.findAll<ShowBigImageView>(false);
    ASSERT_EQ(viewers.size(), 1u);
    ShowBigImageView *viewer = viewers[0];
    EXPECT_EQ(viewer->superview(), controller->view());
    // The close button is added to the controller's view beside the viewer, not inside it.
    EXPECT_EQ(viewer->closeBtn()->superview(), controller->view());

    clock->advance(ShowBigImageView::kOpenDuration);
    EXPECT_EQ(viewer->frame(), pf::Screen::bounds());
    // Once open, the picture is centred on the 320 × 568 screen at (60, (568 − 100) / 2 = 234),
    // and the 27 × 27 close button sits at the top right, at 320 − 27 = 293.
    EXPECT_EQ(viewer->imageView()->frame(), QRectF(60, 234, 200, 100));
    EXPECT_EQ(viewer->closeBtn()->frame(), QRectF(293, 0, 27, 27));
    EXPECT_EQ(viewer->closeBtn()->alpha(), 1);

    QPointer<ShowBigImageView> alive(viewer);
    ASSERT_TRUE(driver.tap(viewer->closeBtn()));
    EXPECT_TRUE(driver.findAll<ShowBigImageView>(false).empty());
    // Closing removes the viewer at once, but it is deleted through deferred deletion. Only
    // flushing DeferredDelete events here nulls the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST_F(ImageViewer, ZoomLimitsForSmallAndLargePictures)
{
    auto *small = new ShowBigImageView;
    controller->view()->addSubview(small);
    small->setImage(pf::Image(solidImage(200, 100)));
    // A picture smaller than the screen cannot zoom below 1 or above 2, and setZoomScale(5) is
    // clamped to 2.
    EXPECT_EQ(small->minimumZoomScale(), 1);
    EXPECT_EQ(small->maximumZoomScale(), 2);
    small->setZoomScale(5);
    EXPECT_EQ(small->zoomScale(), 2);

    auto *large = new ShowBigImageView;
    controller->view()->addSubview(large);
    large->setImage(pf::Image(solidImage(1000, 500)));
    // 1000 × 500 starts at 0.31 = 310 / 1000 and can grow to 2 / 0.31. The shown frame of 310 ×
    // 155 sits at x 5 and y (568 − 155) / 2 = 206.5, and setZoomScale(0.01) is clamped up to 0.31.
    EXPECT_DOUBLE_EQ(large->minimumZoomScale(), 0.31);
    EXPECT_DOUBLE_EQ(large->maximumZoomScale(), 2 / 0.31);
    EXPECT_EQ(large->imageView()->frame(), QRectF(5, 206.5, 310, 155));
    large->setZoomScale(0.01);
    EXPECT_DOUBLE_EQ(large->zoomScale(), 0.31);

    small->setImage(pf::Image());
    EXPECT_EQ(small->image().size(), QSizeF(200, 100)); // a null image changes nothing
}

TEST_F(ImageViewer, ZoomingHidesTheCloseButtonUntilItEnds)
{
    auto *viewer = new ShowBigImageView;
    controller->view()->addSubview(viewer);
    viewer->setImage(pf::Image(solidImage(200, 100)));
    // The pinch starts at the screen's centre, (160, 284). At scale 1.5 the 200 × 100 picture is
    // 300 × 150, so its top-left is (160 − 150, 284 − 75).
    viewer->beginPinch(QPointF(160, 284));
    viewer->changePinch(1.5);
    EXPECT_TRUE(viewer->closeBtn()->isHidden());
    // A picture smaller than the screen stays centred on it.
    EXPECT_EQ(viewer->imageView()->frame().topLeft(), QPointF(160 - 150, 284 - 75));
    viewer->endPinch();
    // The close button comes back only after the pinch ends and the clock has run.
    clock->advance(1);
    EXPECT_FALSE(viewer->closeBtn()->isHidden());
}

TEST_F(ImageViewer, WithoutASuperviewTheCloseButtonStaysInside)
{
    ShowBigImageView viewer(pf::Image(solidImage(50, 50)));
    // With no superview the close button becomes the viewer's own subview, and the background is
    // black at 0.7 alpha.
    EXPECT_EQ(viewer.closeBtn()->superview(), &viewer);
    EXPECT_EQ(viewer.backgroundColor(), pf::Color::white(0).withAlpha(0.7f));
}

} // namespace
