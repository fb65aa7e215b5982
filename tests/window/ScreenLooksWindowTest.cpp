// What a resident sees of four screens in the app's window, on both screen heights, against the local
// server: the channel rows of the order confirmation with their logos and descriptions, the notice picture
// of the UnionPay cashier inside its frame, the complaint form's type picker with its rows, and a coupon's
// codes with their use buttons and the code popup a double click leaves up.
#include "app/cashier/channels/PayWayCell.h"
#include "app/cashier/entry/FeeEntryPanel.h"
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/common/AppStyle.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/CouponSnCell.h"
#include "app/merchants/PopCouponSN.h"
#include "app/propertyfee/OrderSureViewController.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/ComplaintRepairsViewController.h"
#include "app/views/ColorPopupView.h"
#include "app/views/NetImageView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebSetup.h"
#include "tests/support/ShownCode.h"
#include "tests/support/ShownText.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QHash>
#include <QPointer>
#include <QTest>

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
    QPointer<OrderSureViewController> confirmation = openOrderConfirmation();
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
    QPointer<OrderSureViewController> confirmation = openOrderConfirmation();
    ASSERT_NE(confirmation, nullptr);
    payMonth(confirmation, "2014-03", "银联手机支付，无需开通网银");
    if (HasFatalFailure())
        return;
    QPointer<PropertyConfirmationViewController> cashier =
        waitForTopOf<PropertyConfirmationViewController>(confirmation->navigationController());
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
    auto *form =
        openReportForm<ComplaintRepairsViewController>("E投诉", ComplaintRepairsViewController::ComplaintTag);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(tapFound(
        [&] {
            pf::View *label = driver().findByText("请选择投诉类型");
            return label ? label->superview() : nullptr;
        },
        "the type row"));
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

TEST_P(ScreenLooksWindowTest, ACouponsUseButtonsLookAsTheyActAndADoubleClickLeavesTheCodeUp)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    // The codes' dates are days from the server's today: the app's virtual one.
    server.setClock([] { return qint64(pf::Scheduler::shared().now()); });
    auto *list = static_cast<CouponListController *>(
        pf::ScreenRegistry::shared().create(QStringLiteral("CouponListController")).release());
    homeNavigation()->pushViewController(list, false);
    ASSERT_TRUE(waitUntil([&] { return !list->dataArray().isEmpty(); }));
    QJsonObject latte;
    for (const QJsonValue &entry : list->dataArray()) {
        if (entry.toObject().value("title").toString() == "拿铁买一送一")
            latte = entry.toObject();
    }
    ASSERT_FALSE(latte.isEmpty());
    homeNavigation()->pushViewController(
        pf::ScreenRegistry::shared()
            .create(QStringLiteral("CouponForDetailsController"), {{"infoDict", latte}})
            .release(),
        false);
    QPointer<CouponForDetailsController> detail = waitForTopOf<CouponForDetailsController>(homeNavigation());
    ASSERT_NE(detail, nullptr);
    // The second code starts in three days, the third is valid today.
    const auto useButton = [&](const QString &sn) -> pf::Button * {
        for (CouponSnCell *row : driver().findAll<CouponSnCell>()) {
            if (row->snLbl()->text().endsWith(sn) && row->isDescendantOf(detail->view()))
                return row->useBtn();
        }
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return detail->snArray().size() == 5; }));
    // The rows of the two codes, on screen below the coupon's picture.
    pf::TableView *codes = showntext::onlyShownIn<pf::TableView>(driver(), detail->view());
    ASSERT_NE(codes, nullptr);
    codes->scrollToRowAtIndexPath(pf::IndexPath{0, 2}, pf::TableView::ScrollPosition::Middle, false);
    ASSERT_TRUE(waitUntil([&] { return useButton("CF20010002") && useButton("CF20010003"); }));
    settle();
    pf::Button *later = useButton("CF20010002");
    pf::Button *usable = useButton("CF20010003");
    ASSERT_FALSE(later->isEnabled());
    ASSERT_TRUE(usable->isEnabled());

    // The button that cannot be used is grey; the one that can is the brand colour.
    const QColor brand = AppColor::brand().toQColor();
    const QColor grey = CouponSnCell::useColor(false).toQColor();
    const QRect laterArea = windowtest::pixelRect(*host, later, 3);
    const QRect usableArea = windowtest::pixelRect(*host, usable, 3);
    const auto filled = [](const QImage &shot, const QRect &area, const QColor &colour) {
        return areaPixels(shot, area, colour).colour > area.width() * area.height() / 2;
    };
    const QImage buttons = windowtest::waitForPixels(
        *host, *clock, [&](const QImage &shot) { return filled(shot, usableArea, brand); });
    keepPicture(buttons, "coupon-codes");
    EXPECT_TRUE(filled(buttons, usableArea, brand));
    EXPECT_TRUE(filled(buttons, laterArea, grey));
    EXPECT_EQ(areaPixels(buttons, laterArea, brand).colour, 0);

    // A double click on "使用", as the X server delivers it: the code pops up and stays.
    const auto click = [&](const QPoint &at, bool twice) {
        QWindow *window = host->windowHandle();
        const QPoint inWindow = window->mapFromGlobal(host->viewport()->mapToGlobal(at));
        if (twice)
            QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
    };
    click(usableArea.center(), true);
    settle();
    auto *popup = driver().find<PopCouponSN>();
    ASSERT_TRUE(popup && popup->isShown());
    pf::ImageView *code = showntext::codePicture(driver(), popup);
    ASSERT_NE(code, nullptr);
    const QRect box = windowtest::pixelRect(*host, code->superview(), 3);
    const auto codeShown = [&](const QImage &shot) {
        const AreaPixels pixels = areaPixels(shot, box, Qt::white);
        return pixels.dark > box.width() * box.height() / 10 &&
               pixels.colour > box.width() * box.height() / 4;
    };
    const QImage shown = windowtest::waitForPixels(*host, *clock, codeShown);
    keepPicture(shown, "coupon-code");
    EXPECT_TRUE(codeShown(shown));

    // Once it has popped in, one click closes it.
    click(box.center(), false);
    EXPECT_FALSE(popup->isShown());
    const QImage closed = windowtest::waitForPixels(
        *host, *clock, [&](const QImage &shot) { return filled(shot, usableArea, brand); });
    EXPECT_FALSE(codeShown(closed));
}

INSTANTIATE_TEST_SUITE_P(BothHeights, ScreenLooksWindowTest, testing::Values(480, 568));

} // namespace
