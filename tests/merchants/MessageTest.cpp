// A merchant's card message with its picture, and the enlarged picture's popup, against the local server's
// sample pictures.
#include "app/merchants/MsgAdController.h"
#include "app/merchants/PopupImageView.h"
#include "tests/merchants/MerchantFixture.h"

namespace {

class MessageTest : public MerchantFixture {
protected:
    MsgAdController *openMessage(const QString &picture, const QString &tid)
    {
        const QString url = picture.isEmpty() ? QString() : server.baseUrl() + "/files/" + picture;
        auto *screen = open<MsgAdController>("MsgAdController", {{"imgUrl", url},
                                                                 {"content", "新品拿铁上市，会员八折。"},
                                                                 {"tid", tid},
                                                                 {"shopName", "金桂咖啡"},
                                                                 {"creationDate", "1400000000"}});
        if (!picture.isEmpty())
            testsupport::waitFor([&] {
                clock->advance(0.1);
                return screen->adImg()->image() != screen->adImg()->placeholderImage();
            });
        return screen;
    }
    int readMarks() const
    {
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
    EXPECT_EQ(screen->lblName()->frame().y(), 20);
    EXPECT_EQ(screen->lblDate()->text(), "2014-05-14");
    EXPECT_EQ(screen->seperateView()->frame().y(), screen->lblName()->frame().bottom() + 5);
    EXPECT_EQ(screen->txtContent()->frame().topLeft(),
              QPointF(10, screen->seperateView()->frame().bottom() + 10));
    EXPECT_EQ(screen->sv()->contentSize().height(), screen->txtContent()->frame().bottom() + 10);
    EXPECT_FALSE(screen->adImg()->isUserInteractionEnabled());
    settle();
    EXPECT_EQ(readMarks(), 0);
}

TEST_F(MessageTest, APictureSetsTheLayoutAndOneTapOpensTheSamePopupEachTime)
{
    auto *screen = openMessage("message_shop.jpg", "8801");
    // 640 × 480 in 300 points: 225 high, the merchant line 10 points below.
    EXPECT_EQ(screen->adImg()->frame().height(), 225);
    EXPECT_EQ(screen->lblName()->frame().y(), screen->adImg()->frame().bottom() + 10);
    EXPECT_EQ(screen->sv()->contentSize().height(), screen->txtContent()->frame().bottom() + 10);
    EXPECT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return readMarks() == 1;
    }));
    for (const server::RecordedRequest &r : server.requests()) {
        if (r.path == u"/1.0/parvel/messagecenterSetread") {
            EXPECT_EQ(r.formValue("aid"), "8801");
        }
    }

    ASSERT_TRUE(driver().tap(screen->adImg()));
    PopupImageView *popup = screen->imagePopup();
    ASSERT_TRUE(popup && popup->isShown());
    clock->advance(0.5);
    EXPECT_NEAR(popup->scr()->transform().m11(), 1.0, 1e-6) << "popped in";
    ASSERT_TRUE(driver().tap(popup->scr()));
    EXPECT_FALSE(popup->isShown());
    ASSERT_TRUE(driver().tap(screen->adImg()));
    EXPECT_EQ(screen->imagePopup(), popup);
    EXPECT_TRUE(popup->isShown());
}

TEST_F(MessageTest, ThePopupShowsThePictureAtFullWidthCentredWithFixedZoomLimits)
{
    auto *owner = open<MsgAdController>("MsgAdController", {});
    struct Case {
        const char *picture;
        QSizeF shown;
    };
    const Case cases[] = {{"popup_tall.png", {320, 640}}, {"popup_wide.png", {320, 160}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        PopupImageView popup(owner, server.baseUrl() + "/files/" + c.picture);
        ASSERT_TRUE(testsupport::waitFor([&] {
            clock->advance(0.1);
            return popup.imgContainer()->image() != popup.imgContainer()->placeholderImage();
        }));
        EXPECT_EQ(popup.imgContainer()->frame().size(), c.shown);
        EXPECT_EQ(popup.imgContainer()->frame().center(), popup.scr()->center());
        // Worked out once from the 320 × 300 placeholder on a screen taller than 300 points.
        EXPECT_EQ(popup.scr()->minimumZoomScale(), 1.0);
        EXPECT_EQ(popup.scr()->maximumZoomScale(), 2.0);
    }
    PopupImageView nothing(nullptr, "x.png");
    EXPECT_EQ(nothing.scr(), nullptr);
    nothing.show();
    EXPECT_FALSE(nothing.isShown());
}
