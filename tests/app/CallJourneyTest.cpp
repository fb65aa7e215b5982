// Calls a resident makes: the system stand-in shows the number it would dial over the screen, and its
// "返回" leaves the screen as it was.
#include "app/common/ServiceHotline.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/merchants/CouponHeaderView.h"
#include "app/merchants/CouponListController.h"
#include "app/repairs/ComplaintRepairsViewController.h"
#include "platform/device/OpenedAddressSheet.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Fixture for the call journey. It adds a grid tap, and a check of the dial sheet that also makes
// sure "返回" leaves the calling screen in place.
class CallJourneyTest : public HomeJourneyFixture {
protected:
    // Climbs from the matched label to its collection cell, because the cell is what gets tapped.
    // It returns false if the text or the cell is missing.
    bool tapGridEntry(const QString &text)
    {
        testsupport::waitFor([&] { return driver().findByText(text) != nullptr; });
        pf::View *view = driver().findByText(text);
        while (view && !dynamic_cast<pf::CollectionViewCell *>(view))
            view = view->superview();
        return view && driver().tap(view);
    }
    // The number the sheet over the window says it dials, then "返回": empty without a sheet.
    QString dialledThenBack(pf::ViewController *screen)
    {
        settle();
        auto *sheet = driver().find<pf::OpenedAddressSheet>();
        if (!sheet)
            return {};
        const QString shown = pf::OpenedAddressSheet::shownAddress(sheet->url());
        EXPECT_TRUE(driver().findByText(shown)) << "the number is on the sheet";
        EXPECT_TRUE(driver().findByText(pf::OpenedAddressSheet::heading(sheet->url())));
        EXPECT_TRUE(driver().tapText(pf::OpenedAddressSheet::kBack));
        settle();
        EXPECT_FALSE(driver().find<pf::OpenedAddressSheet>());
        EXPECT_EQ(top(), screen) << "back where the call was made";
        return shown;
    }
};

} // namespace

TEST_F(CallJourneyTest, TheSystemShowsTheNumberItWouldDialWithAWayBack)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;

    // E投诉's hotline dials at once.
    ASSERT_TRUE(tapGridEntry("E投诉"));
    auto *complaints = waitForTop<ComplaintRepairsViewController>();
    ASSERT_TRUE(complaints);
    // The row shows the hotline in its dashed form, but the dialled number expected is
    // ServiceHotline::digits().
    pf::View *hotline = driver().findByText(QStringLiteral("服务热线 ") + ServiceHotline::dashed());
    ASSERT_TRUE(hotline);
    // The label's superview, the row that holds the label, is what gets tapped.
    ASSERT_TRUE(driver().tap(hotline->superview()));
    EXPECT_EQ(dialledThenBack(complaints), ServiceHotline::digits());
    backHome();
    settle();

    // A merchant's number, once "拨打" is chosen.
    auto *list = static_cast<CouponListController *>(
        pf::ScreenRegistry::shared().create(QStringLiteral("CouponListController")).release());
    homeNavigation()->pushViewController(list, false);
    // The coupon list loads asynchronously, so the clock is advanced in quarter seconds until it
    // has at least one entry.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return !list->dataArray().isEmpty();
    }));
    // The detail screen is created from the first list entry's object, passed as "infoDict".
    homeNavigation()->pushViewController(pf::ScreenRegistry::shared()
                                             .create(QStringLiteral("CouponForDetailsController"),
                                                     {{"infoDict", list->dataArray().first().toObject()}})
                                             .release(),
                                         false);
    auto *detail = waitForTop<CouponForDetailsController>();
    ASSERT_TRUE(detail);
    // Only the header actually shown inside the detail view is used. That header's shop phone
    // button offers "拨打".
    auto *header = showntext::onlyShownIn<CouponHeaderView>(driver(), detail->view());
    ASSERT_TRUE(header);
    ASSERT_TRUE(driver().tap(header->shopTelBtn()));
    ASSERT_TRUE(driver().tapText("拨打"));
    EXPECT_EQ(dialledThenBack(detail), "02088881234");
}
