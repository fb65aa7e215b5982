// What a resident sees of three screens in the app's window, on both screen heights, against the local
// server: the channel rows of the order confirmation with their logos and descriptions, the notice picture
// of the UnionPay cashier inside its frame, and the complaint form's type picker with its rows.
#include "app/cashier/channels/PayWayCell.h"
#include "app/cashier/entry/FeeEntryPanel.h"
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/propertyfee/OrderSureViewController.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/ComplaintRepairsViewController.h"
#include "app/views/ColorPopupView.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebSetup.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QHash>

namespace {

static testsupport::BeforeApplication prepareScreenLooksEngine([] { pf::prepareWebEngine(); });

class ScreenLooksWindowTest : public ResidentWindowFixture, public testing::WithParamInterface<int> {
protected:
    int screenHeight() const override { return GetParam(); }
};

// How many pixels of `area` are `colour`, and how many are darker than `darkBelow` (grey level), as text is.
struct AreaPixels {
    int colour = 0;
    int dark = 0;
};
AreaPixels areaPixels(const QImage &image, const QRect &area, const QColor &colour, int darkBelow = 110)
{
    AreaPixels count;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count.colour += windowtest::near(pixel, colour);
            count.dark += qGray(pixel) < darkBelow;
        }
    }
    return count;
}

TEST_P(ScreenLooksWindowTest, ChannelRowsShowTheirLogoAndDescription)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    OrderSureViewController *confirmation = openOrderConfirmation();
    ASSERT_NE(confirmation, nullptr);
    confirmation->scrollView()->setContentOffset(QPointF(0, confirmation->panel()->frame().top()));
    settle();
    // The first rows on screen: each shows its channel's logo filling the logo's frame, in the channel's
    // own colour as the server draws it, and its description as text inside the row.
    std::vector<PayWayCell *> rows;
    for (PayWayCell *row : driver().findAll<PayWayCell>()) {
        if (windowtest::pixelRect(*host, row).bottom() < host->height() - 2)
            rows.push_back(row);
    }
    ASSERT_GE(rows.size(), 2u);
    const QHash<QString, QColor> logoColours{{"unionpay", QColor(0xC0, 0x39, 0x2B)},
                                             {"tenpayWap", QColor(0x2E, 0x6D, 0xA4)},
                                             {"tenpayBank", QColor(0xE6, 0x7E, 0x22)},
                                             {"weixinMobile", QColor(0x3A, 0x8F, 0x5C)},
                                             {"alipayWap", QColor(0x5D, 0xAD, 0xE2)}};
    const auto logoColour = [&](PayWayCell *row) { return logoColours.value(row->paymentsModel().code); };
    const auto logosShown = [&](const QImage &shot) {
        for (PayWayCell *row : rows) {
            const QRect logo = windowtest::pixelRect(*host, row->logoView(), 3);
            if (areaPixels(shot, logo, logoColour(row)).colour < logo.width() * logo.height() / 2)
                return false;
        }
        return true;
    };
    const QImage image = windowtest::waitForPixels(*host, *clock, logosShown);
    keepPicture(image, "channel-rows");
    EXPECT_TRUE(logosShown(image));
    for (PayWayCell *row : rows) {
        SCOPED_TRACE(row->paymentsModel().code.toStdString());
        const QRect rowArea = windowtest::pixelRect(*host, row);
        // Inside its border, the grey text.
        const QRect description = windowtest::pixelRect(*host, row->lblName(), 3);
        EXPECT_TRUE(rowArea.contains(description));
        EXPECT_GT(areaPixels(image, description, logoColour(row), 200).dark, 40);
    }
}

TEST_P(ScreenLooksWindowTest, TheUnionPayCashiersNoticeStaysInsideItsFrame)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    OrderSureViewController *confirmation = openOrderConfirmation();
    ASSERT_NE(confirmation, nullptr);
    payMonth(confirmation, "2014-03", "银联手机支付，无需开通网银");
    if (HasFatalFailure())
        return;
    auto *cashier = waitForTopOf<PropertyConfirmationViewController>(confirmation->navigationController());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cashier->noticeView() != nullptr; }));
    cashier->scrollView()->setContentOffset(cashier->scrollView()->maximumContentOffset());
    settle();
    // The picture's ground fills its frame and its whole text lies inside, clear of the frame's sides.
    const QColor ground(0xFF, 0xF3, 0xE0);
    const QRect notice = windowtest::pixelRect(*host, cashier->noticeView(), 2);
    const QImage image = windowtest::waitForPixels(*host, *clock, [&](const QImage &shot) {
        return areaPixels(shot, notice, ground).colour > notice.width() * notice.height() / 2;
    });
    keepPicture(image, "cashier-notice");
    const AreaPixels inside = areaPixels(image, notice, ground);
    EXPECT_GT(inside.colour, notice.width() * notice.height() / 2);
    EXPECT_GT(inside.dark, 0) << "the notice's text";
    const int side = notice.width() / 20;
    EXPECT_EQ(areaPixels(image, QRect(notice.left(), notice.top(), side, notice.height()), ground).dark, 0);
    EXPECT_EQ(
        areaPixels(image, QRect(notice.right() - side, notice.top(), side, notice.height()), ground).dark, 0);
}

TEST_P(ScreenLooksWindowTest, TheComplaintTypePickerShowsItsTypes)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapGridItem("E投诉"));
    auto *entry = waitForTopOf<ComplaintRepairsViewController>(homeNavigation());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(driver().tap(driver().findByTag(ComplaintRepairsViewController::ComplaintTag)));
    auto *form = waitForTopOf<ComplaintRepairDetailViewController>(homeNavigation());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([&] { return form->arrTypeID.size() == 3; }));
    ASSERT_TRUE(driver().tap(driver().findByText("请选择投诉类型")->superview()));
    settle();
    ColorPopupView *picker = form->mPopupView();
    ASSERT_NE(picker, nullptr);
    // A white list inside the dark box, each type's name drawn on its row; the rows under the three types
    // stay white.
    pf::TableView *list = picker->mTableView();
    const auto rowArea = [&](int row) {
        const QRect area = windowtest::pixelRect(*host, list, 3);
        const int height = qRound(ColorPopupView::kRowHeight * host->scale());
        return QRect(area.left(), area.top() + row * height + 3, area.width(), height - 6);
    };
    const auto named = [&](const QImage &shot) {
        for (int row = 0; row < 3; ++row) {
            if (areaPixels(shot, rowArea(row), Qt::white).dark < 40)
                return false;
        }
        return true;
    };
    const QImage image = windowtest::waitForPixels(*host, *clock, named);
    keepPicture(image, "complaint-types");
    EXPECT_TRUE(named(image));
    const QRect wholeList = windowtest::pixelRect(*host, list, 3);
    EXPECT_GT(areaPixels(image, wholeList, Qt::white).colour, wholeList.width() * wholeList.height() * 3 / 5);
    EXPECT_EQ(areaPixels(image, rowArea(4), Qt::white).dark, 0);
}

INSTANTIATE_TEST_SUITE_P(BothHeights, ScreenLooksWindowTest, testing::Values(480, 568));

} // namespace
