// The member's own code: the personal link read back from the picture, none when logged out, and the
// coupon records the coupon screens' replies turn into, and the coupon code popup.
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/QrCode.h"
#include "app/common/ScanHosts.h"
#include "app/merchants/MyQRController.h"
#include "app/merchants/PopCouponSN.h"
#include "app/merchants/records/Coupon.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownCode.h"

namespace {

using PersonalCodeTest = MerchantFixture;

} // namespace

TEST_F(PersonalCodeTest, TheCodeReadsAsThePersonalLinkAndLoggedOutShowsNone)
{
    auto *screen = open<MyQRController>("MyQRController");
    const QString expected = "http://" + ScanHosts::shortLinkHost() + "/pvshare/10001";
    EXPECT_EQ(screen->qrText(), expected);
    pf::ImageView *code = showntext::codePicture(driver(), screen->view());
    ASSERT_TRUE(code);
    EXPECT_EQ(showntext::codeText(driver(), screen->view()), expected);
    EXPECT_EQ(code->image().size(), QSizeF(MyQRController::kCodeSide, MyQRController::kCodeSide));
    EXPECT_EQ(code->superview()->cornerRadius(), 5) << "the code's white box";

    // A token without "#" gives an empty cid: the link ends in "/pvshare/".
    LocalData::updateUserToken("plaintoken");
    EXPECT_TRUE(open<MyQRController>("MyQRController")->qrText().endsWith("/pvshare/"));

    LMUserDetail::updateUserDetail(std::nullopt);
    auto *loggedOut = open<MyQRController>("MyQRController");
    EXPECT_TRUE(loggedOut->qrText().isEmpty());
    EXPECT_FALSE(showntext::codePicture(driver(), loggedOut->view()));
}

TEST(CouponRecords, NestedRecordsComeOnlyFromDictionariesThatAreNotEmpty)
{
    const Coupon full = Coupon::initWithDic(fixtureJson(R"({"coupon_info": {"title": "八折券"},
        "sninfo": {"sn": "CF1", "use_count": 0, "start_date": "", "end_date": "2030-06-30"},
        "bizcard": {"cardid": "c1"}, "bizinfo": {"bid": "30001"}, "cardnum": 2, "bid": "30001",
        "user_coupon_id": "u9"})"));
    ASSERT_TRUE(full.couponInfo && full.snInfo && full.bizCardInfo && full.busInfo);
    EXPECT_EQ(full.couponInfo->title, "八折券");
    EXPECT_EQ(full.snInfo->sn, "CF1");
    EXPECT_EQ(full.snInfo->use_count, 0) << "as it came";
    EXPECT_TRUE(full.snInfo->start_date.isUndefined()) << "an empty date is left absent";
    EXPECT_EQ(full.snInfo->end_date, "2030-06-30");
    EXPECT_EQ(full.cardnum, 2);
    EXPECT_EQ(full.user_coupon_id, "u9");
    EXPECT_TRUE(full.modifiedtime.isUndefined());

    for (const char *text : {R"({"sninfo": {}})", R"({"sninfo": ""})", R"({})"}) {
        const Coupon bare = Coupon::initWithDic(fixtureJson(text));
        EXPECT_FALSE(bare.snInfo) << text;
        EXPECT_FALSE(bare.couponInfo) << text;
    }
}

TEST_F(PersonalCodeTest, TheCouponPopupShowsTheSerialEvenWithoutACodeAndKeepsItsLastCode)
{
    auto *owner = open<MyQRController>("MyQRController");
    PopCouponSN popup(owner);
    popup.showQR("http://card.test/?B=1&C=2&SN=A1", "A1");
    pf::ImageView *code = showntext::codePicture(driver(), &popup);
    ASSERT_TRUE(code);
    const pf::Image first = code->image();
    EXPECT_TRUE(driver().findByText("电子优惠码  A1"));
    clock->advance(0.5); // once it has popped in, a tap closes it
    ASSERT_TRUE(driver().tap(code->superview()));
    EXPECT_FALSE(popup.isShown());

    // An empty text and one of more than 160 modules a side make no picture: the last one stays.
    for (const QString &text : {QString(), QString(2800, QLatin1Char('x'))}) {
        popup.showQR(text, "B2");
        EXPECT_TRUE(driver().findByText("电子优惠码  B2"));
        EXPECT_TRUE(showntext::codePicture(driver(), &popup) == code && code->image() == first);
        popup.hide();
    }
    EXPECT_GT(QrCode::modulesPerSide(QString(2800, QLatin1Char('x'))), 160);
}
