// Inviting a friend: the two invitation screens, the number's rules and its encoding in the request, the
// address-book list with its pinyin sections, and the share; also the lottery list, which the home grid
// opens beside the compact invitation.
#include "app/common/AppEnvironment.h"
#include "app/community/AddressBookSections.h"
#include "app/community/BookAddressViewController.h"
#include "app/community/InviteNumber.h"
#include "app/community/InviteViewController.h"
#include "app/community/LotteryListCell.h"
#include "app/community/RecommendFriendsViewController.h"
#include "app/community/TheLotteryListViewController.h"
#include "app/shell/version/Osprey.h"
#include "platform/device/StandInDevices.h"
#include "platform/device/VCardReader.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/Toolbar.h"
#include "tests/community/CommunityFixture.h"
#include "tests/support/KeyboardLook.h"
#include "tests/support/QuietTransport.h"

namespace {

const QString kInvite = QStringLiteral("/1.0/invite");

QList<pf::Person> fixtureContacts()
{
    bool ok = false;
    const QList<pf::Person> people =
        pf::VCardReader::readFile(QStringLiteral(HALVIO_COMMUNITY_FIXTURES "/contacts.vcf"), &ok);
    EXPECT_TRUE(ok);
    return people;
}

} // namespace

class InvitationTest : public CommunityFixture {
protected:
    // Types into the number field key by key, through the screen's length rule.
    void type(InviteFormViewController *screen, const QString &text)
    {
        driver().typeText(screen->numberField(), text);
        settle();
    }
    QString mobileSent(int index) const
    {
        return requestsTo(kInvite).at(index).queryValue("mobile").value_or("(none)");
    }
};

TEST(InviteNumberTest, AddressBookNumbersOf11_13And17CharactersBecome11)
{
    const std::pair<const char *, const char *> cases[] = {
        {"13800138000", "13800138000"},   {"138-0013-8000", "13800138000"},
        {"138 0013 8000", "13800138000"}, {"+86 138-0013-8000", "13800138000"},
        {"020-12345678", nullptr},        {"12345", nullptr},
    };
    for (const auto &[number, field] : cases) {
        const std::optional<QString> shown = invitenumber::fromAddressBook(QString::fromUtf8(number));
        EXPECT_EQ(shown.has_value(), field != nullptr) << number;
        if (field && shown) {
            EXPECT_EQ(*shown, field);
        }
    }
    EXPECT_EQ(invitenumber::invitePath("1380013800&"), "/1.0/invite?mobile=1380013800%26");
    EXPECT_TRUE(invitenumber::isSent({{"ok", 1}}));
    EXPECT_TRUE(invitenumber::isSent({{"ok", "1"}}));
    EXPECT_FALSE(invitenumber::isSent({{"ok", 0}}));
    EXPECT_FALSE(invitenumber::isSent({}));
}

TEST_F(InvitationTest, TheFieldKeepsElevenCharactersAndOnlyElevenAreSent)
{
    auto *screen = open<InviteViewController>("InviteViewController");
    ASSERT_TRUE(waitUntil([&] { return screen->invitationCode() == "HV8K2Q"; }));
    type(screen, "138001380001");
    EXPECT_EQ(screen->numberField()->text(), "13800138000");
    screen->numberField()->setText("1380013800");
    ASSERT_TRUE(driver().tapText("立即邀请"));
    settle();
    EXPECT_EQ(alertMessages(), QStringList{"请正确输入手机号码"});
    EXPECT_TRUE(requestsTo(kInvite).isEmpty());
    closeAlerts();

    // Eleven characters go out as they are, percent-encoded: "&" adds no parameter; the server invites no
    // such number. The answer's mark is looked for while the clock moves in small steps, so its second
    // cannot pass unseen.
    screen->numberField()->setText("1380013800&");
    ASSERT_TRUE(driver().tapText("立即邀请"));
    ASSERT_TRUE(waitUntil([&] { return hudText() == InviteFormViewController::kRefused; }));
    ASSERT_EQ(requestsTo(kInvite).size(), 1);
    EXPECT_EQ(mobileSent(0), "1380013800&");
    EXPECT_TRUE(requestsTo(kInvite).at(0).target.contains("mobile=1380013800%26"));
    saveShot("invite");
}

// Both invitation screens, their send tapped twice 50 ms apart while the server holds its answer: one
// invitation goes out, nothing shows until the answer comes, and then the answer is said: a refusal
// ("ok" 0, the sample's answer for 13900000000) with the failure mark, a sent one with the success mark.
TEST_F(InvitationTest, AnInvitationGoesOutOncePerAnswerAndItsAnswerIsSaid)
{
    // Every invitation's answer waits for the test, so it comes after the second tap however the machine
    // is loaded.
    server.setFault([](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
        if (request.path != kInvite)
            return std::nullopt;
        const int ok = request.queryValue("mobile") == QStringLiteral("13900000000") ? 0 : 1;
        return server::ApiReply::json(QJsonObject{{"result", 0}, {"ok", ok}}).heldBack();
    });
    struct Case {
        const char *screen;
        const char *button; // the send button's title; the compact one has only a picture
        const char *number;
        QString said;
        pf::ProgressHud::State mark;
    };
    const Case cases[] = {
        {"InviteViewController", "立即邀请", "13900000000", InviteFormViewController::kRefused,
         pf::ProgressHud::State::Error},
        {"RecommendFriendsViewController", nullptr, "13900000000", InviteFormViewController::kRefused,
         pf::ProgressHud::State::Error},
        {"InviteViewController", "立即邀请", "13800138000", "已发送好友手机号",
         pf::ProgressHud::State::Success},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.number);
        server.clearRequests();
        auto *screen = open<InviteFormViewController>(c.screen);
        screen->numberField()->setText(c.number);
        pf::View *send = c.button ? driver().findByText(c.button) : nullptr;
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (!send && button->isDescendantOf(screen->scrollView()))
                send = button;
        }
        ASSERT_TRUE(send);
        ASSERT_TRUE(driver().tap(send));
        clock->advance(0.05);
        driver().tap(send);
        ASSERT_TRUE(testsupport::waitFor([&] { return server.heldCount(kInvite) == 1; }));
        settle();
        EXPECT_EQ(hudText(), "");
        ASSERT_EQ(server.releaseHeld(kInvite), 1);
        ASSERT_TRUE(waitUntil([&] { return hudText() == c.said && hud()->state() == c.mark; }));
        // A second invitation would be held still.
        EXPECT_TRUE(testsupport::waitForQuietTransport());
        EXPECT_EQ(requestsTo(kInvite).size(), 1);
        EXPECT_EQ(mobileSent(0), c.number);
        navigation()->popViewController(false);
        settle();
    }
    server.setFault({});
}

TEST_F(InvitationTest, TheCompactInvitationSendsAnyTextButNoneAndToastsTheResult)
{
    auto *screen = open<RecommendFriendsViewController>("RecommendFriendsViewController");
    screen->sendButtonPressed();
    settle();
    EXPECT_EQ(alertMessages(), QStringList{"手机号码不能为空"});
    closeAlerts();
    screen->numberField()->setText("5");
    screen->sendButtonPressed();
    // The toast lasts a second of the clock: it is looked for while the clock moves, with nothing settling
    // in between that could let it come and go unseen.
    // The server invites no such number: the failure mark (looked at while the notice is up).
    ASSERT_TRUE(waitUntil([&] {
        return hudText() == InviteFormViewController::kRefused &&
               hud()->state() == pf::ProgressHud::State::Error;
    }));
    ASSERT_EQ(requestsTo(kInvite).size(), 1);
    EXPECT_EQ(mobileSent(0), "5");
    // A friend's number is invited: the success mark.
    clock->advance(2);
    screen->numberField()->setText("13700000999");
    screen->sendButtonPressed();
    ASSERT_TRUE(waitUntil([&] {
        return hudText() == "已发送好友手机号" && hud()->state() == pf::ProgressHud::State::Success;
    }));
    EXPECT_TRUE(devices->analytics.events().contains("begin RecommendFriendsView"));
    saveShot("invite-compact");
}

// The compact invitation's number field rises just above the keyboard's "完成" bar and stays below the
// title bar, whose back arrow still takes a tap; "完成" puts the field, the send button and every other
// frame back. On both screen heights.
TEST_F(InvitationTest, TheCompactInvitationsFieldRisesAboveTheKeyboardUnderTheTitleBarAndComesBack)
{
    for (const qreal height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        auto *stack = new pf::NavigationController(new pf::ViewController);
        stack->setNavigationBarHidden(true);
        delegate->window()->setRootViewController(stack);
        delegate->window()->makeKeyAndVisible();
        auto *screen = dynamic_cast<RecommendFriendsViewController *>(
            pf::ScreenRegistry::shared().create("RecommendFriendsViewController").release());
        ASSERT_NE(screen, nullptr);
        stack->pushViewController(screen, false);
        settle();
        pf::TextField *field = screen->numberField();
        auto *bar = dynamic_cast<pf::Toolbar *>(field->inputAccessoryView());
        ASSERT_NE(bar, nullptr);
        const keyboardlook::FormAtRest atRest(screen->barView(), screen->scrollView(), screen->scrollView());

        ASSERT_TRUE(driver().tap(field));
        ASSERT_TRUE(driver().typeText(field, "13900000000"));
        settle();
        atRest.expectLifted(field, bar);

        ASSERT_TRUE(driver().tap(bar->buttonForItem(0)));
        settle();
        EXPECT_FALSE(field->isEditing());
        atRest.expectBack();
        EXPECT_EQ(field->text(), "13900000000");
    }
}

TEST_F(InvitationTest, TheShareCarriesTheCodeAndTheDownloadLink)
{
    settings.setValue(Osprey::kInstallUrlKey, "https://get.example.test/halvio");
    auto *screen = open<InviteViewController>("InviteViewController");
    ASSERT_TRUE(waitUntil([&] { return screen->invitationCode() == "HV8K2Q"; }));
    ASSERT_TRUE(driver().tapText("分享"));
    ASSERT_EQ(devices->shareKit.shares().size(), 1);
    const QString text = devices->shareKit.shares().at(0).content;
    EXPECT_TRUE(text.contains(
        "赶紧下载HalvioAPP  https://get.example.test/halvio ,我的邀请码是:HV8K2Q,注册时一定要填写喔!"));
    EXPECT_EQ(screen->shortShareText(), "我正在使用HalvioAPP，我的邀请码是:HV8K2Q,注册时一定要填写喔!");
}

TEST(AddressBookSectionsTest, NamesGroupByPinyinInitialsEachWithItsOwnNumber)
{
    const AddressBookSections sections = AddressBookSections::group(fixtureContacts());
    // Digits before letters, L before Z, the nameless contact under W.
    EXPECT_EQ(sections.categoryArray(), (QStringList{"8", "B", "L", "W", "Z"}));
    QStringList names;
    QStringList numbers;
    for (int i = 0; i < sections.categoryArray().size(); ++i)
        for (const ChineseString &entry : sections.section(i)) {
            names << entry.string;
            numbers << entry.number;
        }
    EXPECT_EQ(names, (QStringList{"8号楼保安", "BrownAmy", "Lee", "李娜", "无名称", "赵敏", "张伟", "张伟"}));
    // The same-named pair keep their own numbers; the three-number contact offers its last.
    EXPECT_EQ(numbers.mid(5), (QStringList{"13600136000", "13900139001", "+86 139-0013-9002"}));
    EXPECT_EQ(AddressBookSections::keyOf("无名称"), "WMC");
    EXPECT_EQ(sections.sectionForLetter("Z"), 4);
    EXPECT_EQ(sections.sectionForLetter("Q"), 0);
}

TEST_F(InvitationTest, APickedContactFillsTheFieldAndTheListClosesHalfASecondLater)
{
    devices->addressBook.setPeople(fixtureContacts());
    devices->addressBook.setAccessAnswer(true);
    auto *screen = open<InviteViewController>("InviteViewController");
    screen->addButtonPress();
    settle();
    auto *list = dynamic_cast<BookAddressViewController *>(topScreen());
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([&] { return list->sections().categoryArray().size() == 5; }));
    EXPECT_EQ(list->sectionIndexTitlesForTableView(list->tableView()).size(), 26);
    saveShot("address-book");

    // A number of another length raises the alert and the list stays.
    list->didSelectRowAtIndexPath(list->tableView(), pf::IndexPath{0, 0});
    settle();
    EXPECT_EQ(alertMessages(), QStringList{"电话号码格式不对"});
    closeAlerts();
    EXPECT_EQ(topScreen(), list);

    // The second 张伟 hands over his own 17-character number.
    list->didSelectRowAtIndexPath(list->tableView(), pf::IndexPath{4, 2});
    EXPECT_EQ(screen->numberField()->text(), "13900139002");
    clock->advance(0.4);
    EXPECT_EQ(topScreen(), list);
    settle();
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(InvitationTest, AListLeftBeforeTheContactsAreReadHearsNothing)
{
    devices->addressBook.setPeople(fixtureContacts());
    devices->addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    auto book = std::make_unique<BookAddressViewController>();
    QPointer<BookAddressViewController> shown = book.get();
    navigation()->pushViewController(book.release(), false);
    shown->view();
    // The read is queued on the background queue, not run: the clock has not moved.
    EXPECT_EQ(shown->sections().categoryArray().size(), 0);
    navigation()->popViewController(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(shown.isNull());
    clock->advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
}

TEST_F(InvitationTest, TheLotteryListShowsItsEntriesLastFirst)
{
    const QList<TheLotteryListModel> entries = {
        {"双色球", "每周二、四、日开奖", "", "https://lottery.example.test/ssq"},
        {"大乐透", "每周一、三、六开奖", "", "https://lottery.example.test/dlt"},
        {"福彩3D", "每日开奖", "", "javascript:alert(1)"},
    };
    auto *empty = open<TheLotteryListViewController>("TheLotteryListViewController");
    EXPECT_EQ(empty->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(driver().visibleTexts().contains("彩票"));
    navigation()->popViewController(false);
    settle();

    auto *lottery = open<TheLotteryListViewController>("TheLotteryListViewController",
                                                       {{"dataArray", QVariant::fromValue(entries)}});
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows << dynamic_cast<LotteryListCell *>(lottery->tableView()->cellForRowAtIndexPath({0, row}))
                    ->titleLable()
                    ->text();
    EXPECT_EQ(rows, (QStringList{"福彩3D", "大乐透", "双色球"}));
    EXPECT_EQ(dynamic_cast<LotteryListCell *>(lottery->tableView()->cellForRowAtIndexPath({0, 2}))
                  ->titleLable()
                  ->frame()
                  .x(),
              15);
    EXPECT_EQ(dynamic_cast<LotteryListCell *>(lottery->tableView()->cellForRowAtIndexPath({0, 1}))
                  ->titleLable()
                  ->frame()
                  .x(),
              LotteryListCell::kLabelX);
    saveShot("lottery");
    // Only a web address opens.
    lottery->didSelectRowAtIndexPath(lottery->tableView(), {0, 0});
    settle();
    EXPECT_EQ(topScreen(), lottery);
    lottery->didSelectRowAtIndexPath(lottery->tableView(), {0, 1});
    settle();
    auto *page = dynamic_cast<CommunityStandIn *>(topScreen());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->mytitle, "大乐透");
    EXPECT_EQ(page->myurl, "https://lottery.example.test/dlt");
}
