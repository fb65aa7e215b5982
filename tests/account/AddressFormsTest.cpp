#include "app/account/AddCommunityViewController.h"
#include "app/account/ChangeCommunityViewController.h"
#include "app/account/ModificationAddressViewController.h"
#include "app/common/Defaults.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/account/CommunityFixture.h"

using Level = AddressCascade::Level;

namespace {

// An opener of the address forms; with `answers` false it takes none of their calls.
struct Opener : QObject,
                AddCommunityViewControllerDelegate,
                ChangeCommunityDelegate,
                ModificationAddressDelegate {
    bool answers = true;
    int finishes = 0;
    QStringList community;
    QStringList names;
    QStringList ids;

    bool modificationFinish() override
    {
        finishes += answers ? 1 : 0;
        return answers;
    }
    bool didPressedSaveButtonGetCommunityID(const QString &id, const QString &name,
                                            const QString &regions) override
    {
        if (answers)
            community = {id, name, regions};
        return answers;
    }
    bool addAddressFinshSelectedArrayName(const QStringList &n, const QStringList &i) override
    {
        if (answers) {
            names = n;
            ids = i;
        }
        return answers;
    }
};

} // namespace

class AddressForm : public CommunityFixture {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        storeResident();
    }
    QMap<QString, QString> lastSave(const QByteArray &method = "POST",
                                    const QString &path = "/1.0/propertyAddress") const
    {
        return fields(requestsTo(method, path).value(requestsTo(method, path).size() - 1));
    }
    bool tapFinish(pf::View *container)
    {
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (button->tag() == 7 && button->isDescendantOf(container))
                return driver().tap(button);
        }
        return false;
    }

    Opener opener;
};

// --- Payment-address form ---

class PaymentForm : public AddressForm {
protected:
    AddCommunityViewController *open(bool offset)
    {
        auto *screen = new AddCommunityViewController;
        screen->setDelegate(&opener);
        screen->isActivity = offset;
        form = push(screen);
        EXPECT_TRUE(testsupport::waitFor([this] { return form->scrollView() != nullptr; }));
        return screen;
    }
    void save()
    {
        const int before = requestsTo("POST", "/1.0/propertyAddress").size();
        ASSERT_TRUE(tapFinish(form->scrollView()));
        settle();
        ASSERT_TRUE(waitForRequest("POST", "/1.0/propertyAddress", before + 1));
        ASSERT_TRUE(testsupport::waitFor(
            [this] { return !hud() || hud()->state() != pf::ProgressHud::State::Spinning; }));
    }
    QPointer<AddCommunityViewController> form;
};

// Switch "off", payment flavour: no ID row; the save sends every field, the ID text empty, and the
// opener is told before the form pops.
TEST_F(PaymentForm, SavesWithoutTheIdRow)
{
    open(false);
    EXPECT_FALSE(form->isHaveIDCard());
    EXPECT_EQ(form->textNum(), nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("更改缴费地址"));
    ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::Room));
    save();
    EXPECT_EQ(lastSave(), (QMap<QString, QString>{{"v", "2"},
                                                  {"community_id", "1001"},
                                                  {"skyvane_id", "SK1001"},
                                                  {"build", "1栋"},
                                                  {"room", "1201"},
                                                  {"customer", "小张三丰"},
                                                  {"build_id", "3001"},
                                                  {"room_id", "4001"},
                                                  {"id_card", ""},
                                                  {"is_activity", "0"}}));
    EXPECT_TRUE(testsupport::waitFor([this] { return opener.finishes == 1; }));
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(requestsTo("POST", "/1.0/propertyAddress").size(), 1);
}

// Switch "on", offset flavour: the ID row from the start; the digits go out as typed and never into the
// log, nor does the customer's name.
TEST_F(PaymentForm, OffsetFlavourWithTheIdRow)
{
    server.on("GET", "/1.0/getIdcardSwith", server::ApiReply::json({{"result", 0}, {"verify", "on"}}));
    open(true);
    EXPECT_TRUE(form->isHaveIDCard());
    ASSERT_NE(form->textNum(), nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("冲抵地址"));
    ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::Room));
    ASSERT_TRUE(driver().typeText(form->textNum(), "5678"));
    driver().pressKey(Qt::Key_Return);
    pf::LogCapture log;
    save();
    EXPECT_EQ(lastSave().value("id_card"), QString("5678"));
    EXPECT_EQ(lastSave().value("is_activity"), QString("1"));
    const QStringList saveLines = log.lines().filter("->1001->SK1001->1栋->1201->");
    ASSERT_EQ(saveLines.size(), 1) << log.lines().join("\n").toStdString();
    EXPECT_FALSE(saveLines.first().contains("5678"));
    EXPECT_FALSE(saveLines.first().contains("小张三丰"));
}

// A save answered "type" 0 adds the ID row under the room row; the next save sends the digits, and only
// a reply with a non-zero type and an id tells the opener. Editing the digits lifts the form only as far
// as the field needs to clear the keyboard, never under the title bar, and the form comes back down
// whichever way the keyboard goes.
TEST_F(PaymentForm, TypeZeroAsksForTheIdDigits)
{
    for (const int height : {480, 568}) {
        SCOPED_TRACE(height);
        reopenAt(height);
        open(false);
        pf::Button *finish = form->finishButton();
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->frame().top(), 316);
        ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::District));
        ASSERT_TRUE(choose(form->cascade(), Level::Community, "选择小区", "天河公馆"));
        ASSERT_TRUE(choose(form->cascade(), Level::Building, "选择楼栋", "A座"));
        ASSERT_TRUE(choose(form->cascade(), Level::Room, "选择房间", "101"));
        save();
        ASSERT_TRUE(testsupport::waitFor([this] { return form->textNum() != nullptr; }));
        EXPECT_EQ(opener.finishes, 0);
        EXPECT_GT(finish->frame().top(), 316 + 40);

        pf::Window *window = form->view()->window();
        const qreal barBottom = form->scrollView()->frame().top();
        const qreal keyboardTop = height - pf::Keyboard::kHeight;
        auto fieldOnScreen = [&] {
            return form->textNum()->convertRectTo(form->textNum()->bounds(), window);
        };
        ASSERT_TRUE(driver().typeText(form->textNum(), "12"));
        settle();
        EXPECT_LE(fieldOnScreen().bottom(), keyboardTop);
        EXPECT_GT(fieldOnScreen().bottom(), keyboardTop - 2 * pf::KeyboardLift::kKeyboardGap);
        EXPECT_GE(fieldOnScreen().top(), barBottom);
        // Return takes the keyboard away and the form back down.
        driver().pressKey(Qt::Key_Return);
        settle();
        EXPECT_EQ(form->scrollView()->contentInset().top, 0);
        EXPECT_EQ(form->scrollView()->contentOffset().y(), 0);

        // Editing again, then tapping finish straight away: the form comes down and the save goes out.
        ASSERT_TRUE(driver().typeText(form->textNum(), "34"));
        settle();
        EXPECT_LT(form->scrollView()->contentInset().top, 0);
        save();
        EXPECT_EQ(form->scrollView()->contentInset().top, 0);
        EXPECT_EQ(lastSave().value("id_card"), QString("1234"));
        EXPECT_EQ(lastSave().value("skyvane_id"), QString("SK1002"));
        EXPECT_TRUE(testsupport::waitFor([this] { return opener.finishes == 1; }));
        settle();
        EXPECT_TRUE(form.isNull());
        opener.finishes = 0;
    }
}

// A building row without "skyvane" saves an empty skyvane id; an opener that takes no call leaves the
// form open after the success message.
TEST_F(PaymentForm, NoSkyvaneAndNoAnswer)
{
    opener.answers = false;
    open(false);
    ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::Community));
    ASSERT_TRUE(choose(form->cascade(), Level::Building, "选择楼栋", "2栋"));
    // Room missing: the long message, and nothing is sent.
    ASSERT_TRUE(tapFinish(form->scrollView()));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error,
                           "您未选择房间号或您的小区暂无相关信息，我们将尽快提供此服务！"));
    EXPECT_TRUE(requestsTo("POST", "/1.0/propertyAddress").isEmpty());
    ASSERT_TRUE(choose(form->cascade(), Level::Room, "选择房间", "201"));
    save();
    EXPECT_EQ(lastSave().value("skyvane_id"), QString(""));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, "保存成功"));
    settle();
    EXPECT_FALSE(form.isNull());
}

// --- Community chooser ---

class Chooser : public AddressForm {
protected:
    ChangeCommunityViewController *open(bool offset)
    {
        auto *screen = new ChangeCommunityViewController;
        screen->setDelegate(&opener);
        screen->isACtivity = offset;
        chooser = push(screen);
        return screen;
    }
    pf::View *content() const { return driver().find<pf::ScrollView>(); }
    QPointer<ChangeCommunityViewController> chooser;
};

// The choice goes back with the region names run together, then the chooser pops; the page is counted
// from appearing to leaving.
TEST_F(Chooser, HandsBackTheCommunity)
{
    open(true);
    EXPECT_TRUE(driver().visibleTexts().contains("设置冲抵地址"));
    // Nothing chosen: no message, no call, the screen stays.
    ASSERT_TRUE(tapFinish(content()));
    settle();
    EXPECT_TRUE(opener.community.isEmpty());
    EXPECT_EQ(hud(), nullptr);
    ASSERT_TRUE(chooseDown(chooser->cascade(), Level::Province, Level::Community));
    ASSERT_TRUE(tapFinish(content()));
    settle();
    EXPECT_EQ(opener.community, QStringList({"1001", "翠湖花园", "广东省广州市天河区"}));
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(devices->analytics.events(),
              QStringList({"begin ChangeCommunityView", "end ChangeCommunityView"}));
    EXPECT_TRUE(requestsTo("POST", "/1.0/propertyAddress").isEmpty());
}

// An opener that takes no call keeps the chooser open; re-picking the province empties the rest, and
// confirming then does nothing.
TEST_F(Chooser, NoAnswerKeepsItOpen)
{
    opener.answers = false;
    open(false);
    EXPECT_TRUE(driver().visibleTexts().contains("设置缴费地址"));
    ASSERT_TRUE(chooseDown(chooser->cascade(), Level::Province, Level::Community));
    ASSERT_TRUE(tapFinish(content()));
    settle();
    EXPECT_FALSE(chooser.isNull());

    opener.answers = true;
    ASSERT_TRUE(press(chooser->cascade(), Level::Province));
    EXPECT_EQ(chooser->cascade()->text(Level::Community), QString());
    ASSERT_TRUE(popupShows(chooser->cascade(), "选择省"));
    chooser->cascade()->popup()->click();
    ASSERT_TRUE(tapFinish(content()));
    settle();
    EXPECT_FALSE(chooser.isNull());
    EXPECT_TRUE(opener.community.isEmpty());
}

// --- Address form with modes ---

class ModeForm : public AddressForm {
protected:
    ModificationAddressViewController *open(qint64 mode)
    {
        auto *screen = new ModificationAddressViewController(mode);
        screen->setDelegate(&opener);
        form = push(screen);
        return screen;
    }
    QPointer<ModificationAddressViewController> form;
};

// Mode 2: building before community and room before building name the missing level; a typed room goes
// back as the sixth name with "" as its id, and the form pops.
TEST_F(ModeForm, Mode2HandsBackATypedRoom)
{
    open(2);
    EXPECT_TRUE(driver().visibleTexts().contains("设置缴费地址"));
    EXPECT_TRUE(requestsTo("GET", "/1.0/customer").isEmpty());
    ASSERT_TRUE(press(form->cascade(), Level::Building));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, "请选择小区"));
    ASSERT_TRUE(press(form->cascade(), Level::Room));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, "请选择楼栋"));
    EXPECT_EQ(form->roomAlert(), nullptr);

    // The building comes from the list of "/1.0/build" (tag 15).
    ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::Community, AddressCascade::BuildTag));
    ASSERT_TRUE(press(form->cascade(), Level::Building));
    ASSERT_TRUE(popupShows(form->cascade(), "选择楼栋"));
    EXPECT_EQ(form->cascade()->popup()->tag(), AddressCascade::BuildTag);
    ASSERT_TRUE(pickRow(form->cascade(), "1栋"));
    ASSERT_TRUE(press(form->cascade(), Level::Room));
    ASSERT_NE(form->roomAlert(), nullptr);
    EXPECT_EQ(form->roomAlert()->title(), QString("输入房间号"));
    ASSERT_TRUE(driver().typeText(form->roomAlert()->textFieldAtIndex(0), "808"));
    ASSERT_TRUE(driver().tapText("确定"));
    clock->advance(pf::Window::kSettleDuration); // the alert closes
    ASSERT_TRUE(tapFinish(form->container()));
    settle();
    EXPECT_EQ(opener.names, QStringList({"广东省", "广州市", "天河区", "翠湖花园", "1栋", "808"}));
    EXPECT_EQ(opener.ids, QStringList({"44", "4401", "440106", "1001", "2001", ""}));
    EXPECT_TRUE(form.isNull());
}

// Mode 3 starts from the residence: finish hands back the prefilled address without any picker;
// without an opener that takes it the form stays. Back closes the whole presented flow.
TEST_F(ModeForm, Mode3PrefillsFromTheResidence)
{
    opener.answers = false;
    open(3);
    ASSERT_TRUE(testsupport::waitFor([this] { return form->cascade()->text(Level::Room) == "1201"; }));
    ASSERT_TRUE(tapFinish(form->container()));
    settle();
    EXPECT_FALSE(form.isNull());

    opener.answers = true;
    ASSERT_TRUE(tapFinish(form->container()));
    settle();
    EXPECT_EQ(opener.names, QStringList({"广东省", "广州市", "天河区", "翠湖花园", "1栋", "1201"}));
    EXPECT_EQ(opener.ids, QStringList({"44", "4401", "440106", "1001", "2001", "1201"}));
    EXPECT_TRUE(form.isNull());

    home->dismissViewController(false);
    settle();
    open(4);
    EXPECT_TRUE(driver().visibleTexts().contains("设置冲缴地址"));
    ASSERT_TRUE(tapBack(form));
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(home->presentedViewController(), nullptr);
}

// Mode 0 saves a payment address without "v", "id_card" and "is_activity", with the user's name, and
// tells the opener after a reply with an id.
TEST_F(ModeForm, Mode0SavesAPaymentAddress)
{
    open(0);
    EXPECT_TRUE(driver().visibleTexts().contains("更改缴费地址"));
    ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::Room));
    // A double tap saves once.
    ASSERT_TRUE(tapFinish(form->container()));
    clock->advance(0.05);
    ASSERT_TRUE(tapFinish(form->container()));
    ASSERT_TRUE(waitForRequest("POST", "/1.0/propertyAddress"));
    EXPECT_EQ(lastSave(), (QMap<QString, QString>{{"community_id", "1001"},
                                                  {"skyvane_id", "SK1001"},
                                                  {"build", "1栋"},
                                                  {"room", "1201"},
                                                  {"customer", "张三"},
                                                  {"build_id", "3001"},
                                                  {"room_id", "4001"}}));
    EXPECT_TRUE(testsupport::waitFor([this] { return opener.finishes == 1; }));
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(requestsTo("POST", "/1.0/propertyAddress").size(), 1);
}

// Mode 1 changes the residence without checks; without a name the PUT carries three fields; the
// answer's record goes to the settings and the form pops.
TEST_F(ModeForm, Mode1ChangesTheResidence)
{
    open(1);
    EXPECT_TRUE(driver().visibleTexts().contains("修改地址"));
    ASSERT_TRUE(testsupport::waitFor([this] { return form->cascade()->text(Level::Room) == "1201"; }));
    ASSERT_TRUE(press(form->cascade(), Level::Room));
    ASSERT_NE(form->roomAlert(), nullptr);
    EXPECT_EQ(form->roomAlert()->title(), QString("修改房间号"));
    ASSERT_TRUE(driver().typeText(form->roomAlert()->textFieldAtIndex(0), "1202"));
    ASSERT_TRUE(driver().tapText("确定"));
    clock->advance(pf::Window::kSettleDuration); // the alert closes
    ASSERT_TRUE(tapFinish(form->container()));
    clock->advance(0.05);
    ASSERT_TRUE(tapFinish(form->container()));
    ASSERT_TRUE(waitForRequest("PUT", "/1.0/customer/community"));
    EXPECT_EQ(lastSave("PUT", "/1.0/customer/community"),
              (QMap<QString, QString>{{"community_id", "1001"}, {"build_id", "2001"}, {"room", "1202"}}));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, "修改成功！"));
    EXPECT_EQ(opener.finishes, 1);
    EXPECT_EQ(defaults::value("communityId"), QJsonValue("1001"));
    EXPECT_EQ(defaults::value("buildName"), QJsonValue("1栋"));
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(requestsTo("PUT", "/1.0/customer/community").size(), 1);
}
