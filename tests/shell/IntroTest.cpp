/*
 * Tests the first-run intro pages and the single guide overlay against a bare window on a virtual
 * clock. The fixture itself is the intro's delegate: it counts goToHomeController calls and
 * records whether the intro was still on the window when the call came. Swipes go through a test
 * driver on that window, and each is followed by a second of virtual time so the paging can
 * settle. Guide pictures are chosen from the index and the screen height, so the fixture resets
 * the screen settings when it is destroyed.
 */
#include "app/shell/intro/AppIntroduceDelegate.h"
#include "app/shell/intro/GuideView.h"
#include "app/shell/intro/UserIntroView.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class IntroTest : public ::testing::Test, public AppIntroduceDelegate {
protected:
    // The guide tests change the screen height, and this puts it back so later tests start from
    // the default screen.
    ~IntroTest() override { pf::Screen::reset(); }

    void goToHomeController() override
    {
        ++finished;
        // `intro` is a QPointer, so this is false once the intro has been deleted, as well as when
        // it has been taken off the window.
        shownWhenFinished = intro && intro->window() == &window;
    }

    void openIntro()
    {
        intro = new UserIntroView(window.bounds());
        intro->setDelegate(this);
        window.addSubview(intro);
        window.makeKeyAndVisible();
    }
    // A quick swipe across most of the screen, then the time for the page to settle.
    void swipe(qreal fromX, qreal toX)
    {
        // Eight moves 0.016 s apart make a quick flick of about 0.13 s, fast enough to change the
        // page.
        driver.drag(QPointF(fromX, 300), QPointF(toX, 300), 8, 0.016);
        clock->advance(1);
    }
    qreal offset() const { return intro->scrollView()->contentOffset().x(); }

    pf::ScopedVirtualScheduler clock;
    pf::Window window;
    pf::TestDriver driver{&window};
    QPointer<UserIntroView> intro;
    int finished = 0;
    bool shownWhenFinished = false;
};

} // namespace

TEST_F(IntroTest, SwipingPastTheLastPictureEndsTheIntroOnce)
{
    openIntro();
    const auto pictures = intro->scrollView()->subviewsOfType<pf::ImageView>(false);
    ASSERT_EQ(pictures.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The four pictures sit side by side, each one screen wide, at x = 0, 320, 640 and 960.
        EXPECT_EQ(pictures[i]->frame(), QRectF(i * 320, 0, 320, 568));
        EXPECT_FALSE(pictures[i]->image().isNull()) << "picture " << i + 1;
    }

    // The first picture does not pull past its edge.
    swipe(20, 300);
    EXPECT_EQ(offset(), 0);

    for (int page = 1; page <= 3; ++page) {
        swipe(300, 20);
        EXPECT_EQ(offset(), page * 320);
        EXPECT_EQ(intro->currentPage(), page);
        // Only the last page, page 3, bounces, so it is the only one that can be pulled past its
        // edge.
        EXPECT_EQ(intro->scrollView()->bounces(), page == 3) << "page " << page;
    }
    // Back to the third picture: the edge is stiff again.
    swipe(20, 300);
    EXPECT_EQ(intro->currentPage(), 2);
    EXPECT_FALSE(intro->scrollView()->bounces());
    swipe(300, 20);
    EXPECT_EQ(finished, 0);

    // Pulling on past the fourth: the delegate hears it once, while the intro still lies on the window,
    // and then the intro is gone.
    driver.drag(QPointF(300, 300), QPointF(40, 300), 12, 0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(shownWhenFinished);
    clock->advance(1);
    // The intro is deleted later, so deferred deletes must be run before the QPointer can read
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(intro.isNull());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(window.subviewsOfType<UserIntroView>().empty());
}

TEST_F(IntroTest, GuidePictureDependsOnIndexAndScreenHeight)
{
    struct Case {
        qreal height;
        int index;
        const char *name;
    };
    // A 480-high screen uses "guideN.png" and a 568-high screen uses "guideNN.png"; indexes 0 and
    // 6 have no picture and give an empty name.
    for (const Case &c : {Case{480, 1, "guide1.png"}, Case{480, 3, "guide3.png"}, Case{568, 3, "guide33.png"},
                          Case{568, 5, "guide55.png"}, Case{480, 0, ""}, Case{568, 6, ""}}) {
        pf::Screen::setHeight(c.height);
        EXPECT_EQ(GuideView::getImageAtIndex(c.index), c.name) << c.height << " " << c.index;
    }
}

TEST_F(IntroTest, GuideShowsOnlyWithAPictureAndCloses)
{
    window.makeKeyAndVisible();
    auto *guide = new GuideView;
    guide->setParent(&window);
    EXPECT_EQ(guide->frame(), window.frame());

    guide->configIndex(6);
    guide->show();
    // With no picture for index 6, show() adds nothing to the window.
    EXPECT_EQ(guide->superview(), nullptr);

    guide->configIndex(2);
    EXPECT_EQ(guide->imageName(), "guide22.png");
    EXPECT_FALSE(guide->guideView()->image().isNull());
    guide->show();
    guide->show();
    // A second show() does not add a second copy.
    EXPECT_EQ(window.subviewsOfType<GuideView>().size(), 1u);

    driver.tapAt(QPointF(160, 300));
    EXPECT_EQ(guide->superview(), nullptr);
}
