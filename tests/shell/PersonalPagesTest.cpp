// The pages the personal centre opens: the records hub, the feedback form and the About and help screens
// with their call to customer service.
#include "PersonalPagesFixture.h"
#include "app/common/ServiceHotline.h"
#include "app/common/StringHelper.h"
#include "app/net/LMVersion.h"
#include "app/shell/personal/AboutViewController.h"
#include "app/shell/personal/ContactViewController.h"
#include "app/shell/personal/CustomerServiceCall.h"
#include "app/shell/personal/OrderListViewController.h"
#include "app/shell/personal/ServiceHelpViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableView.h"

namespace {

using PersonalPagesTest = PersonalPagesFixture;

// Returns the frames of the border image, the text field and the submit button, in that order. The
// keyboard tests below compare the whole list or pick entries by index: 0 is the border and 2 is
// the button.
QList<QRectF> frames(const ContactViewController *form)
{
    return {form->borderImage()->frame(), form->txtContent()->frame(), form->sureBtn()->frame()};
}

// Posts the named keyboard notification through the default centre. It carries the end frame of a
// keyboard shown on a 480-point screen and the keyboard animation duration. Show and hide get the
// same user info, so only the name tells the form which one happened.
void postKeyboard(QLatin1StringView name)
{
    pf::NotificationCenter::defaultCenter().post(
        QString(name), {},
        {{QString(pf::Keyboard::FrameEndUserInfoKey), pf::Keyboard::shownFrame(480)},
         {QString(pf::Keyboard::AnimationDurationUserInfoKey), pf::Keyboard::kDuration}});
}

} // namespace

// Every row of the hub must push a record list with its own class name and modelview value, hide
// the tab bar, and leave its row selected after the list is popped.
TEST_F(PersonalPagesTest, TheRecordsHubOpensEachListInItsModeAndTheRowStaysSelected)
{
    storeUser();
    auto *hub = open(std::make_unique<OrderListViewController>());
    // The table starts 64 points down and is 320 × 240.
    EXPECT_EQ(hub->tableView()->frame(), QRectF(0, 64, 320, 240));
    EXPECT_EQ(hub->tableView()->numberOfRowsInSection(0), 4);
    const std::tuple<int, QString, QString, int> rows[] = {{0, "缴费记录", "PaymentRecordViewController", -1},
                                                           {1, "购买记录", "OrderViewController", -1},
                                                           {2, "充值记录", "RecordViewController", 1},
                                                           {3, "报修记录", "RepairViewController", 0}};
    for (const auto &[row, title, screen, modelview] : rows) {
        SCOPED_TRACE(screen.toStdString());
        pf::TableViewCell *cell = hub->tableView()->cellForRowAtIndexPath(pf::IndexPath{0, row});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), title);
        // The tap only schedules the push. flush() runs it, so topScreen() below is the new list
        // and not the hub.
        ASSERT_TRUE(driver().tap(cell));
        flush();
        auto *list = dynamic_cast<RecordListScreen *>(topScreen());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->className, screen);
        EXPECT_EQ(list->modelview, modelview);
        EXPECT_TRUE(tabs->isTabbarHidden());
        // Pops without animation and flushes so the hub is on top again before its selected row is
        // read.
        navigation()->popViewController(false);
        flush();
        // The selection is not cleared on return, so the row just tapped must still be the
        // selected one.
        EXPECT_EQ(hub->tableView()->indexPathForSelectedRow().row, row);
    }
}

// The form sends the note exactly as typed, blanks and all. It clears the field only on success
// and shows each reply's outcome in the HUD.
TEST_F(PersonalPagesTest, FeedbackSendsTheNoteAsTypedAndShowsEachOutcome)
{
    storeUser();
    auto *form = open(std::make_unique<ContactViewController>());
    EXPECT_EQ(form->txtContent()->placeholder(), "Halvio想听听你的意见...");
    struct Case {
        QString note;
        std::optional<server::ApiReply> reply; // none: the sample's answer
        pf::ProgressHud::State state;
        QString shown;
        bool cleared;
    };
    // Blanks alone are refused before any request. A note with outer blanks is sent untouched and
    // cleared on success. The sample's answer to the third note is an error with its own message.
    // An empty JSON reply shows the generic failure text. A failure reply shows its reason.
    const Case cases[] = {
        {" \n  \n", std::nullopt, pf::ProgressHud::State::Error, "请填写内容", false},
        {"  门口的灯坏了  ", std::nullopt, pf::ProgressHud::State::Success, "感谢你的意见!", true},
        {"广告", std::nullopt, pf::ProgressHud::State::Error, "请勿发布广告内容", false},
        {"你好", server::ApiReply::json(QJsonObject()), pf::ProgressHud::State::Error, "提交失败", false},
        {"你好", server::ApiReply::failure(1, "请稍后再试"), pf::ProgressHud::State::Error, "请稍后再试",
         false},
    };
    int sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        // The first three cases rely on the sample server's answers; only the last two install
        // their own reply for the route.
        if (c.reply)
            server.on("POST", "/1.0/feedback", *c.reply);
        form->txtContent()->setText(c.note);
        ASSERT_TRUE(driver().tapText("提交"));
        // Refusal is judged on the trimmed note, as the form judges it. `sent` therefore counts
        // only the notes that should reach the server.
        const bool refused = c.note.trimmed().isEmpty();
        if (!refused) {
            ++sent;
            // Waits until the server has the expected running count of feedback requests. The last
            // one must then carry the note untrimmed.
            ASSERT_TRUE(testsupport::waitFor([&] { return requestsTo("/1.0/feedback") == sent; }));
            EXPECT_EQ(server.requests().last().formValue("note"), c.note);
        }
        EXPECT_TRUE(hudSettles(c.state, c.shown)) << (hud() ? hud()->text().toStdString() : "no HUD");
        EXPECT_EQ(form->txtContent()->text(), c.cleared ? QString() : c.note);
        // Moves the clock on so this case's HUD has time to go before the next case taps submit.
        clock->advance(3);
    }
    // The total equals `sent`: no case, refused or failed, sent a second request.
    EXPECT_EQ(requestsTo("/1.0/feedback"), sent);
}

// On a 480-point screen the form lifts once per shown keyboard, however many show notifications
// arrive. A hide puts every frame and the inset back. Two rounds prove the lift does not build up.
TEST_F(PersonalPagesTest, OnTheSmallScreenEachShownKeyboardLiftsTheFormOnceAndHidingRestoresIt)
{
    auto *form = open(std::make_unique<ContactViewController>(), 480);
    const QList<QRectF> start = frames(form);
    const QRectF border = start.at(0);
    for (int round = 0; round < 2; ++round) {
        postKeyboard(pf::Keyboard::WillShowNotification);
        // A second show without a hide between (another keyboard chosen) moves nothing more.
        postKeyboard(pf::Keyboard::WillShowNotification);
        // adjusted(0, -20, 0, -50) moves the border's top up 20 and its bottom up 50, so the
        // border is also 30 points shorter.
        EXPECT_EQ(form->borderImage()->frame(), border.adjusted(0, -20, 0, -50));
        EXPECT_EQ(form->sureBtn()->frame(), start.at(2).translated(0, -65));
        EXPECT_EQ(form->sv()->contentInset().top, -40);
        postKeyboard(pf::Keyboard::WillHideNotification);
        // All three frames must equal their starting values exactly, in both rounds.
        EXPECT_EQ(frames(form), start) << "round " << round;
        EXPECT_EQ(form->sv()->contentInset(), pf::EdgeInsets{});
    }
}

// At 568 points nothing moves; only the scroll view's top inset changes while the keyboard is
// shown.
TEST_F(PersonalPagesTest, OnTheTallScreenTheKeyboardOnlyInsetsTheForm)
{
    auto *form = open(std::make_unique<ContactViewController>(), 568);
    const QList<QRectF> start = frames(form);
    postKeyboard(pf::Keyboard::WillShowNotification);
    EXPECT_EQ(frames(form), start);
    EXPECT_EQ(form->sv()->contentInset().top, -40);
    postKeyboard(pf::Keyboard::WillHideNotification);
    EXPECT_EQ(form->sv()->contentInset(), pf::EdgeInsets{});
}

// The About screen shows "Halvio" plus the formatted bundle version, the hotline grouped 4-3-3,
// and a five-line info text. On the 480-point screen the text shrinks and the lower parts move up.
TEST_F(PersonalPagesTest, AboutShowsTheVersionAndHotlineAndFitsTheSmallScreen)
{
    auto *tall = open(std::make_unique<AboutViewController>(), 568);
    EXPECT_EQ(tall->numLabel()->text(),
              "Halvio" + StringHelper::handleVersionName(LMVersion::bundleVersion()));
    EXPECT_EQ(tall->callNumber()->text(), "4008-009-600");
    EXPECT_EQ(tall->infoLabel()->text().split('\n').size(), 5);
    const qreal tallFont = tall->infoLabel()->font().pointSize();
    const QRectF code = tall->codeImage()->frame();
    const QList<QRectF> lower = {tall->callBtn()->frame(), tall->callImage()->frame(),
                                 tall->callNumber()->frame(), tall->line()->frame()};

    auto *small = open(std::make_unique<AboutViewController>(), 480);
    // Makes sure the tall screen's font is not already 10, so the small screen's font 10 is a real
    // change.
    EXPECT_NE(tallFont, 10);
    EXPECT_EQ(small->infoLabel()->font().pointSize(), 10);
    // The code image moves up 20 points, and the four call controls checked below move up 30.
    EXPECT_EQ(small->codeImage()->frame(), code.translated(0, -20));
    const QList<QRectF> moved = {small->callBtn()->frame(), small->callImage()->frame(),
                                 small->callNumber()->frame(), small->line()->frame()};
    for (int i = 0; i < lower.size(); ++i)
        EXPECT_EQ(moved.at(i), lower.at(i).translated(0, -30)) << i;
}

// dialUrl must give a "tel:" URL with no host and with the number as its path, "#" percent-encoded
// as %23. Numbers with a space, a letter, a slash or nothing at all give an invalid URL.
TEST(DialUrl, EveryNumberReachesTheSystemAsItIs)
{
    // After "tel://" a number would be read as a host: all digits as an IPv4 address, "+" as invalid.
    const struct {
        const char *number;
        const char *url;
    } cases[] = {
        {"4008009600", "tel:4008009600"},
        {"88886666", "tel:88886666"},
        {"+8613800138000", "tel:+8613800138000"},
        {"02088886666,123#", "tel:02088886666,123%23"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const QUrl url = CustomerServiceCall::dialUrl(c.number);
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.url);
        EXPECT_TRUE(url.host().isEmpty());
        EXPECT_EQ(url.path(), c.number);
    }
    // Each of these must be rejected rather than turned into a URL.
    for (const char *none : {"", "138 0013", "400800960a", "4008009600/x"})
        EXPECT_FALSE(CustomerServiceCall::dialUrl(none).isValid()) << none;
}

// A hotline stored under the setting key replaces the default on both screens. Dialling happens
// only after the alert's confirm button, and cancel opens nothing.
TEST_F(PersonalPagesTest, BothScreensDialTheHotlineOnlyAfterTheConfirmation)
{
    defaults::setValue(ServiceHotline::kSettingKey, "4001234567");
    auto *about = open(std::make_unique<AboutViewController>());
    EXPECT_EQ(about->callNumber()->text(), "4001-234-567");
    ASSERT_TRUE(driver().tapText("联系客服"));
    auto *alert = driver().find<pf::AlertView>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "联系客服");
    EXPECT_EQ(alert->message(), "拨打4001-234-567?");
    driver().tapText("取消");
    flush();
    // After cancel no URL was opened and the About screen is still on top.
    EXPECT_TRUE(devices->device.openedUrls().isEmpty());
    EXPECT_EQ(topScreen(), about);

    ASSERT_TRUE(driver().tapText("联系客服"));
    driver().tapText("确定");
    flush();
    // The number reaches the system as it was set, not read as a host (an IPv4 number after "tel://").
    ASSERT_EQ(devices->device.openedUrls().size(), 1);
    EXPECT_EQ(devices->device.openedUrls().front().toString(), "tel:4001234567");
    const QUrl dialled = devices->device.openedUrls().front();

    // The help screen's button label carries the same grouped number. Confirming there must open a
    // URL equal to the first one.
    open(std::make_unique<ServiceHelpViewController>());
    ASSERT_TRUE(driver().tapText("联系客服 4001-234-567"));
    driver().tapText("确定");
    flush();
    EXPECT_EQ(devices->device.openedUrls(), QList<QUrl>({dialled, dialled}));
}
