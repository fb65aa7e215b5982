// The account screens over the app delegate's window, talking to the local server loaded with the sample
// routes. A plain screen stands in for the tab frame, and the log-in is presented over it the way the
// app presents it: by class name, as the root of a navigation controller without a bar.
#pragma once

#include "app/account/AccountScreens.h"
#include "app/account/LoginViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class AccountFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        registerAccountScreens();
        home = new pf::ViewController;
        delegate->window()->setRootViewController(home);
        delegate->window()->makeKeyAndVisible();
        for (const char *name :
             {"appBecomeActive", "updateMessageCenter", "kSetUserAddress", "registerSuccess"})
            pf::NotificationCenter::defaultCenter().addObserver(
                &observer, QString::fromLatin1(name),
                [this](const pf::Notification &note) { posted.append(note); });
    }
    void TearDown() override
    {
        // Slides and fades end with the test, before its clock goes.
        clock->advance(10);
        pf::NotificationCenter::defaultCenter().removeObserver(&observer);
        ShellFixture::TearDown();
    }

    // Starts over on a screen `height` points high: a new window with an empty home screen.
    void reopenAt(qreal height)
    {
        home->dismissViewController(false);
        settle();
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        home = new pf::ViewController;
        delegate->window()->setRootViewController(home);
        delegate->window()->makeKeyAndVisible();
    }

    // Where `view` is on the window.
    QRectF inWindow(const pf::View *view) const
    {
        return view->convertRectTo(view->bounds(), delegate->window());
    }

    // Checks that `field` sits between the title bar's bottom `barBottom` and the keyboard's top.
    void expectInSight(const pf::View *field, qreal barBottom) const
    {
        const QRectF at = inWindow(field);
        const qreal keyboardTop = delegate->window()->bounds().height() - pf::Keyboard::kHeight;
        EXPECT_GE(at.top(), barBottom) << "under the title bar";
        EXPECT_LE(at.bottom(), keyboardTop) << "under the keyboard";
    }

    LoginViewController *presentLogin()
    {
        std::unique_ptr<pf::ViewController> screen =
            pf::ScreenRegistry::shared().create(QStringLiteral("LoginViewController"));
        auto *login = dynamic_cast<LoginViewController *>(screen.get());
        auto *navigation = new pf::NavigationController(screen.release());
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        return login;
    }

    // Pushes a screen made by class name onto a navigation controller presented over the home screen.
    template <class T> T *presentScreen(const QString &className)
    {
        std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(className);
        auto *typed = dynamic_cast<T *>(screen.get());
        auto *navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(screen.release(), false);
        return typed;
    }

    // Waits for the HUD to leave its spinner; true when it then shows `state` with `text`.
    bool hudSettles(pf::ProgressHud::State state, const QString &text)
    {
        testsupport::waitFor([this] { return hud() && hud()->state() != pf::ProgressHud::State::Spinning; });
        return hud() && hud()->state() == state && hud()->text() == text;
    }
    QString hudText() const { return hud() ? hud()->text() : QString(); }

    // Requests that reached `method` `path`, in order.
    QList<server::RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }
    // The form fields of a request, by name.
    static QMap<QString, QString> fields(const server::RecordedRequest &request)
    {
        QMap<QString, QString> map;
        for (const auto &[name, value] : request.form)
            map.insert(name, value);
        return map;
    }
    bool waitForRequest(const QByteArray &method, const QString &path, int count = 1)
    {
        return testsupport::waitFor([&] { return requestsTo(method, path).size() >= count; });
    }
    QStringList postedNames() const
    {
        QStringList names;
        for (const pf::Notification &note : posted)
            names.append(note.name);
        return names;
    }

    // Types into an input found by its placeholder.
    bool typeInto(const QString &placeholder, const QString &text)
    {
        return driver().typeText(driver().findByText(placeholder), text);
    }
    // Runs the slides and fades started so far and releases the screens they removed.
    void settle()
    {
        clock->advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    pf::ViewController *home = nullptr;
    QObject observer;
    QList<pf::Notification> posted;
};
