/*
 * Drives the fee address form shown by the fee home, for a resident with no address (the binding
 * form) or one already bound (the reset form), against the local test server. Each case sets the
 * ID-card switch, opens the home, acts on the form through the test driver and then reads the HUD,
 * the fields and the requests the server recorded. Between cases the home is dismissed and the
 * test clock is moved on, so every case starts from a freshly opened form.
 */
#include "app/account/ChangeCommunityViewController.h"
#include "app/common/AppEnvironment.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/Keyboard.h"
#include "tests/propertyfee/FeeFixture.h"
#include "tests/support/QuietTransport.h"

class FeeAddressFormTest : public FeeFixture {
protected:
    // The binding form of a resident without an address, in 翠湖花园.
    FeeAddressForm *openBindingForm()
    {
        // The home shows the binding form only when the address lookup comes back empty.
        answerNoAddress();
        PropertyManagementFeeViewController *feeHome = openHome();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(shows("请确认你所在的位置 :"));
        return feeHome->form();
    }
};

TEST_F(FeeAddressFormTest, SaveChecksStopInOrder)
{
    struct Case {
        const char *name;
        QString verify;
        std::function<void(FeeAddressForm *)> steps;
        QString toast;
    };
    // Each case must end on the toast of the first check that fails, with no address POST sent.
    const QList<Case> cases{
        {"room before building", "off",
         [this](FeeAddressForm *) { driver().tap(button(FeeAddressForm::BindRoom)); },
         "请求数据错误，请重新提交！"},
        {"building pressed again empties the room", "off",
         [this](FeeAddressForm *form) {
             ASSERT_TRUE(chooseRoom(form, "1栋", "1201"));
             // Picking the building again, even the same one, must empty the room already chosen.
             ASSERT_TRUE(driver().tap(button(FeeAddressForm::BindBuilding)) && pick(form, "选择楼栋", "1栋"));
             EXPECT_EQ(form->roomTextField()->text(), "");
             driver().tap(form->btnSave());
         },
         "您未选择房间号或您的小区暂无相关信息，我们将尽快提供此服务！"},
        {"another community empties building and room", "off",
         [this](FeeAddressForm *form) {
             ASSERT_TRUE(chooseRoom(form, "1栋", "1201"));
             // Switching community must drop the building and room chosen under the old one.
             form->didPressedSaveButtonGetCommunityID("1004", "望京花园", "北京市北京市朝阳区");
             EXPECT_TRUE(shows("望京花园"));
             // The next building list is the new community's.
             ASSERT_TRUE(driver().tap(button(FeeAddressForm::BindBuilding)) &&
                         pick(form, "选择楼栋", "5号楼"));
             // 3005 is a building of community 1004, which shows the building list was fetched for
             // the new community.
             EXPECT_EQ(form->bulidID, "3005");
             // Switching back to 1001 empties the building again, so the save stops on the
             // building check.
             form->didPressedSaveButtonGetCommunityID("1001", "翠湖花园", "");
             driver().tap(form->btnSave());
         },
         "您未选择楼栋或您的小区暂无相关信息，我们将尽快提供此服务！"},
        {"ID-card check on and no digits", "on",
         [this](FeeAddressForm *form) {
             // With verify on, the digits field is there from the start; saving with it empty
             // stops on the digits check.
             ASSERT_TRUE(form->textNum());
             ASSERT_TRUE(chooseRoom(form, "1栋", "1201"));
             driver().tap(form->btnSave());
         },
         "请填写身份证后四位"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        setSwitch(c.verify);
        FeeAddressForm *form = openBindingForm();
        c.steps(form);
        // On failure the message prints the text the HUD actually shows.
        EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, c.toast)) << hudText().toStdString();
        EXPECT_TRUE(requestsTo("POST", "/1.0/propertyAddress").isEmpty());
        if (QString(c.name) == "room before building") {
            // Tapping the room row with no building chosen must not even ask for the room list.
            EXPECT_TRUE(requestsTo("GET", "/1.0/unit").isEmpty());
        }
        home->dismissViewController(false);
        settle();
        // Moves the test clock on so that timed UI from this case has run out before the next case
        // opens its form.
        clock->advance(5);
    }
}

// Two taps 50 ms apart on the building or the room row, the second landing where the first did: the list
// is asked once and one picker opens.
TEST_F(FeeAddressFormTest, TwoTapsOnABuildingOrRoomRowAskOnceAndOpenOnePicker)
{
    setSwitch("off");
    FeeAddressForm *form = openBindingForm();
    const struct {
        int tag;
        const char *path;
        const char *title;
        const char *row;
    } rows[] = {
        {FeeAddressForm::BindBuilding, "/1.0/building", "选择楼栋", "1栋"},
        {FeeAddressForm::BindRoom, "/1.0/unit", "选择房间号", "1201"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        server.clearRequests();
        pf::Button *picker = button(row.tag);
        ASSERT_TRUE(picker);
        // The center point is kept so that the second tap lands where the first did, whatever has
        // opened over the button by then.
        const QPointF point = pf::TestDriver::centerInWindow(picker);
        ASSERT_TRUE(driver().tap(picker));
        clock->advance(0.05);
        // tapAt hits whatever lies at that point now, which may be the button or the picker
        // opening over it.
        driver().tapAt(point);
        // Every request sent is answered before the pickers are counted.
        ASSERT_TRUE(testsupport::waitFor([&] { return form->popup() != nullptr; }));
        ASSERT_TRUE(testsupport::waitForQuietTransport());
        settle();
        // One list request and one ColorPopupView: the second tap neither asked again nor opened a
        // second picker.
        EXPECT_EQ(requestsTo("GET", row.path).size(), 1);
        EXPECT_EQ(driver().findAll<ColorPopupView>().size(), 1u);
        ASSERT_TRUE(pick(form, row.title, row.row));
        settle();
    }
    // The room was picked in the second pass, after the building picked in the first.
    EXPECT_EQ(form->roomTextField()->text(), "1201");
}

TEST_F(FeeAddressFormTest, OwnerDigitsAskedAfterTypeZeroThenSent)
{
    logInAs("13900139000"); // 李四 of 天河公馆, no address yet
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(shows("天河公馆"));
    FeeAddressForm *form = feeHome->form();
    ASSERT_TRUE(chooseRoom(form, "A座", "101"));
    // No digits field before the first save: this community does not show the field up front.
    EXPECT_FALSE(form->textNum());
    // The first save goes out without digits; the reply asking for them is what brings up the
    // field.
    ASSERT_TRUE(driver().tap(form->btnSave()));
    // The community wants the owner's digits: the field, its note and the moved save button appear.
    ASSERT_TRUE(testsupport::waitFor([&] { return form->textNum() != nullptr; }));
    EXPECT_TRUE(shows("产权人为多个时，输入任意一位产权人身份证后4位即可。"));
    // The save button moves down to 276 to make room for the field and its note.
    EXPECT_EQ(form->btnSave()->frame().top(), 276);
    // The first POST carried an empty id_card.
    EXPECT_EQ(lastForm("POST", "/1.0/propertyAddress").value("id_card"), "");

    // Editing lifts the field above the keyboard, through the scheduler, while the scroll view stays
    // under the title bar.
    ASSERT_TRUE(typeInto("请输入产权人身份证后4位", "9999"));
    // 0.4 s of test time lets the scheduled lift finish before the frames are read.
    clock->advance(0.4);
    EXPECT_EQ(feeHome->scrollView()->frame().top(), 64);
    const QRectF digits =
        form->textNum()->convertRectTo(form->textNum()->bounds(), form->textNum()->window());
    // In window coordinates, the field must end above the keyboard and start below the 64-point
    // bar.
    EXPECT_LE(digits.bottom(), form->textNum()->window()->bounds().height() - pf::Keyboard::kHeight);
    EXPECT_GE(digits.top(), 64);
    // Wrong digits while the check is on: the form says why.
    ASSERT_TRUE(driver().tap(form->btnSave()));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, FeeAddressForm::kIdentityFailed));
    clock->advance(0.2);
    // The failure toast must not shift the scroll view either.
    EXPECT_EQ(feeHome->scrollView()->frame().top(), 64);

    // The resident corrects the digits once the message has gone.
    clock->advance(1);
    form->textNum()->setText("1234");
    ASSERT_TRUE(driver().tap(form->btnSave()));
    // The amount due appears once the save has succeeded and the home has reloaded.
    ASSERT_TRUE(shows("待缴费金额 ：35.50元"));
    const QMap<QString, QString> sent = lastForm("POST", "/1.0/propertyAddress");
    EXPECT_EQ(sent.value("id_card"), "1234");
    EXPECT_EQ(sent.value("community_id"), "1002");
    EXPECT_EQ(sent.value("skyvane_id"), "SK1002");
    EXPECT_EQ(sent.value("build_id"), "3003");
    EXPECT_EQ(sent.value("room_id"), "4004");
    EXPECT_EQ(sent.value("customer"), "小李");
    // v is 2 on the binding POST; the reset test checks that its PUT has no v at all.
    EXPECT_EQ(sent.value("v"), "2");
    EXPECT_TRUE(shows("小区 : 天河公馆"));
}

TEST_F(FeeAddressFormTest, ResetSavesWithAPutOfTheValuesItHas)
{
    // type 0 in the arrears reply makes the home show the reset form for the bound address, whose
    // id 5101 ends the PUT path.
    answerArrears({{"type", 0}});
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(shows("重置缴费地址"));
    FeeAddressForm *form = feeHome->form();
    ASSERT_TRUE(chooseRoom(form, "1栋", "1202", FeeAddressForm::ResetBuilding));
    // Baseline, so the check below waits for exactly one more switch request after the save.
    const int switchAsked = int(requestsTo("GET", "/1.0/getIdcardSwith").size());
    ASSERT_TRUE(driver().tap(form->btnSave()));
    ASSERT_TRUE(waitForRequest("PUT", "/1.0/propertyAddress/5101"));
    const QMap<QString, QString> sent = lastForm("PUT", "/1.0/propertyAddress/5101");
    // The reset PUT sends only the address values, with none of the binding POST's id_card,
    // customer or v.
    EXPECT_FALSE(sent.contains("id_card"));
    EXPECT_FALSE(sent.contains("customer"));
    EXPECT_FALSE(sent.contains("v"));
    EXPECT_EQ(sent.value("room"), "1202");
    EXPECT_EQ(sent.value("room_id"), "4002");
    EXPECT_EQ(sent.value("community_id"), "1001");
    // The only way out of a failed identity check says it worked, and the home asks again.
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, "保存成功")) << hudText().toStdString();
    EXPECT_TRUE(waitForRequest("GET", "/1.0/getIdcardSwith", switchAsked + 1));
    // The home's reload ends with the reset form again, and the message goes.
    ASSERT_TRUE(testsupport::waitFor([this] {
        clock->advance(0.25);
        return !hud() && testsupport::transportQuiet() && driver().findByText("重置缴费地址");
    }));
    settle();

    // A refused save says why.
    server.on("PUT", "/1.0/propertyAddress/5101", server::ApiReply::failure(1, "房间不存在"));
    // The reload built a new form, so the old pointer is replaced.
    form = feeHome->form();
    ASSERT_TRUE(form && chooseRoom(form, "1栋", "1202", FeeAddressForm::ResetBuilding));
    // Counted before the tap, so the wait below is for this PUT and not the earlier one.
    const int puts = int(requestsTo("PUT", "/1.0/propertyAddress/5101").size());
    ASSERT_TRUE(driver().tap(form->btnSave()));
    ASSERT_TRUE(waitForRequest("PUT", "/1.0/propertyAddress/5101", puts + 1));
    // The HUD must show the server's own failure message.
    EXPECT_TRUE(testsupport::waitFor([this] { return hud() && hud()->text() == "房间不存在"; }))
        << hudText().toStdString();
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
}

TEST_F(FeeAddressFormTest, CommunityButtonOpensTheChooserWithoutReloadOnReturn)
{
    // Set true first so the test can see the community button clear it.
    delegate->setIsRefashRequest(true);
    FeeAddressForm *form = openBindingForm();
    ASSERT_TRUE(driver().tap(button(FeeAddressForm::Community)));
    settle();
    EXPECT_TRUE(dynamic_cast<ChangeCommunityViewController *>(navigation->topViewController()));
    // Coming back from the chooser must not make the home reload.
    EXPECT_FALSE(delegate->getisRefashRequest());
    // The form is only opened in this test, not inspected.
    Q_UNUSED(form);
}

TEST_F(FeeAddressFormTest, Screenshots)
{
    for (const qreal height : {568.0, 480.0}) {
        // Rebuilds the app at this screen height, so each pass draws both forms at 568 and then at
        // 480.
        reopenAt(height);
        const QString suffix = QString::number(int(height));
        setSwitch("on");
        answerNoAddress();
        openHome();
        ASSERT_TRUE(shows("请输入产权人身份证后4位"));
        screenshot("form-binding-" + suffix);
        home->dismissViewController(false);
        settle();
        answerArrears({{"type", 0}});
        // Together with the type 0 arrears reply, an address list holding 5101 makes the reopened
        // home draw the reset form.
        server.on("GET", "/1.0/propertyAddress",
                  server::ApiReply::json(
                      QJsonObject{{"result", 0},
                                  {"addressList", QJsonArray{QJsonObject{{"id", "5101"},
                                                                         {"communityName", "翠湖花园"},
                                                                         {"build", "1栋"},
                                                                         {"build_id", "3001"},
                                                                         {"room", "1201"},
                                                                         {"room_id", "4001"},
                                                                         {"community_id", "1001"}}}}}));
        openHome();
        ASSERT_TRUE(shows("重置缴费地址"));
        screenshot("form-reset-" + suffix);
        home->dismissViewController(false);
        settle();
    }
}
