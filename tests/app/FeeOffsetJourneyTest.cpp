// A resident pre-stores in a property-fee plan: picks an offset address from the list, chooses the second
// plan, accepts the agreement, orders and pays on the order's pay page, takes the insurer's offer, and
// finds the order paid in the records.
#include "app/common/LMUserDetail.h"
#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/EChangeCommunityViewController.h"
#include "app/feeoffset/EInvestmentViewController.h"
#include "app/feeoffset/ERecordDetailViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/EReduceViewController.h"
#include "app/webcontainer/PVWebView.h"
#include "app/webcontainer/PVWebViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "tests/app/AppFixture.h"
#include "tests/feeoffset/PlanLook.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Every helper either advances the fixture's clock or polls the driver, so screens only move on
// while the test moves time forward or processes events.
class FeeOffsetJourneyTest : public AppFixture {
protected:
    void settle()
    {
        // One second of clock time lets pending timers and animations finish.
        clock->advance(1);
        // Flushing deferred deletes destroys screens that were popped or dismissed, so the next
        // search of visible texts cannot find their leftover labels.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool shows(const QString &text)
    {
        return testsupport::waitFor([&] { return driver().visibleTexts().contains(text); });
    }
    template <class T> T *top(pf::NavigationController *navigation)
    {
        // This returns null if waitFor gives up before a T reaches the top. Unlike tapRow, it
        // never advances the clock while polling.
        T *found = nullptr;
        testsupport::waitFor(
            [&] { return (found = dynamic_cast<T *>(navigation->topViewController())) != nullptr; });
        return found;
    }
    bool tapRow(const QString &text)
    {
        return testsupport::waitFor([&] {
            // A label such as "房间:3栋501" sits inside its row. The search walks up its superviews
            // to the nearest TableViewCell and taps that cell instead.
            for (pf::View *view : driver().findAllByText(text)) {
                for (pf::View *cell = view; cell; cell = cell->superview()) {
                    if (dynamic_cast<pf::TableViewCell *>(cell)) {
                        driver().tap(cell);
                        return true;
                    }
                }
            }
            // A text with no enclosing table cell yet keeps the wait polling rather than failing
            // straight away.
            return false;
        });
    }
    bool alertButton(const QString &title, const QString &button)
    {
        pf::AlertView *shown = nullptr;
        if (!testsupport::waitFor([&] {
                const auto alerts = driver().findAll<pf::AlertView>();
                // Only the last alert the driver finds is checked. While an earlier alert with
                // another title is still up, the wait goes on.
                shown = alerts.empty() ? nullptr : alerts.back();
                return shown && shown->title() == title;
            }))
            return false;
        for (int i = 0; i < shown->numberOfButtons(); ++i) {
            if (shown->buttonTitleAtIndex(i) != button)
                continue;
            // Tapped once nothing covers it: an alert closing before it holds the touches.
            const QPointer<pf::View> target = shown->buttonAtIndex(i);
            return testsupport::tapWhenClear(
                driver(), [this] { clock->advance(0.05); }, [&] { return target.data(); }, button);
        }
        // This is reached when the titled alert shows but none of its buttons carries that title.
        return false;
    }
    void logIn()
    {
        swipeThroughIntro();
        ASSERT_TRUE(testsupport::waitFor([&] { return frame()->presentedViewController() != nullptr; }));
        submitLogIn();
        if (HasFatalFailure())
            return;
        // Login has finished only once a user detail is stored.
        ASSERT_TRUE(testsupport::waitFor([&] { return LMUserDetail::getUserDetail().has_value(); }));
        // The login screens get at most 20 half-second steps, ten seconds of clock time, to
        // dismiss themselves.
        for (int i = 0; i < 20 && frame()->presentedViewController(); ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(frame()->presentedViewController(), nullptr);
        // The extra three seconds let the home screen finish whatever it starts after login.
        clock->advance(3);
    }
};

} // namespace

TEST_F(FeeOffsetJourneyTest, PreStoreInAPlanPayItAndFindItPaid)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;

    // The plan screen, pushed by name as the plan entry list pushes it.
    auto *navigation = new pf::NavigationController(new pf::ViewController);
    // The empty root controller keeps a screen under the plan screen, so the later pops never
    // empty the stack.
    navigation->setNavigationBarHidden(true);
    frame()->presentViewController(navigation, false);
    // release() gives up the registry's owning pointer as the new screen is handed to the push.
    navigation->pushViewController(
        pf::ScreenRegistry::shared().create(QStringLiteral("EReduceViewController")).release(), false);
    settle();
    ASSERT_TRUE(shows("小区:翠湖花园"));
    ASSERT_TRUE(shows("地址列表"));
    ASSERT_TRUE(driver().tapText("地址列表"));
    settle();
    // Choosing an address brings the plan screen back on top, now showing that room.
    ASSERT_TRUE(tapRow("房间:3栋501"));
    settle();
    auto *plans = top<EReduceViewController>(navigation);
    ASSERT_NE(plans, nullptr);
    ASSERT_TRUE(shows("房间号:3栋501"));
    ASSERT_TRUE(shows("每月冲抵物业费300.00元"));
    EXPECT_TRUE(waitForCompleteScreen());
    shoot("feeoffset-01-plans.png");
    // The 24-month plan is the second row. The confirm button lies below the list, so the scroll
    // view is moved to its end first.
    ASSERT_TRUE(tapRow("24个月稳健计划"));
    auto *plansScroll = planlook::firstIn<pf::ScrollView>(driver(), plans->view());
    ASSERT_NE(plansScroll, nullptr);
    plansScroll->setContentOffset(plansScroll->maximumContentOffset());
    ASSERT_TRUE(driver().tapText("确认预存金额"));
    settle();

    auto *confirmation = top<ECalculateViewController>(navigation);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(shows("127777.87元"));
    // The agreement tick must be set before "预存" will order.
    ASSERT_TRUE(driver().tap(planlook::tickBox(driver())));
    ASSERT_TRUE(driver().tapText("预存"));
    auto *payStep = top<EInvestmentViewController>(navigation);
    ASSERT_NE(payStep, nullptr);
    settle();
    ASSERT_TRUE(shows("预存金额:123456.78元"));
    shoot("feeoffset-02-pay-step.png");
    ASSERT_TRUE(driver().tapText("去预存"));
    auto *payPage = top<PVWebViewController>(navigation);
    ASSERT_NE(payPage, nullptr);
    // The web engine loads slowly, so this wait uses the engine's longer limit.
    ASSERT_TRUE(testsupport::waitFor([&] { return payPage->webview()->title() == "支付"; },
                                     testsupport::kEngineWaitMs));
    // The pay page is a payment stand-in: the order is paid on its "确认支付".
    payPage->webview()->evaluateJavaScriptAndWait("document.querySelector('a.pay').click()");
    // This polls the page's body text. value_or turns a script that yields nothing into an empty
    // string, so the wait just retries.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            return payPage->webview()
                ->evaluateJavaScriptAndWait("document.body ? document.body.innerText : ''")
                .value_or(QString())
                .contains("支付成功");
        },
        testsupport::kEngineWaitMs));

    // Leaving the pay page puts the pay step back on top, which raises the completion alert. Its
    // "预存完成" is followed by the insurer's offer, whose "领取" pushes another web page.
    navigation->popViewController(false);
    settle();
    ASSERT_TRUE(alertButton("预存提示", "预存完成"));
    ASSERT_TRUE(alertButton("提示", "领取"));
    ASSERT_NE(top<PVWebViewController>(navigation), nullptr);
    // Three pops remove the offer page, the pay step and the confirmation, in that order, leaving
    // the plan screen on top.
    navigation->popViewController(false);
    settle();
    navigation->popViewController(false);
    settle();
    navigation->popViewController(false);
    settle();

    ASSERT_EQ(navigation->topViewController(), plans);
    // The title-bar button's label takes no touches of its own; the button under it does.
    driver().tapText("预存记录");
    settle();
    auto *records = top<ERecordViewController>(navigation);
    ASSERT_NE(records, nullptr);
    // Records arrive after the screen shows, so the test waits for at least one row.
    ASSERT_TRUE(testsupport::waitFor([&] { return !records->rows().isEmpty(); }));
    EXPECT_EQ(records->rows().first().statusName, "交易成功");
    EXPECT_EQ(records->rows().first().payAmount, "123456.78");
    ASSERT_TRUE(shows("预存金额: 123456.78元"));
    shoot("feeoffset-03-records.png");
    auto *recordsTable = planlook::firstIn<pf::TableView>(driver(), records->view());
    ASSERT_NE(recordsTable, nullptr);
    // Row 0 of section 0 is the same first record whose status and amount were checked above.
    ASSERT_TRUE(driver().tap(recordsTable->cellForRowAtIndexPath({0, 0})));
    settle();
    auto *detail = top<ERecordDetailViewController>(navigation);
    ASSERT_NE(detail, nullptr);
    // A paid order offers no "去预存".
    for (pf::Button *button : planlook::allIn<pf::Button>(driver(), detail->view()))
        EXPECT_NE(button->currentTitle(), "去预存");
    // The detail reads "交易成功", matching the record's status.
    EXPECT_TRUE(shows("交易成功"));
    shoot("feeoffset-04-detail.png");
}
