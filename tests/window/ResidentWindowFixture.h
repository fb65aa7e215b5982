// The app's window after the sample resident logged in, on the screen height a test gives (480 or 568
// points), fitted to the test's display, with the roads a resident takes to the screens the window
// tests look at.
#pragma once

#include "app/common/SharedDataModel.h"
#include "app/community/neighbor/NeighborController.h"
#include "app/home/PersonalViewController.h"
#include "app/merchants/nearby/SurroundingViewController.h"
#include "app/propertyfee/OrderSureViewController.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/shell/personal/OrderListViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/support/ClearTap.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/ShownText.h"
#include "tests/window/WindowFixture.h"

#include <QDir>
#include <QPointer>
#include <memory>

class ResidentWindowFixture : public HomeJourneyFixture {
protected:
    virtual int screenHeight() const = 0;

    void beforeStart() override
    {
        config.screenHeight = screenHeight();
        pf::Screen::setHeight(screenHeight());
    }
    void TearDown() override
    {
        host.reset();
        SharedDataModel::sharedInstance().typeWY = QString();
        HomeJourneyFixture::TearDown();
        pf::Screen::reset();
        program.stop();
    }

    // Points the app at the built server program, started with a state of its own (from `beforeStart`,
    // before the app is made); the end of the test stops it.
    void useServerProgram()
    {
        const QString origin = program.startWithStateOfItsOwn(kKey, kSecret);
        ASSERT_FALSE(origin.isEmpty()) << program.output().toStdString();
        config.server = origin;
        config.apply();
    }

    // Logs in and shows the app's window fitted to the display.
    void showLoggedIn()
    {
        app->launch();
        logIn();
        if (HasFatalFailure())
            return;
        showWindow();
    }
    // Shows the app's window fitted to the display.
    void showWindow()
    {
        const qreal scale = pf::WindowHost::fittedScale(screenHeight(), windowtest::kDisplayHeight, 40);
        host = std::make_unique<pf::WindowHost>(app->delegate().window(), scale);
        ASSERT_TRUE(windowtest::showHost(*host));
    }

    // Keeps a picture of the window beside the screens the other tests draw, to look at after a run.
    void keepPicture(const QImage &image, const QString &what) const
    {
        QDir().mkpath(HALVIO_APP_SCREENS_DIR);
        image.save(QStringLiteral(HALVIO_APP_SCREENS_DIR "/window-%1-%2.png").arg(what).arg(screenHeight()));
    }

    // The screen of type T once it is on top of `navigation`, settled; null when it does not come or the
    // settling ends it.
    template <class T> T *waitForTopOf(pf::NavigationController *navigation)
    {
        QPointer<T> found;
        if (!waitUntil(
                [&] { return (found = dynamic_cast<T *>(navigation->topViewController())) != nullptr; })) {
            const pf::ViewController *top = navigation->topViewController();
            ADD_FAILURE() << "the screen waited for does not come; on top: "
                          << (top ? top->metaObject()->className() : "nothing");
            return nullptr;
        }
        settle();
        return found.data();
    }
    // Runs the clock until `done` holds.
    bool waitUntil(const std::function<bool()> &done)
    {
        return testsupport::waitFor([&] {
            clock->advance(0.25);
            return done();
        });
    }

    // Every tap of these tests waits, as a resident would, until its target shows and nothing covers it
    // (a HUD, an alert, a screen sliding in or out), then taps once; a target that stays covered fails the
    // test, saying what covered it.
    bool tapFound(const std::function<pf::View *()> &find, const QString &what)
    {
        return testsupport::tapWhenClear(
            driver(), [&] { clock->advance(0.25); }, find, what);
    }
    // Taps `view` once nothing covers it; a view that goes meanwhile (its screen closed) fails the tap,
    // as "not there", rather than being touched after its end.
    bool tap(pf::View *view)
    {
        const QString what =
            view ? QString::fromLatin1(view->metaObject()->className()) + u' ' + view->shownText()
                 : QStringLiteral("a view not found");
        const QPointer<pf::View> held(view);
        return view && tapFound([held] { return held.data(); }, what);
    }
    bool tapText(const QString &text)
    {
        return tapFound([&] { return driver().findByText(text); }, u'"' + text + u'"');
    }
    // Taps the button (the front-most) whose area holds `point` of the window, such as a title bar's.
    bool tapButtonAt(const QPointF &point, const QString &what)
    {
        return tapFound(
            [&]() -> pf::View * {
                pf::View *found = nullptr;
                for (pf::Button *button : driver().findAll<pf::Button>()) {
                    if (button->convertRectTo(button->bounds(), nullptr).contains(point))
                        found = button;
                }
                return found;
            },
            what);
    }
    // Taps the input once nothing covers it, then types `text` into it key by key.
    bool typeText(pf::View *input, const QString &text)
    {
        return input && (input->isFirstResponder() || tap(input)) && driver().typeText(input, text);
    }
    // The list row showing `text`, inside `within` when given.
    bool tapCell(const QString &text, pf::View *within = nullptr)
    {
        return tapFound(
            [&] {
                pf::View *cell = cellShowing<pf::TableViewCell>(text, within);
                if (cell)
                    scrollIntoView(cell);
                return cell;
            },
            QStringLiteral("the row \"%1\"").arg(text));
    }
    // Scrolls the lists and pages holding `view` until its centre shows in the window, as a resident
    // drags a list to reach a row below the screen's edge.
    void scrollIntoView(pf::View *view)
    {
        const QRectF window = app->delegate().window()->bounds();
        for (pf::View *holder = view->superview(); holder; holder = holder->superview()) {
            if (window.contains(pf::TestDriver::centerInWindow(view)))
                return;
            if (auto *scroll = dynamic_cast<pf::ScrollView *>(holder))
                scroll->scrollRectToVisible(view->convertRectTo(view->bounds(), scroll), false);
        }
    } // Taps the home grid's item showing `text`.
    bool tapGridItem(const QString &text)
    {
        return tapFound([&] { return cellShowing<pf::CollectionViewCell>(text, nullptr); },
                        QStringLiteral("the grid item \"%1\"").arg(text));
    }

    // 首页 → `gridItem` → the button of its entry screen (of type Entry) tagged `tag`: the complaint or
    // repair form that opens, once its types have come; null when the road stops.
    template <class Entry>
    ComplaintRepairDetailViewController *openReportForm(const QString &gridItem, int tag)
    {
        if (!tapGridItem(gridItem) || !waitForTopOf<Entry>(homeNavigation()) ||
            !tapFound([&] { return driver().findByTag(tag); }, QStringLiteral("the entry's button")))
            return nullptr;
        QPointer<ComplaintRepairDetailViewController> form =
            waitForTopOf<ComplaintRepairDetailViewController>(homeNavigation());
        return form && waitUntil([&] { return form->arrTypeID.size() == 3; }) ? form : nullptr;
    }

    // Whether a spinner turns anywhere in the window: the HUD's or an activity indicator.
    bool spinning() const
    {
        if (pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
            hud && hud->state() == pf::ProgressHud::State::Spinning)
            return true;
        for (pf::ActivityIndicatorView *indicator : driver().findAll<pf::ActivityIndicatorView>()) {
            if (indicator->isAnimating())
                return true;
        }
        return false;
    }
    // Whether `text` shows now, as a toast or the HUD's message.
    bool showsMessage(const QString &text) const
    {
        pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
        return driver().visibleTexts().contains(text) || (hud && hud->text() == text);
    }
    // Whether `text` shows, as a toast or the HUD's message. A message still on screen from an earlier
    // step counts as well: where that message may be the same text, use `toldAfter`.
    bool told(const QString &text)
    {
        return waitUntil([&] { return showsMessage(text); });
    }
    // Takes `step` once `text` is no longer on screen, then waits until it shows: only the step's own
    // message counts, never one an earlier step left that has not yet faded (the HUD reuses its box for
    // the same words, so the two could not be told apart once the step is taken).
    bool toldAfter(const QString &text, const std::function<void()> &step)
    {
        if (!waitUntil([&] { return !showsMessage(text); })) {
            ADD_FAILURE() << "an earlier \"" << text.toStdString() << "\" does not go";
            return false;
        }
        step();
        return told(text);
    }
    // Stops the server program once the screen shows all it is going to and nothing of the app's is on
    // its way to it: a request or a picture cut off midway by the stop is the test's timing, not what the
    // screen does without a server, and may keep the status bar's mark turning for its whole time-out.
    void stopServerProgram()
    {
        EXPECT_TRUE(waitForCompleteScreen()) << "the screen still loads when the server is to stop";
        program.stop();
    }

    // The first screen of the tab bar's `index`th tab, when it is a T.
    template <class T> T *tabRoot(int index) const
    {
        return dynamic_cast<T *>(frame()->navigationControllers().at(index)->viewControllers().front());
    }
    // 邻里: the page `path` of the resident's community, with no history of the last one's.
    void expectNeighbourPage(const QString &path)
    {
        ASSERT_TRUE(tapText("邻里"));
        settle();
        auto *tab = tabRoot<NeighborController>(1);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(waitUntil([&] {
            return tab->webView() && !tab->webView()->isLoading() && tab->webView()->url().path() == path;
        })) << (tab->webView() ? tab->webView()->url().toString().toStdString() : "no page");
        if (tab->webView()) {
            EXPECT_FALSE(tab->webView()->canGoBack());
        }
    }
    // 周边: centred on `community`, its list holding merchants under their count, and nothing loading.
    void expectNearbyMerchants(const QString &community, int count)
    {
        ASSERT_TRUE(tapText("周边"));
        settle();
        const QPointer<SurroundingViewController> tab = tabRoot<SurroundingViewController>(3);
        ASSERT_TRUE(tab);
        const QString title = QStringLiteral("周边商圈（%1）").arg(count);
        EXPECT_TRUE(waitUntil([&] {
            const QStringList shown = driver().visibleTexts();
            return tab && shown.contains(title) && shown.contains(community) &&
                   !tab->surroundingArray().empty() && !tab->isReloading();
        })) << driver().visibleTexts().join(' ').toStdString();
        if (tab) {
            EXPECT_EQ(tab->community().value("name").toString(), community);
        }
    }

    // 我 → 退出登录, the list dragged up to its last row: the alert asking to confirm comes.
    void askToLogOut()
    {
        ASSERT_TRUE(tapText("我"));
        settle();
        auto *personal = tabRoot<PersonalViewController>(4);
        ASSERT_NE(personal, nullptr);
        auto *list = showntext::onlyShownIn<pf::TableView>(driver(), personal->view());
        ASSERT_NE(list, nullptr);
        list->setContentOffset(list->maximumContentOffset());
        settle();
        ASSERT_TRUE(tapCell("退出登录"));
        ASSERT_TRUE(waitUntil([&] { return driver().find<pf::AlertView>() != nullptr; }));
    }
    // 我 → 退出登录 → 确定: the log-in screen comes.
    void logOut()
    {
        askToLogOut();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tapText("确定"));
        ASSERT_TRUE(waitUntil([&] { return frame()->presentedViewController() != nullptr; }));
        settle();
    }

    // 我 → 订单记录 → `row`: the records list of type T.
    template <class T> T *personalRecords(const QString &row)
    {
        // Each step that fails says which.
        const auto step = [&](bool done, const QString &what) {
            if (!done)
                ADD_FAILURE() << "the road to the records stops at " << what.toStdString();
            return done;
        };
        if (!step(tapText("我"), "我"))
            return nullptr;
        settle();
        pf::NavigationController *stack = frame()->navigationControllers().at(4);
        if (!step(tapCell("订单记录"), "订单记录") ||
            !step(waitForTopOf<OrderListViewController>(stack) != nullptr, "the records hub") ||
            !step(tapCell(row), row))
            return nullptr;
        return waitForTopOf<T>(stack);
    }

    pf::Button *buttonTagged(pf::ViewController *screen, int tag) const
    {
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (button->tag() == tag && button->isDescendantOf(screen->view()))
                return button;
        }
        return nullptr;
    }

    // The order confirmation of the resident's room, opened from the fee home's arrears block, loaded.
    OrderSureViewController *openOrderConfirmation()
    {
        SharedDataModel::sharedInstance().typeWY = QStringLiteral("PayOfHistory");
        auto *navigation =
            new pf::NavigationController(pf::ScreenRegistry::shared()
                                             .create(QStringLiteral("PropertyManagementFeeViewController"))
                                             .release());
        navigation->setNavigationBarHidden(true);
        frame()->presentViewController(navigation, true);
        const auto arrears = [&] { return buttonTagged(navigation->topViewController(), 102); };
        if (!waitUntil([&] { return arrears() != nullptr; }))
            return nullptr;
        settle();
        if (!tapFound(arrears, QStringLiteral("the arrears block")))
            return nullptr;
        const QPointer<OrderSureViewController> confirmation =
            waitForTopOf<OrderSureViewController>(navigation);
        if (!confirmation || !waitUntil([&] { return confirmation && confirmation->panel() != nullptr; }))
            return nullptr;
        settle();
        return confirmation;
    }
    // Ticks the month `month` of the order confirmation, picks the channel row showing `channel` and taps
    // the pay button: the cashier is pushed.
    void payMonth(OrderSureViewController *confirmation, const QString &month, const QString &channel)
    {
        ASSERT_TRUE(tapCell(month, confirmation->billTable()));
        settle();
        pf::ScrollView *page = confirmation->scrollView();
        page->setContentOffset(QPointF(0, confirmation->panel()->frame().top()));
        settle();
        ASSERT_TRUE(tapCell(channel, confirmation->panel()->payTable()));
        settle();
        page->setContentOffset(page->maximumContentOffset());
        settle();
        ASSERT_TRUE(tap(confirmation->panel()->btnPay()));
    }

    std::unique_ptr<pf::WindowHost> host;
    ServerProgram program; // the server program, where a test uses it
};
