// A resident's community on the home's title, against the built server program with a state file of its
// own: a newly registered number picks its community in the popup the title opens, and keeps it when the
// server program starts again and the resident logs in on a phone that remembers nothing; the log-in that
// follows a forgotten password lands on the home showing the account's community.
#include "app/account/FindPwdController.h"
#include "app/account/RegisterCodeController.h"
#include "app/account/UserAddressView.h"
#include "platform/foundation/DiskCache.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/ShownText.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QDir>
#include <QPointer>

namespace {

const QString kNewMobile = QStringLiteral("13700005678");
const QString kNewPassword = QStringLiteral("wangjing88");

class CommunityAccountWindowTest : public ResidentWindowFixture {
protected:
    int screenHeight() const override { return 568; }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }

    // Launches the app, shows its window and passes the introduction: the log-in screen is up.
    void startAtLogIn()
    {
        app->launch();
        const qreal scale = pf::WindowHost::fittedScale(screenHeight(), windowtest::kDisplayHeight, 40);
        host = std::make_unique<pf::WindowHost>(app->delegate().window(), scale);
        ASSERT_TRUE(windowtest::showHost(*host));
        swipeThroughIntro();
        ASSERT_TRUE(waitUntil([&] { return frame()->presentedViewController() != nullptr; }));
        settle();
    }

    // The screen of type T on top of the log-in stack, once it is there.
    template <class T> T *waitForLogInTop()
    {
        T *found = nullptr;
        waitUntil([&] {
            auto *stack = dynamic_cast<pf::NavigationController *>(frame()->presentedViewController());
            found = stack ? dynamic_cast<T *>(stack->topViewController()) : nullptr;
            return found != nullptr;
        });
        settle();
        return found;
    }

    // Waits until the log-in stack has gone and the home is up with nothing over it.
    bool landedHome()
    {
        // What the HUD said on the way, to tell why when the home does not come.
        QStringList said;
        const bool landed = waitUntil([&] {
            if (pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
                hud && !hud->text().isEmpty() && !said.contains(hud->text()))
                said.append(hud->text());
            return LMUserDetail::isLogin() && frame()->presentedViewController() == nullptr;
        });
        if (!landed)
            ADD_FAILURE() << "not home; the window shows " << driver().visibleTexts().join(" ").toStdString()
                          << "; the HUD said " << said.join(", ").toStdString()
                          << (program.running() ? "" : "; the server program has ended: ")
                          << program.errors().toStdString();
        return landed;
    }

    QString title() const { return showntext::barTitle(driver(), home()->view()); }

    // Waits until the home's title reads `name` in the window's pixels too: its label's place holds the
    // dark strokes of a text. Keeps the window's picture under `what`.
    void expectTitleShown(const QString &name, const QString &what)
    {
        EXPECT_TRUE(waitUntil([&] { return title() == name; })) << title().toStdString();
        settle();
        EXPECT_TRUE(driver().visibleTexts().contains(name));
        pf::Label *label = showntext::barTitleLabel(driver(), home()->view());
        ASSERT_NE(label, nullptr);
        const QImage picture = windowtest::grabHost(*host);
        keepPicture(picture, what);
        const QRect place = windowtest::pixelRect(*host, label);
        int dark = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                dark += qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
            }
        EXPECT_GT(dark, 40 * name.size()) << "the title's place shows no text";
    }

    // The arrow beside the home's title, where the title's label ends (on the middle when it is empty).
    pf::ImageView *titleArrow() const
    {
        const pf::Label *label = showntext::barTitleLabel(driver(), home()->view());
        const qreal end = label ? label->frame().right() : home()->view()->bounds().width() / 2;
        for (pf::ImageView *image : driver().findAll<pf::ImageView>()) {
            if (image->superview() == home()->view() && image->frame().left() == end)
                return image;
        }
        return nullptr;
    }

    // The address popup once it is up, or null.
    UserAddressView *popup() const { return driver().find<UserAddressView>(); }
    // Whether an address popup is in the window at all, shown or fading out.
    bool popupAround() const { return !driver().findAll<UserAddressView>(false).empty(); }

    // Picks 北京市 → 北京市 → 朝阳区 → 望京花园 → 5号楼 in the popup, types the room and saves (the owner's
    // name may stay empty).
    void chooseWangjing(UserAddressView *view)
    {
        const std::pair<UserAddressView::AddressType, const char *> path[] = {
            {UserAddressView::Province, "北京市"},
            {UserAddressView::City, "北京市"},
            {UserAddressView::District, "朝阳区"},
            {UserAddressView::Community, "望京花园"},
            {UserAddressView::Building, "5号楼"}};
        for (const auto &[type, name] : path) {
            ASSERT_TRUE(tap(view->button(type))) << name;
            pf::TableViewCell *row = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                for (pf::TableViewCell *cell : view->tableView()->visibleCells())
                    row = cell->textLabel()->text() == QString::fromUtf8(name) ? cell : row;
                return row != nullptr;
            })) << name;
            ASSERT_TRUE(tap(row)) << name;
            settle(0.5);
        }
        if (view->unitNumber()->text().isEmpty()) {
            ASSERT_TRUE(typeText(view->unitNumber(), QStringLiteral("501")));
        }
        app->delegate().window()->endEditing(true);
        ASSERT_TRUE(tap(view->sureBtn()));
    }

    // What the phone kept of the app: its settings and cached replies. Afterwards it is as a phone the app
    // was newly put on.
    void forgetEverything()
    {
        for (const QString &key : settings.keys())
            settings.remove(key);
        settings.synchronize();
        QDir cacheFolder(pf::DiskCache::shared().folder());
        for (const QString &name : cacheFolder.entryList(QDir::Files))
            cacheFolder.remove(name);
    }
};

TEST_F(CommunityAccountWindowTest, ARegisteredNumberSetsItsCommunityFromTheTitleAndKeepsItAfterARestart)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    startAtLogIn();
    if (HasFatalFailure())
        return;

    // 注册新账号: number, code, password; the account logs in by itself.
    ASSERT_TRUE(tapText(QStringLiteral("注册新账号")));
    QPointer<RegisterCodeController> registration = waitForLogInTop<RegisterCodeController>();
    ASSERT_NE(registration, nullptr);
    ASSERT_TRUE(typeText(registration->phoneTextField(), kNewMobile));
    ASSERT_TRUE(tap(registration->codeBtn()));
    settle();
    ASSERT_TRUE(typeText(registration->codeTextField(), QStringLiteral("1234")));
    ASSERT_TRUE(typeText(registration->pwdTextField(), kNewPassword));
    app->delegate().window()->endEditing(true);
    ASSERT_TRUE(tap(registration->registerBtn()));
    ASSERT_TRUE(landedHome());
    EXPECT_EQ(LMUserDetail::getUserDetail()->mobile, kNewMobile);
    settle(3);

    // The new account has no community: the title is empty. A popup the log-in opened closes untouched.
    EXPECT_TRUE(title().isEmpty()) << title().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !popupAround(); }));

    // The arrow where the title would be opens the popup; the community picked there heads the home.
    pf::ImageView *arrow = titleArrow();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(tap(arrow));
    settle(0.5);
    UserAddressView *view = popup();
    ASSERT_NE(view, nullptr);
    chooseWangjing(view);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return !popupAround(); }));
    expectTitleShown(QStringLiteral("望京花园"), QStringLiteral("registered-community"));

    // The server program starts again on its state file; on a phone that remembers nothing the account
    // logs in and the title names its community again.
    app.reset();
    host.reset();
    program.stop();
    const QString origin = program.startWithStateOfItsOwn(kKey, kSecret);
    ASSERT_FALSE(origin.isEmpty()) << program.output().toStdString();
    config.server = origin;
    config.apply();
    forgetEverything();
    app = std::make_unique<HalvioApp>(config, false);
    startAtLogIn();
    if (HasFatalFailure())
        return;
    const auto fields = driver().findAll<pf::TextField>();
    ASSERT_GE(fields.size(), 2u);
    fields[0]->setText(QString());
    fields[1]->setText(QString());
    ASSERT_TRUE(typeText(fields[0], kNewMobile));
    ASSERT_TRUE(typeText(fields[1], kNewPassword));
    app->delegate().window()->endEditing(true);
    ASSERT_TRUE(tapText("登录"));
    ASSERT_TRUE(landedHome());
    EXPECT_EQ(LMUserDetail::getUserDetail()->mobile, kNewMobile);
    expectTitleShown(QStringLiteral("望京花园"), QStringLiteral("registered-community-after-restart"));
}

TEST_F(CommunityAccountWindowTest, TheLogInAfterAForgottenPasswordShowsTheAccountsCommunity)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    startAtLogIn();
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(tapText(QStringLiteral("忘记密码？")));
    QPointer<FindPwdController> reset = waitForLogInTop<FindPwdController>();
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(typeText(reset->phoneText(), QStringLiteral("13900139000")));
    ASSERT_TRUE(tap(reset->codeBtn()));
    settle();
    ASSERT_TRUE(typeText(reset->codeText(), QStringLiteral("1234")));
    ASSERT_TRUE(typeText(reset->pwdText(), QStringLiteral("newpass66")));
    app->delegate().window()->endEditing(true);
    ASSERT_TRUE(tap(reset->sureBtn()));

    // The new password logs 李四 in by itself; the home names his community.
    ASSERT_TRUE(landedHome());
    EXPECT_EQ(LMUserDetail::getUserDetail()->mobile, "13900139000");
    expectTitleShown(QStringLiteral("天河公馆"), QStringLiteral("forgotten-password-community"));
}

} // namespace
