// Coupons, bookings, feedback and a card message from the resident's side: claim a scanned coupon, show a
// usable code and read its QR code back, give another code to a contact from the address book, book a
// time through the date sheet, write feedback and enlarge a card message's picture.
#include "app/common/NotificationNames.h"
#include "app/merchants/BookController.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/CouponSnCell.h"
#include "app/merchants/GetCouponController.h"
#include "app/merchants/GivenCouponController.h"
#include "app/merchants/MemberFeedbackController.h"
#include "app/merchants/MsgAdController.h"
#include "app/merchants/PopCouponSN.h"
#include "app/merchants/PopupImageView.h"
#include "app/shell/personal/LinkPersonListController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/support/ShownCode.h"

namespace {

class CouponJourneyTest : public HomeJourneyFixture {
protected:
    void SetUp() override
    {
        HomeJourneyFixture::SetUp();
        // Code dates, bookings and feedback are laid out from the server's clock: the app's virtual one.
        server.setClock([] { return qint64(pf::Scheduler::shared().now()); });
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
    }
    // Pushes a screen as the card screen will, its tab bar hidden.
    template <class T> T *push(const QString &name, const QVariantMap &values)
    {
        frame()->setTabBarHidden(true);
        homeNavigation()->pushViewController(pf::ScreenRegistry::shared().create(name, values).release(),
                                             false);
        return waitForTop<T>();
    }
    int listRequests() const
    {
        int count = 0;
        for (const server::RecordedRequest &r : server.requests())
            count += r.path == u"/1.0/parvel/couponGetmylist";
        return count;
    }
};

} // namespace

TEST_F(CouponJourneyTest, ClaimShowGiveBookWriteAndEnlarge)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;

    // The scanned coupon, claimed: the list of the resident's coupons, with it at the top.
    scan("card-coupon");
    auto *claim = waitForTop<GetCouponController>();
    ASSERT_TRUE(claim);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return showntext::tableHeader(driver(), claim->view());
    }));
    ASSERT_TRUE(driver().tapText("立即领取"));
    EXPECT_EQ(waitForMark(), "领取成功");
    auto *list = waitForTop<CouponListController>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return !list->dataArray().isEmpty();
    }));
    const QJsonObject latte = list->dataArray().first().toObject();
    EXPECT_EQ(latte.value("title").toString(), "拿铁买一送一");
    EXPECT_EQ(latte.value("sns").toArray().size(), 6) << "the claimed code joins the five held";

    // Its detail: a usable code's QR code reads back as the member-card link.
    list->tv()->delegate()->didSelectRowAtIndexPath(list->tv(), {0, 0});
    auto *detail = waitForTop<CouponForDetailsController>();
    ASSERT_TRUE(detail);
    detail->useCouponSn(CouponSnCell::kUseTagBase + 2);
    settle(1);
    auto *popup = driver().find<PopCouponSN>();
    ASSERT_TRUE(popup && popup->isShown());
    EXPECT_EQ(showntext::codeText(driver(), popup), "http://card.halvio.test/?B=30001&C=10001&SN=CF20010003");
    ASSERT_TRUE(driver().tap(popup));
    EXPECT_FALSE(driver().find<PopCouponSN>());

    // Another code to a contact picked from the address book; the list reloads.
    app->delegate().devices().addressBook.setPeople({{"李", "", "娜", {"139-1234-5678"}}});
    app->delegate().devices().addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    ASSERT_TRUE(driver().tapText("转赠好友"));
    auto *giving = waitForTop<GivenCouponController>();
    ASSERT_TRUE(giving);
    showntext::onlyShownIn<pf::TableView>(driver(), giving->view())
        ->delegate()
        ->didSelectRowAtIndexPath(showntext::onlyShownIn<pf::TableView>(driver(), giving->view()), {0, 0});
    ASSERT_TRUE(driver().tapText("通讯录"));
    auto *picker = waitForTop<LinkPersonListController>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return !picker->isReading() && picker->tv()->cellForRowAtIndexPath({0, 0});
    }));
    ASSERT_TRUE(driver().tap(picker->tv()->cellForRowAtIndexPath({0, 0})));
    ASSERT_EQ(waitForTop<GivenCouponController>(), giving);
    pf::TextField *phone = showntext::onlyShownIn<pf::TextField>(driver(), giving->view());
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->text(), "13912345678");
    // That friend has no account here: the server says so, and the code stays.
    ASSERT_TRUE(driver().tapText("确认转赠"));
    EXPECT_EQ(waitForMark(), "该手机号码未注册，无法转赠");
    clock->advance(1.5);
    phone->setText("13900139000");
    const int before = listRequests();
    ASSERT_TRUE(driver().tapText("确认转赠"));
    EXPECT_EQ(waitForMark(), "转赠成功");
    settle(2);
    EXPECT_TRUE(testsupport::waitFor([&] { return listRequests() > before; }));
    homeNavigation()->popToRootViewController(false);
    settle(1);

    // A booking at the merchant through the date sheet, opened as the card screen will open it.
    auto shop =
        std::make_shared<BusInfo>(BusInfo::initWithDic(QJsonObject{{"bid", "30001"}, {"name", "金桂咖啡"}}));
    auto *book =
        push<BookController>("BookController", {{"shop", QVariant::fromValue(shop)}, {"name", "金桂咖啡"}});
    ASSERT_TRUE(book);
    ASSERT_TRUE(driver().tapText("选择时间"));
    settle(1);
    ASSERT_TRUE(book->datePicker()->isShown());
    book->datePicker()->datePicker()->setDate(pf::Date::now().toDateTime().addDays(2));
    ASSERT_TRUE(driver().tapText("选择"));
    settle(1);
    ASSERT_FALSE(driver().find<pf::TextField>()->text().isEmpty());
    pf::TextView *memo = showntext::onlyShownIn<pf::TextView>(driver(), book->view());
    ASSERT_TRUE(memo);
    memo->setText("两人下午茶");
    ASSERT_TRUE(driver().tapText("提交预约"));
    EXPECT_EQ(waitForMark(), "提交数据成功");
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return !book->isReloading() && book->groups().count() > 0 &&
               book->groups().at(0, 0).value("content").toString() == "两人下午茶";
    }));
    EXPECT_EQ(book->groups().sectionArray().first(), "2014-05");
    homeNavigation()->popToRootViewController(false);
    settle(1);

    // Feedback to the merchant.
    auto *feedback =
        push<MemberFeedbackController>("MemberFeedbackController", {{"shop", QVariant::fromValue(shop)}});
    ASSERT_TRUE(feedback);
    pf::TextView *note = showntext::onlyShownIn<pf::TextView>(driver(), feedback->view());
    ASSERT_TRUE(note);
    note->setText("拿铁很好喝");
    ASSERT_TRUE(driver().tapText("提交反馈"));
    EXPECT_EQ(waitForMark(), "提交成功,谢谢");
    settle(2);
    EXPECT_EQ(top(), home());

    // A card message with a picture, enlarged.
    auto *message = push<MsgAdController>("MsgAdController",
                                          {{"imgUrl", QString(server.baseUrl() + "/files/message_shop.jpg")},
                                           {"content", "新品拿铁上市"},
                                           {"tid", "8801"},
                                           {"shopName", "金桂咖啡"},
                                           {"creationDate", "1400000000"}});
    ASSERT_TRUE(message);
    NetImageView *picture = nullptr;
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        picture = showntext::onlyShownIn<NetImageView>(driver(), message->sv());
        return picture && picture->frame().height() == 225;
    }));
    ASSERT_TRUE(driver().tap(picture));
    settle(1);
    ASSERT_TRUE(driver().find<PopupImageView>() && driver().find<PopupImageView>()->isShown());
}
