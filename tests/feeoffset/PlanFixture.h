// The fee-offset screens over the app delegate's window, on a navigation stack presented over the home
// screen, talking to the local server with the sample routes (张三 with his twelve offset addresses).
#pragma once

#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/EInvestmentViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/EReduceViewController.h"
#include "app/feeoffset/FeeOffsetScreens.h"
#include "app/feeoffset/PlanHandOver.h"
#include "app/webcontainer/WebScreens.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/account/AccountFixture.h"
#include "tests/feeoffset/PlanLook.h"

#include <QDir>

// Each test gets the sample user signed in, plus a fresh navigation stack with a hidden bar,
// presented without animation over the home screen; tests push their screens onto `navigation`.
class PlanFixture : public AccountFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first, and the registrations let the screen registry build the web
        // and fee-offset screens by class name.
        AccountFixture::SetUp();
        registerWebScreens();
        registerFeeOffsetScreens();
        // The sample user and its token are stored before any screen is made, so screens read them
        // from the start.
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic({{"id", "10001"},
                                                                        {"name", "张三"},
                                                                        {"nickname", "小张"},
                                                                        {"community_id", "1001"},
                                                                        {"community_name", "翠湖花园"}}));
        LocalData::updateUserToken("10001#session");
        // An empty root controller stays under every pushed screen, so popping the first pushed
        // screen still leaves a stack.
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
    }

    // Takes the pointer before `release` hands the screen to the stack, then settles so the screen
    // is laid out before tests read it.
    template <class T> T *push(std::unique_ptr<T> screen)
    {
        T *shown = screen.get();
        navigation->pushViewController(screen.release(), false);
        settle();
        return shown;
    }
    EReduceViewController *openPlanScreen()
    {
        std::unique_ptr<pf::ViewController> made =
            pf::ScreenRegistry::shared().create(QStringLiteral("EReduceViewController"));
        // This is null when the registry builds another type, but the made screen is pushed either
        // way.
        auto *screen = dynamic_cast<EReduceViewController *>(made.get());
        navigation->pushViewController(made.release(), false);
        settle();
        return screen;
    }
    // The plan 11 of the sample room 4001, handed over as the property-fee plan screen does.
    static PlanHandOver sampleHandOver(const QString &model = QStringLiteral("PropertyActivity"))
    {
        PlanHandOver values;
        values.model = model;
        values.rateID = QStringLiteral("11");
        values.investMoney = QStringLiteral("10000.00");
        values.profit = QStringLiteral("350");
        values.monthReduceMoney = QStringLiteral("350.00");
        values.startTime = QStringLiteral("2015-03-01");
        values.endTime = QStringLiteral("2016-02-29");
        values.communityRate = QStringLiteral("3.5");
        values.communityID = QStringLiteral("1001");
        values.communityName = QStringLiteral("翠湖花园");
        values.bulidID = QStringLiteral("3001");
        values.bulidName = QStringLiteral("1栋");
        values.roomID = QStringLiteral("4001");
        values.roomName = QStringLiteral("1201");
        values.regionName = QStringLiteral("广东省广州市天河区");
        values.skyvaneId = QStringLiteral("SK1001");
        values.address = QStringLiteral("翠湖花园1栋1201");
        return values;
    }

    // Makes a screen by class name and pushes it.
    template <class T> T *openByName(const QString &className, const QVariantMap &values = {})
    {
        // Works like `openPlanScreen`, but passes `values` to the registry for the new screen.
        std::unique_ptr<pf::ViewController> made = pf::ScreenRegistry::shared().create(className, values);
        auto *screen = dynamic_cast<T *>(made.get());
        navigation->pushViewController(made.release(), false);
        settle();
        return screen;
    }
    bool toasted(const QString &text)
    {
        // Matches only when the HUD text is exactly `text`.
        return testsupport::waitFor([&] { return hud() && hud()->text() == text; });
    }
    bool shows(const QString &text, int timeoutMs = 30000)
    {
        // Waits up to 30000 ms by default for the text among the visible texts.
        return testsupport::waitFor([&] { return driver().visibleTexts().contains(text); }, timeoutMs);
    }
    // Whether each of `texts` is on screen, in this order.
    bool showsInOrder(const QStringList &texts) const
    {
        const QStringList shown = driver().visibleTexts();
        // Starting at -1 makes the first search begin at index 0, and each later search starts
        // after the previous match; with shown [B, A, C, B], the texts [A, B] give A at 1 and then
        // B at 3, so the result is true.
        qsizetype at = -1;
        for (const QString &text : texts) {
            const qsizetype next = shown.indexOf(text, at + 1);
            if (next < 0)
                return false;
            at = next;
        }
        return true;
    }
    // Lets replies that should not come have their chance.
    void idle(int ms = 300)
    {
        // The condition is never met, so this always waits the full `ms`.
        testsupport::waitFor([] { return false; }, ms);
    }
    pf::AlertView *alert() const
    {
        const auto alerts = driver().findAll<pf::AlertView>();
        // Of all alerts found, the last one is returned.
        return alerts.empty() ? nullptr : alerts.back();
    }
    bool waitForAlert(const QString &title)
    {
        return testsupport::waitFor([&] { return alert() && alert()->title() == title; });
    }
    void answer(const QByteArray &method, const QString &path, const QJsonObject &reply)
    {
        QJsonObject body = reply;
        // Replies without `result` get a result of 0, so tests give only the fields under test.
        if (!body.contains("result"))
            body.insert("result", 0);
        server.on(method, path, server::ApiReply::json(body));
    }
    // Taps the table row showing `text`.
    bool tapRow(const QString &text)
    {
        for (pf::View *view : driver().findAllByText(text)) {
            // Walks up from each view showing `text` to its first table cell ancestor, and taps
            // the first cell found.
            for (pf::View *cell = view; cell; cell = cell->superview()) {
                if (dynamic_cast<pf::TableViewCell *>(cell)) {
                    driver().tap(cell);
                    return true;
                }
            }
        }
        return false;
    }
    template <class T> std::vector<T *> allIn(const pf::View *within, bool visibleOnly = true) const
    {
        return planlook::allIn<T>(driver(), within, visibleOnly);
    }
    template <class T> T *firstIn(const pf::View *within, bool visibleOnly = true) const
    {
        return planlook::firstIn<T>(driver(), within, visibleOnly);
    }
    // The view of class T showing exactly `text` inside `within` (anywhere when null); hidden ones too
    // when `visibleOnly` is false.
    template <class T = pf::Label>
    T *showingIn(const pf::View *within, const QString &text, bool visibleOnly = true) const
    {
        for (T *view : allIn<T>(within, visibleOnly)) {
            if (view->shownText() == text)
                return view;
        }
        return nullptr;
    }
    template <class T = pf::Label> T *showing(const QString &text, bool visibleOnly = true) const
    {
        return showingIn<T>(nullptr, text, visibleOnly);
    }
    // The first visible text that starts with `prefix`, or a null text.
    QString textStartingWith(const QString &prefix) const
    {
        for (const QString &text : driver().visibleTexts()) {
            if (text.startsWith(prefix))
                return text;
        }
        return {};
    }
    // The label beside the caption `caption` in the caption's view: the nearest label after it (`step` 1)
    // or before it (`step` -1).
    pf::Label *labelBeside(const QString &caption, int step = 1) const
    {
        pf::Label *shown = showing(caption);
        if (!shown || !shown->superview())
            return nullptr;
        const std::vector<pf::View *> &siblings = shown->superview()->subviews();
        // The caption's index among its siblings, the starting point for the walk.
        const auto at = std::find(siblings.begin(), siblings.end(), shown) - siblings.begin();
        // Moves by `step` until it leaves the list, skipping views that are not labels; with
        // siblings [caption, button, value], step 1 returns the value label.
        for (auto i = at + step; i >= 0 && i < qsizetype(siblings.size()); i += step) {
            if (auto *label = dynamic_cast<pf::Label *>(siblings[std::size_t(i)]))
                return label;
        }
        return nullptr;
    }
    pf::Button *buttonWithImage(const QString &image) const
    {
        return planlook::buttonWithImage(driver(), image);
    }
    // Whether a spinner turns inside `within`.
    bool spinning(const pf::View *within) const
    {
        // True as soon as any spinner inside `within` is animating.
        for (auto *spinner : allIn<pf::ActivityIndicatorView>(within)) {
            if (spinner->isAnimating())
                return true;
        }
        return false;
    }
    QString screenshot(const QString &name) const
    {
        // The folder comes from a build definition and is created when it is missing; the saved
        // file's path is returned.
        const QString folder = QStringLiteral(HALVIO_FEEOFFSET_SCREENS_DIR);
        QDir().mkpath(folder);
        const QString path = folder + "/" + name + ".png";
        driver().saveScreenshot(path);
        return path;
    }
    // The paths (with their query) the server saw, from `from` on.
    QStringList targetsSince(qsizetype from) const
    {
        QStringList seen;
        const auto &all = server.requests();
        // Pass an earlier request count as `from` to see only the requests made since; each entry
        // is the method, a space, then the path.
        for (qsizetype i = from; i < all.size(); ++i)
            seen.append(QString::fromLatin1(all.at(i).method) + QStringLiteral(" ") + all.at(i).path);
        return seen;
    }

    // Set in `SetUp`, and all pushes go onto it.
    pf::NavigationController *navigation = nullptr;
};
