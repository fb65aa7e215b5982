// The member-card screens over the app delegate's window, in a navigation stack whose root is a small
// test screen, talking to the local server loaded with the sample data, in the time zone of the sample
// merchants. Small screens stand in, by name, for the card screen and the plain page.
#pragma once

#include "app/merchants/CardDetailView.h"
#include "app/merchants/CardFrontView.h"
#include "app/merchants/MerchantScreens.h"
#include "app/merchants/records/ActivityControllerDelegate.h"
#include "app/merchants/records/VoteDetailControllerDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/DeviceTimeZone.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <cmath>

// Stands in for the screens of later issues and for the plain page; keeps what it was given.
class StandInScreen : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString websiteStr MEMBER websiteStr)
    Q_PROPERTY(QString navTitle MEMBER navTitle)
    Q_PROPERTY(bool isShop MEMBER isShop)
public:
    QString websiteStr;
    QString navTitle;
    bool isShop = false;
    QString madeAs;
};

// An opener of the message screens that hears `refreshData`.
class RefreshListener : public QObject,
                        public VoteDetailControllerDelegate,
                        public ActivityControllerDelegate {
    Q_OBJECT
public:
    void refreshData() override { ++refreshes; }
    int refreshes = 0;
};

// A JSON object written out in a test.
inline QJsonObject fixtureJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

class MerchantFixture : public ShellFixture {
protected:
    static inline const QStringList kStandIns = {"AgreementController"};

    void SetUp() override
    {
        ShellFixture::SetUp();
        m_zone = pf::DeviceTimeZone::id();
        pf::DeviceTimeZone::set(QStringLiteral("Asia/Shanghai"));
        // The server's today is the virtual clock's (2014-05-14 in Asia/Shanghai): its sample coupon codes,
        // bookings and feedback are dated from it.
        server.setClock([] { return qint64(pf::Scheduler::shared().now()); });
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        registerMerchantScreens();
        for (const QString &name : kStandIns) {
            pf::ScreenRegistry::shared().add(
                name,
                [name] {
                    auto screen = std::make_unique<StandInScreen>();
                    screen->madeAs = name;
                    return screen;
                },
                true);
        }
        storeUser();
        makeRoot();
    }
    // A window of `height` points with a fresh navigation stack.
    void restartAt(int height)
    {
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        makeRoot();
    }
    void makeRoot()
    {
        root = new StandInScreen;
        root->madeAs = QStringLiteral("root");
        navigation = new pf::NavigationController(root);
        navigation->setNavigationBarHidden(true);
        delegate->window()->setRootViewController(navigation);
        delegate->window()->makeKeyAndVisible();
    }
    void TearDown() override
    {
        clock->advance(10);
        for (const QString &name : kStandIns)
            pf::ScreenRegistry::shared().remove(name);
        delegate.reset();
        pf::DeviceTimeZone::set(m_zone);
        ShellFixture::TearDown();
    }

    // Pushes the screen registered as `className`, made with `values`, and lets it appear.
    template <class T = pf::ViewController> T *open(const QString &className, const QVariantMap &values = {})
    {
        std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(className, values);
        T *typed = dynamic_cast<T *>(screen.get());
        navigation->pushViewController(screen.release(), false);
        settle();
        return typed;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    pf::ViewController *topScreen() const { return navigation->viewControllers().back(); }
    int depth() const { return int(navigation->viewControllers().size()); }

    // The envelope requests of `module`/`func` so far, as their params.
    QList<QJsonObject> envelopes(const QString &module, const QString &func) const
    {
        QList<QJsonObject> found;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.formValue(QStringLiteral("module")) == module &&
                request.formValue(QStringLiteral("func")) == func)
                found.append(QJsonDocument::fromJson(
                                 request.formValue(QStringLiteral("params")).value_or(QString()).toUtf8())
                                 .object());
        }
        return found;
    }
    bool waitForEnvelopes(const QString &module, const QString &func, int count)
    {
        return testsupport::waitFor([&] {
            clock->advance(0.1);
            return envelopes(module, func).size() >= count;
        });
    }

    // Sets the stored counters `kinds` of `card` to `count`, adding the card when it has none yet.
    static void setCardCounters(const QString &card, const QStringList &kinds, int count)
    {
        LocalizePush &push = LocalizePush::shareLocalizePush();
        QList<PushItem> items = push.getPushArray().value_or(QList<PushItem>());
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const PushItem &item) { return item.cardid == card; });
        if (it == items.end()) {
            PushItem item;
            item.cardid = card;
            items.append(item);
            it = items.end() - 1;
        }
        for (const QString &kind : kinds)
            it->setCounter(kind, QString::number(count));
        push.updatePushArray(items);
    }
    static int cardCounters(const QString &card, const QStringList &kinds)
    {
        int sum = 0;
        for (const QString &kind : kinds)
            sum += LocalizePush::shareLocalizePush().getAmountCardId(card, kind).toInt();
        return sum;
    }

    // The requests of `path` so far.
    QList<server::RecordedRequest> requestsOf(const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    // What a card screen shows: the card's face, the details page and the scroll view that pages between
    // them; null when the screen shows none.
    CardFrontView *cardFace(pf::ViewController *screen) const
    {
        return showntext::onlyShownIn<CardFrontView>(driver(), screen->view());
    }
    CardDetailView *cardDetails(pf::ViewController *screen) const
    {
        return showntext::onlyShownIn<CardDetailView>(driver(), screen->view());
    }
    pf::ScrollView *cardPages(pf::ViewController *screen) const
    {
        return showntext::pagesIn(driver(), screen->view());
    }

    // A screen's one shown table and the header over its rows; null when they are not shown.
    pf::TableView *shownTable(pf::ViewController *screen) const
    {
        return showntext::onlyShownIn<pf::TableView>(driver(), screen->view());
    }
    pf::View *shownTableHeader(pf::ViewController *screen) const
    {
        return showntext::tableHeader(driver(), screen->view());
    }

    // Taps the title bar's button that shows `text`: its label lies over the button, which takes the tap.
    bool tapBarButton(const QString &text)
    {
        pf::View *label = driver().findByText(text);
        return label && driver().tap(label->superview());
    }

    // Taps "确定" (or "取消") of the alert on screen with `message`.
    bool answerAlert(const QString &message, const QString &button)
    {
        auto *alert = driver().find<pf::AlertView>();
        if (!alert || alert->message() != message)
            return false;
        if (!driver().tapText(button))
            return false;
        clock->advance(pf::Window::kSettleDuration); // the alert closes
        return true;
    }

    // Waits for the HUD to show a mark and answers its text; empty when none came.
    QString waitForMark()
    {
        testsupport::waitFor([this] {
            clock->runPending();
            return hud() && hud()->state() != pf::ProgressHud::State::Spinning;
        });
        return hud() && hud()->state() != pf::ProgressHud::State::Spinning ? hud()->text() : QString();
    }
    pf::ProgressHud::State markState() const
    {
        return hud() ? hud()->state() : pf::ProgressHud::State::Spinning;
    }

    // Saves the window (of the taller screen) as the picture `name`.
    void shoot(const QString &name)
    {
        settle();
        const QString path = screenshotPath(name);
        ASSERT_TRUE(driver().saveScreenshot(path));
        EXPECT_EQ(QImage(path).height(), 568 * 2);
    }
    void waitUntil(const std::function<bool()> &ready)
    {
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return ready();
        });
    }
    // Back to the root screen.
    void back()
    {
        navigation->popToRootViewController(false);
        settle();
    }

    QString screenshotPath(const QString &name) const
    {
        QDir().mkpath(QStringLiteral(HALVIO_MERCHANTS_SCREENS_DIR));
        return QStringLiteral(HALVIO_MERCHANTS_SCREENS_DIR "/") + name + QStringLiteral(".png");
    }

    StandInScreen *root = nullptr;
    pf::NavigationController *navigation = nullptr;

private:
    QString m_zone;
};
