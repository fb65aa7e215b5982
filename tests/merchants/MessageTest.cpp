// A merchant's card message with its picture, and the enlarged picture's popup, against the local server's
// sample pictures.
#include "app/merchants/MsgAdController.h"
#include "app/merchants/PopupImageView.h"
#include "platform/ui/TextView.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Fixture for `MsgAdController`. It opens the screen with a fixed shop, text and timestamp, and
// finds the picture, name, separator and message text inside its scroll view `sv()`. Read marks
// are counted from the server's recorded requests.
class MessageTest : public MerchantFixture {
protected:
    MsgAdController *openMessage(const QString &picture, const QString &tid)
    {
        // An empty `picture` gives an empty `imgUrl`. Otherwise the URL points at the local
        // server's /files/ folder.
        const QString url = picture.isEmpty() ? QString() : server.baseUrl() + "/files/" + picture;
        auto *screen = open<MsgAdController>("MsgAdController", {{"imgUrl", url},
                                                                 {"content", "新品拿铁上市，会员八折。"},
                                                                 {"tid", tid},
                                                                 {"shopName", "金桂咖啡"},
                                                                 {"creationDate", "1400000000"}});
        // Only with a picture does it wait until the downloaded image has replaced the
        // placeholder. Only then is the layout that depends on the picture's size final.
        if (!picture.isEmpty())
            testsupport::waitFor([&] {
                clock->advance(0.1);
                NetImageView *shown = adPicture(screen);
                return shown && shown->image() != shown->placeholderImage();
            });
        return screen;
    }
    // The message's picture at the top of the page.
    NetImageView *adPicture(MsgAdController *screen) const
    {
        return showntext::onlyShownIn<NetImageView>(driver(), screen->sv());
    }
    // The merchant's name as the page shows it.
    const pf::View *nameLine(MsgAdController *screen) const
    {
        // The shop name may be shown by more than one view. Only the one inside the scroll view
        // counts.
        for (const pf::View *view : driver().findAllByText(QStringLiteral("金桂咖啡"))) {
            if (view->isDescendantOf(screen->sv()))
                return view;
        }
        return nullptr;
    }
    // The message's text under the line.
    const pf::TextView *message(MsgAdController *screen) const
    {
        return showntext::onlyShownIn<pf::TextView>(driver(), screen->sv());
    }
    // The line under the merchant's name.
    const pf::View *separator(MsgAdController *screen) const
    {
        // The separator is the first visible direct subview of the scroll view that is exactly one
        // point high.
        for (const pf::View *view : screen->sv()->subviews()) {
            if (view->frame().height() == 1 && !view->isHidden())
                return view;
        }
        return nullptr;
    }
    // The enlarged picture shown over the screen.
    PopupImageView *shownPopup() const { return driver().find<PopupImageView>(); }
    static pf::ScrollView *zoom(const PopupImageView &popup)
    {
        // Null unless exactly one scroll view is found.
        const auto found = popup.subviewsOfType<pf::ScrollView>(false);
        return found.size() == 1 ? found.front() : nullptr;
    }
    static NetImageView *zoomedPicture(const PopupImageView &popup)
    {
        // Null unless exactly one picture is found in the popup.
        const auto found = popup.subviewsOfType<NetImageView>();
        return found.size() == 1 ? found.front() : nullptr;
    }
    int readMarks() const
    {
        // Adds one for each recorded request to messagecenterSetread with subtype 8. The bool
        // comparison counts as 0 or 1.
        int marks = 0;
        for (const server::RecordedRequest &r : server.requests())
            marks += r.path == u"/1.0/parvel/messagecenterSetread" && r.formValue("subtype") == "8";
        return marks;
    }
};

} // namespace

TEST_F(MessageTest, WithoutAPictureTheMerchantLineIsAtTheTopAndNothingIsMarkedWithoutAnId)
{
    auto *screen = openMessage("", QString());
    ASSERT_TRUE(nameLine(screen));
    // Without a picture the name line starts 20 points from the top.
    EXPECT_EQ(nameLine(screen)->frame().y(), 20);
    EXPECT_EQ(screen->lblDate()->text(), "2014-05-14");
    const pf::View *line = separator(screen);
    ASSERT_TRUE(line);
    // The separator lies 5 points below the name. The message starts 10 points below the separator
    // at x 10, and the content ends 10 points past the message.
    EXPECT_EQ(line->frame().y(), nameLine(screen)->frame().bottom() + 5);
    ASSERT_TRUE(message(screen));
    EXPECT_EQ(message(screen)->frame().topLeft(), QPointF(10, line->frame().bottom() + 10));
    EXPECT_EQ(screen->sv()->contentSize().height(), message(screen)->frame().bottom() + 10);
    ASSERT_TRUE(adPicture(screen));
    // The picture view exists even with no picture, but it takes no taps, so no popup can open.
    EXPECT_FALSE(adPicture(screen)->isUserInteractionEnabled());
    // With an empty tid, no read mark is sent even after settling.
    settle();
    EXPECT_EQ(readMarks(), 0);
}

TEST_F(MessageTest, APictureSetsTheLayoutAndOneTapOpensTheSamePopupEachTime)
{
    auto *screen = openMessage("message_shop.jpg", "8801");
    // 640 × 480 in 300 points: 225 high, the merchant line 10 points below.
    NetImageView *picture = adPicture(screen);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame().height(), 225);
    ASSERT_TRUE(nameLine(screen));
    EXPECT_EQ(nameLine(screen)->frame().y(), picture->frame().bottom() + 10);
    ASSERT_TRUE(message(screen));
    EXPECT_EQ(screen->sv()->contentSize().height(), message(screen)->frame().bottom() + 10);
    // With a tid, exactly one read mark is sent, and its aid is that tid.
    EXPECT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return readMarks() == 1;
    }));
    for (const server::RecordedRequest &r : server.requests()) {
        if (r.path == u"/1.0/parvel/messagecenterSetread") {
            EXPECT_EQ(r.formValue("aid"), "8801");
        }
    }

    // Tapping the picture shows the popup with its zoomable scroll view.
    ASSERT_TRUE(driver().tap(picture));
    PopupImageView *popup = shownPopup();
    ASSERT_TRUE(popup && popup->isShown() && zoom(*popup));
    // After 0.5 s the pop-in animation has ended at scale 1.
    clock->advance(0.5);
    EXPECT_NEAR(zoom(*popup)->transform().m11(), 1.0, 1e-6) << "popped in";
    // A tap on the scroll view closes the popup, after which none is found on screen.
    ASSERT_TRUE(driver().tap(zoom(*popup)));
    EXPECT_FALSE(popup->isShown());
    EXPECT_FALSE(shownPopup());
    // A second tap shows the very same popup object again rather than a new one.
    ASSERT_TRUE(driver().tap(picture));
    EXPECT_EQ(shownPopup(), popup);
    EXPECT_TRUE(popup->isShown());
}

TEST_F(MessageTest, ThePopupShowsThePictureAtFullWidthCentredWithFixedZoomLimits)
{
    // An owner screen opened with no parameters, used only as the popups' parent.
    auto *owner = open<MsgAdController>("MsgAdController", {});
    struct Case {
        const char *picture;
        QSizeF shown;
    };
    // One tall and one wide picture. Both are shown 320 points wide, with heights that keep each
    // picture's proportions.
    const Case cases[] = {{"popup_tall.png", {320, 640}}, {"popup_wide.png", {320, 160}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        // Built directly on the stack for each case, with the picture's URL on the local server.
        PopupImageView popup(owner, server.baseUrl() + "/files/" + c.picture);
        ASSERT_TRUE(testsupport::waitFor([&] {
            clock->advance(0.1);
            return zoomedPicture(popup) &&
                   zoomedPicture(popup)->image() != zoomedPicture(popup)->placeholderImage();
        }));
        ASSERT_TRUE(zoom(popup));
        EXPECT_EQ(zoomedPicture(popup)->frame().size(), c.shown);
        // The picture is centred in the scroll view.
        EXPECT_EQ(zoomedPicture(popup)->frame().center(), zoom(popup)->center());
        // Worked out once from the 320 × 300 placeholder on a screen taller than 300 points.
        EXPECT_EQ(zoom(popup)->minimumZoomScale(), 1.0);
        EXPECT_EQ(zoom(popup)->maximumZoomScale(), 2.0);
    }
    // With a null owner the popup builds no subviews, and `show()` leaves it hidden.
    PopupImageView nothing(nullptr, "x.png");
    EXPECT_TRUE(nothing.subviews().empty());
    nothing.show();
    EXPECT_FALSE(nothing.isShown());
}
