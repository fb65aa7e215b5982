// Pictures of the coupon, booking, feedback and card-message screens on the taller window, for looking at.
#include "app/merchants/BookController.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/CouponSnCell.h"
#include "app/merchants/GetCouponController.h"
#include "app/merchants/GivenCouponController.h"
#include "app/merchants/MemberFeedbackController.h"
#include "app/merchants/MsgAdController.h"
#include "app/merchants/PopCouponSN.h"
#include "app/views/NetImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownPictures.h"
#include "tests/support/ShownText.h"

#include <QImage>

namespace {

using CouponScreenshots = MerchantFixture;

} // namespace

// Each screen is waited for before its shot and popped with back() afterwards, so every shot
// starts from the same screen underneath.
TEST_F(CouponScreenshots, CouponsBookingsFeedbackAndMessages)
{
    // Restarts before any screen opens, so all shots below share this window.
    restartAt(568);
    // The shop record is built once and handed, wrapped in a QVariant, to both the booking and the
    // feedback screens further down.
    auto shop = std::make_shared<BusInfo>(
        BusInfo::initWithDic(QJsonObject{{"bid", "30001"}, {"name", "金桂咖啡"}, {"tel", "020-88881234"}}));

    // Coupon 9 on the local server has a picture and coupon 10 has none, so the two shots are
    // named "picture" and "plain".
    for (const char *coupon : {"9", "10"}) {
        auto *claim =
            open<GetCouponController>("GetCouponController", {{"bid", "30001"}, {"couponId", coupon}});
        // The table header is laid out only after the claim's coupon reply arrives, so shooting
        // earlier would catch an empty screen.
        waitUntil([&] { return shownTableHeader(claim); });
        shoot(QStringLiteral("coupon-claim-%1").arg(coupon == QLatin1String("9") ? "picture" : "plain"));
        back();
    }

    auto *list = open<CouponListController>("CouponListController");
    waitUntil([&] { return !list->dataArray().isEmpty(); });
    // A filled data array does not yet mean the rows' pictures are drawn; this second wait covers
    // that.
    EXPECT_TRUE(testsupport::waitForCompleteScreen(driver(), *clock));
    shoot("coupon-list");
    // The first entry opens the detail shown here, and the second one opens the coupon given away
    // further down.
    const QJsonArray entries = list->dataArray();
    auto *detail = open<CouponForDetailsController>("CouponForDetailsController",
                                                    {{"infoDict", entries.first().toObject()}});
    // Until the coupon's picture shows above the codes.
    const QUrl picture(entries.first().toObject().value("imageurl").toString());
    waitUntil([&] {
        for (NetImageView *shown : showntext::shownIn<NetImageView>(driver(), detail->view())) {
            if (shown->imageURL() == picture && shown->frame().height() > 0)
                return true;
        }
        return false;
    });
    shoot("coupon-detail");
    // This acts as if the use button of code row 2 were pressed, because that button's tag is the
    // base plus its row.
    detail->useCouponSn(CouponSnCell::kUseTagBase + 2);
    // Half a second covers the popup's 0.45-second pop-in, so the QR shot shows it at full size.
    clock->advance(0.5);
    shoot("coupon-qr");
    ASSERT_TRUE(driver().find<PopCouponSN>());
    // The popup is hidden before back() so it does not stay over the screens shot after it.
    driver().find<PopCouponSN>()->hide();
    back();
    auto *gym = open<CouponForDetailsController>("CouponForDetailsController",
                                                 {{"infoDict", entries.at(1).toObject()}});
    gym->givenToOthers();
    settle();
    // Only when the giving screen is actually on top is row 1 selected and a phone number typed;
    // the shot is taken either way.
    if (auto *giving = dynamic_cast<GivenCouponController *>(topScreen())) {
        shownTable(giving)->delegate()->didSelectRowAtIndexPath(shownTable(giving), {0, 1});
        pf::TextField *phone = showntext::onlyShownIn<pf::TextField>(driver(), giving->view());
        ASSERT_TRUE(phone);
        phone->setText("13800138001");
    }
    shoot("coupon-giving");
    back();

    auto *bookings =
        open<BookController>("BookController", {{"shop", QVariant::fromValue(shop)}, {"name", "金桂咖啡"}});
    // A group count above zero can still belong to a reload in flight, so the wait also needs
    // reloading to have ended.
    waitUntil([&] { return bookings->groups().count() > 0 && !bookings->isReloading(); });
    pf::TextView *memo = showntext::onlyShownIn<pf::TextView>(driver(), bookings->view());
    ASSERT_TRUE(memo);
    memo->setText("周六下午两人下午茶");
    shoot("bookings");
    bookings->chooseDate();
    clock->advance(0.5);
    shoot("bookings-date-sheet");
    // Cancelling the date sheet and then advancing the clock lets the sheet leave before row 1 is
    // tapped to open a booking.
    bookings->datePicker()->cancelButtonHandler();
    clock->advance(0.5);
    bookings->tv()->delegate()->didSelectRowAtIndexPath(bookings->tv(), {0, 1});
    shoot("booking-detail");
    back();

    auto *feedback =
        open<MemberFeedbackController>("MemberFeedbackController", {{"shop", QVariant::fromValue(shop)}});
    waitUntil([&] { return feedback->groups().count() > 0 && !feedback->isReloading(); });
    shoot("feedback");
    feedback->tv()->delegate()->didSelectRowAtIndexPath(feedback->tv(), {0, 0});
    shoot("feedback-detail");
    back();

    auto *message = open<MsgAdController>(
        "MsgAdController", {{"imgUrl", QString(server.baseUrl() + "/files/message_shop.jpg")},
                            {"content", "新品拿铁上市，会员凭卡享八折优惠，活动截至本月底。欢迎到店品尝！"},
                            {"tid", "8801"},
                            {"shopName", "金桂咖啡"},
                            {"creationDate", "1400000000"}});
    waitUntil([&] {
        NetImageView *picture = showntext::onlyShownIn<NetImageView>(driver(), message->sv());
        // The wait ends once the picture's frame height is no longer 150.
        return picture && picture->frame().height() != 150;
    });
    shoot("card-message");
    // The picture is opened full-screen, and half a second of clock lets its transition finish
    // before the shot.
    message->browseImage();
    clock->advance(0.5);
    shoot("card-message-picture");
    back();
}
