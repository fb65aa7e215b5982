// The whole app against the local API server with its sample data: what every journey starts from.
#pragma once

#include "app/common/AppEnvironment.h"
#include "app/common/LMUserDetail.h"
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/net/NetFixture.h"
#include "tests/support/ClearTap.h"
#include "tests/support/QuietTransport.h"
#include "tests/support/ShownPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <memory>

class AppFixture : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
        config.server = server.baseUrl();
        config.apiKey = kKey;
        config.apiSecret = kSecret;
        config.apply();
        beforeStart();
        app = std::make_unique<HalvioApp>(config, false);
    }
    void TearDown() override
    {
        app.reset();
        NetFixture::TearDown();
    }
    // What a journey finds stored from earlier starts; runs just before the app is made.
    virtual void beforeStart() {}

    pf::TestDriver driver() const { return pf::TestDriver(app->delegate().window()); }
    PVTabBarViewController *frame() const { return app->delegate().tabBarViewController(); }
    // Lets the requests on their way end, then slides and HUD fades, and deletes what was let go.
    void settle()
    {
        testsupport::waitForQuietTransport();
        for (int i = 0; i < 4; ++i) {
            clock->advance(1);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Swipes through the four intro pages of a first start, the last one past its end.
    void swipeThroughIntro()
    {
        for (int page = 0; page < 4; ++page) {
            driver().drag(QPointF(300, 300), QPointF(page < 3 ? 20 : 40, 300), page < 3 ? 8 : 12,
                          page < 3 ? 0.016 : 0.05);
            clock->advance(1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types the resident's number and the sample password into the log-in screen and taps "登录", each tap
    // once nothing covers its target (the screen may still slide in), as a resident waits for it.
    void submitLogIn(const QString &mobile = QStringLiteral("13800138000"))
    {
        const auto field = [this](std::size_t index) -> pf::TextField * {
            const auto fields = driver().findAll<pf::TextField>();
            return index < fields.size() ? fields[index] : nullptr;
        };
        const auto tapWhenClear = [this](const std::function<pf::View *()> &find, const QString &what) {
            return testsupport::tapWhenClear(
                driver(), [this] { clock->advance(0.25); }, find, what);
        };
        const std::pair<QString, QString> entries[] = {{QStringLiteral("the mobile number's field"), mobile},
                                                       {QStringLiteral("the password's field"), "demo1234"}};
        for (std::size_t index = 0; index < std::size(entries); ++index) {
            ASSERT_TRUE(tapWhenClear([&] { return field(index); }, entries[index].first));
            pf::TextField *input = field(index);
            ASSERT_TRUE(input && input->isFirstResponder()) << entries[index].first.toStdString();
            // The screen fills in the remembered account; the number typed replaces it.
            input->setText(QString());
            driver().typeKeys(entries[index].second);
        }
        app->delegate().window()->endEditing(true);
        ASSERT_TRUE(tapWhenClear([this] { return driver().findByText("登录"); }, QStringLiteral("\"登录\"")));
    }
    // Logs the sample resident in on the log-in screen a start presents, and lets the app settle.
    void logInAndSettle()
    {
        settle();
        submitLogIn();
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::waitFor([] { return LMUserDetail::isLogin(); }));
        settle();
        ASSERT_EQ(frame()->presentedViewController(), nullptr);
    }
    // Logs `mobile` in on the log-in screen presented over the tab frame, and waits until it is gone.
    void logIn(const QString &mobile)
    {
        ASSERT_TRUE(testsupport::waitFor([&] { return frame()->presentedViewController() != nullptr; }));
        submitLogIn(mobile);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::waitFor([&] {
            return LMUserDetail::getUserDetail() && LMUserDetail::getUserDetail()->mobile == mobile;
        }));
        for (int i = 0; i < 20 && frame()->presentedViewController(); ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(frame()->presentedViewController(), nullptr);
        clock->advance(3);
    }
    // Taps the list row showing `text`, inside `within` when given.
    bool tapCell(const QString &text, pf::View *within = nullptr)
    {
        pf::View *cell = cellShowing<pf::TableViewCell>(text, within);
        // The table may take the touch itself, so the driver's answer says nothing here.
        if (cell)
            driver().tap(cell);
        return cell != nullptr;
    }
    // The cell of type Cell holding a view that shows `text`, inside `within` when given.
    template <class Cell> pf::View *cellShowing(const QString &text, pf::View *within) const
    {
        for (pf::View *view : driver().findAllByText(text)) {
            if (within && !view->isDescendantOf(within))
                continue;
            for (pf::View *cell = view; cell; cell = cell->superview()) {
                if (dynamic_cast<Cell *>(cell))
                    return cell;
            }
        }
        return nullptr;
    }
    // Waits until the screen shows all it is going to: its pictures drawn and nothing on its way, so no
    // activity mark is up on the status bar.
    bool waitForCompleteScreen() { return testsupport::waitForCompleteScreen(driver(), *clock); }
    void shoot(const QString &name) const
    {
        QDir().mkpath(HALVIO_APP_SCREENS_DIR);
        driver().saveScreenshot(QStringLiteral(HALVIO_APP_SCREENS_DIR "/") + name);
    }

    AppConfig config;
    std::unique_ptr<HalvioApp> app;
};
