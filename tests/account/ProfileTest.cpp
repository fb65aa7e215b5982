// The profile: its rows and hints, saving the nickname and the name (by the row or the save action), the
// avatar from the picker to the upload, the address popup, the password row, the keyboard's inset and the
// logged-out case.
#include "AccountFixture.h"
#include "app/account/ChangePswViewController.h"
#include "app/account/IconCell.h"
#include "app/account/ProfileViewController.h"
#include "app/account/TextCell.h"
#include "app/account/UserAddressView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "server/UploadedPicture.h"

#include <QDir>
#include <QImage>

namespace {

// Counts updateProfileSuc callbacks, so tests can tell a success was reported once and a refusal
// not at all.
class SaveListener : public ProfileControllerDelegate {
public:
    void updateProfileSuc() override { ++saves; }
    int saves = 0;
};

class ProfileTest : public AccountFixture {
protected:
    // A resident without a nickname, living in 翠湖花园 1栋 1201, with a png avatar.
    static void storeResident()
    {
        // The record has no nickname key, which is why row 1 shows empty text and its placeholder.
        LMUserDetail user = LMUserDetail::userDetailWithDic({{"id", "10001"},
                                                             {"username", "13800138000"},
                                                             {"mobile", "13800138000"},
                                                             {"name", "张三"},
                                                             {"community_name", "翠湖花园"},
                                                             {"build_name", "1栋"},
                                                             {"room", "1201"},
                                                             {"portraitUrl", "http://127.0.0.1:1/old.png"}});
        LMUserDetail::updateUserDetail(user);
        // The record and token together make the resident logged in; the test that skips
        // storeResident gets the log-in prompt instead.
        LocalData::updateUserToken("10001#session");
    }

    ProfileViewController *openProfile()
    {
        // A plain root screen sits under the profile so the profile is pushed second, as it would
        // be in the app.
        auto *navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        // The navigation controller takes ownership on release; profile keeps a plain pointer that
        // stays usable while the navigation controller lives.
        auto screen = std::make_unique<ProfileViewController>(QJsonObject());
        screen->setDelegate(&listener);
        profile = screen.get();
        navigation->pushViewController(screen.release(), false);
        settle();
        return profile;
    }
    pf::TableViewCell *cell(int section, int row) const
    {
        return profile->tv()->cellForRowAtIndexPath(pf::IndexPath{section, row});
    }
    // Only the text cells of section 0 (rows 1 to 5) have a field; row 0 is the avatar's icon
    // cell.
    pf::TextField *field(int row) const { return dynamic_cast<TextCell *>(cell(0, row))->txtContent(); }
    bool tapRow(int section, int row)
    {
        // settle() runs even when the tap fails, and the tap's result is passed back for the
        // caller to assert.
        const bool tapped = driver().tap(cell(section, row));
        settle();
        return tapped;
    }
    // Picks `picture` from the photo library through the action sheet.
    void pickPicture(const QImage &picture)
    {
        // Row 0 is the avatar; its tap opens the action sheet whose library choice opens the
        // picker.
        ASSERT_TRUE(tapRow(0, 0));
        ASSERT_TRUE(driver().tapText("从相册选择"));
        settle();
        ASSERT_TRUE(devices->imagePicker.answerWithImage(picture));
    }
    static QImage picture(int width, int height)
    {
        // A solid-colour picture of the requested size, enough for the scaling and JPEG checks.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }

    SaveListener listener;
    ProfileViewController *profile = nullptr;
};

} // namespace

TEST_F(ProfileTest, RowsShowTheRecordAndTheHintsAreOnlyPlaceholders)
{
    storeResident();
    openProfile();
    // Sections: 0 holds the avatar and detail rows, 1 the password row, 2 the save row.
    ASSERT_EQ(profile->tv()->numberOfSections(), 3);
    struct Row {
        int row;
        QString text, placeholder;
        bool editable;
    };
    // Row 4 joins community, building and room with no separator; each field's tag is 10 plus its
    // row, so the name field on row 3 has tag 13; only the nickname and name can be edited.
    const Row rows[] = {{1, "", "设置昵称", true},
                        {2, "翠湖花园", "", false},
                        {3, "张三", "设置姓名", true},
                        {4, "翠湖花园1栋1201", "", false},
                        {5, "13800138000", "设置手机", false}};
    for (const Row &r : rows) {
        EXPECT_EQ(field(r.row)->text(), r.text) << r.row;
        EXPECT_EQ(field(r.row)->placeholder(), r.placeholder) << r.row;
        EXPECT_EQ(field(r.row)->tag(), 10 + r.row);
        EXPECT_EQ(field(r.row)->isEnabled(), r.editable) << r.row;
    }
    // The avatar cell loads the stored portrait address.
    EXPECT_TRUE(dynamic_cast<IconCell *>(cell(0, 0))->icon()->imageURL().toString().endsWith("/old.png"));
    // Only the address row shows a disclosure arrow, since it opens the address popup.
    EXPECT_EQ(cell(0, 4)->accessoryType(), pf::TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_TRUE(driver().visibleTexts().contains("保 存"));
}

TEST_F(ProfileTest, SavingSendsOnlyWhatWasTypedIncludingAClearedNameAndStoresItOnSuccess)
{
    storeResident();
    openProfile();
    driver().typeText(field(1), "阿张");
    EXPECT_EQ(field(1)->text(), "阿张");
    // setText is followed by textFieldWithText, the handler that records an edit, so the cleared
    // name counts as typed like the nickname.
    field(3)->setText(QString());
    profile->textFieldWithText(field(3));

    // A refused save keeps the edits on screen and stores nothing.
    server.on("PUT", "/1.0/customer", server::ApiReply::failure(1, "昵称不可用"));
    ASSERT_TRUE(tapRow(2, 0));
    ASSERT_TRUE(waitForRequest("PUT", "/1.0/customer"));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, "昵称不可用"));
    // The refused save left the stored name alone.
    EXPECT_EQ(LMUserDetail::getUserDetail()->name, "张三");
    EXPECT_EQ(field(1)->text(), "阿张");
    EXPECT_EQ(listener.saves, 0);

    server.on("PUT", "/1.0/customer", server::ApiReply::json(QJsonObject{{"result", 0}}));
    // Three seconds let the error message time out before the save row is tapped again.
    clock->advance(3);
    ASSERT_TRUE(tapRow(2, 0));
    // The second PUT is waited for by count, since the refused one is still recorded.
    ASSERT_TRUE(waitForRequest("PUT", "/1.0/customer", 2));
    const QMap<QString, QString> sent = fields(requestsTo("PUT", "/1.0/customer").last());
    EXPECT_EQ(sent.value("nickname"), "阿张");
    // The cleared name is sent as an empty value rather than left out.
    EXPECT_TRUE(sent.contains("name"));
    EXPECT_EQ(sent.value("name"), "");
    // The username always comes from the stored record.
    EXPECT_EQ(sent.value("username"), "13800138000");
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, "更新资料成功"));
    EXPECT_EQ(LMUserDetail::getUserDetail()->nickname, "阿张");
    EXPECT_EQ(LMUserDetail::getUserDetail()->name, "");
    EXPECT_EQ(listener.saves, 1);
}

TEST_F(ProfileTest, TheSaveActionSavesAsTheSaveRowDoes)
{
    storeResident();
    openProfile();
    driver().typeText(field(1), "阿张");
    server.on("PUT", "/1.0/customer", server::ApiReply::json(QJsonObject{{"result", 0}}));
    // The sender is unused by the save, so nullptr stands in for the button.
    profile->saveClicked(nullptr);
    ASSERT_TRUE(waitForRequest("PUT", "/1.0/customer"));
    const QMap<QString, QString> sent = fields(requestsTo("PUT", "/1.0/customer").last());
    EXPECT_EQ(sent.value("nickname"), "阿张");
    // The untouched name is sent with its stored value.
    EXPECT_EQ(sent.value("name"), "张三");
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, "更新资料成功"));
    EXPECT_EQ(LMUserDetail::getUserDetail()->nickname, "阿张");
    EXPECT_EQ(listener.saves, 1);
}

TEST_F(ProfileTest, PicturesAboveTenTwentyFourAreScaledDownToIt)
{
    // Pictures whose longer side is over 1024 shrink to 1024 keeping the aspect ratio: 1025 x 1000
    // scales by 1024/1025, giving 1000 x 0.999 = 999.02, stored as 999. Smaller pictures keep
    // their size.
    const std::pair<QSize, QSize> cases[] = {{{2048, 2048}, {1024, 1024}},
                                             {{640, 640}, {640, 640}},
                                             {{1025, 1000}, {1024, 999}},
                                             {{1000, 1025}, {999, 1024}}};
    for (const auto &[picked, uploaded] : cases)
        EXPECT_EQ(ProfileViewController::scaledForUpload(picture(picked.width(), picked.height())).size(),
                  uploaded)
            << picked.width() << "x" << picked.height();
}

TEST_F(ProfileTest, AnUploadSendsTheCropAsJpegAndStoresOnlyTheNewAvatarAddress)
{
    storeResident();
    openProfile();
    // An unsaved nickname, to show the upload stores only the new address and leaves the field's
    // text on screen.
    driver().typeText(field(1), "未保存");

    pickPicture(picture(2048, 2048));
    ASSERT_TRUE(waitForRequest("POST", "/1.0/customer/portrait"));
    const server::RecordedRequest upload = requestsTo("POST", "/1.0/customer/portrait").last();
    // The file is the multipart part that has a file name; any other parts are plain form fields.
    const auto file = std::find_if(upload.parts.cbegin(), upload.parts.cend(),
                                   [](const server::RecordedPart &part) { return !part.fileName.isEmpty(); });
    ASSERT_NE(file, upload.parts.cend());
    EXPECT_EQ(file->name, "file");
    const QImage sent = QImage::fromData(file->data, "JPEG");
    // The 2048-point picture arrives scaled to 1024 and encoded as JPEG.
    EXPECT_EQ(sent.size(), QSize(1024, 1024));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, "更新头像成功"));
    // The address the server gives the upload: its base, /portraits/, and a name derived from the
    // user id and the uploaded bytes.
    const QString uploaded =
        server.baseUrl() + "/portraits/" + server::picture::fileName("10001", file->data);
    // The new address is stored; the nickname typed before is not.
    EXPECT_EQ(LMUserDetail::getUserDetail()->portraitUrl, uploaded);
    EXPECT_TRUE(LMUserDetail::getUserDetail()->nickname.isEmpty());
    EXPECT_EQ(field(1)->text(), "未保存");
    EXPECT_EQ(dynamic_cast<IconCell *>(cell(0, 0))->icon()->imageURL().toString(), uploaded);
    // A successful upload is also reported to the delegate.
    EXPECT_EQ(listener.saves, 1);

    // A reply without an address keeps the avatar.
    server.on("POST", "/1.0/customer/portrait",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"state", 1}}));
    // Lets the success message go before the next pick.
    clock->advance(3);
    pickPicture(picture(640, 640));
    ASSERT_TRUE(waitForRequest("POST", "/1.0/customer/portrait", 2));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, "更新头像成功"));
    // The reply without an address leaves the first upload's address stored.
    EXPECT_EQ(LMUserDetail::getUserDetail()->portraitUrl, uploaded);

    // A cancelled picker uploads nothing.
    clock->advance(3);
    ASSERT_TRUE(tapRow(0, 0));
    ASSERT_TRUE(driver().tapText("从相册选择"));
    settle();
    ASSERT_TRUE(devices->imagePicker.cancel());
    settle();
    EXPECT_EQ(requestsTo("POST", "/1.0/customer/portrait").size(), 2);
    // A cancelled pick also leaves no picture waiting in iconSource.
    EXPECT_TRUE(profile->iconSource().isNull());
}

TEST_F(ProfileTest, TheAddressRowOpensOnePopupWithItsCountdownStopped)
{
    storeResident();
    openProfile();
    // Row 4 is the address row.
    ASSERT_TRUE(tapRow(0, 4));
    UserAddressView *popup = profile->addressView();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isCountingDown());
    // Asking for the popup again reuses the one on screen instead of adding a second.
    profile->setUserAddress();
    EXPECT_EQ(profile->addressView(), popup);
    EXPECT_EQ(driver().findAll<UserAddressView>().size(), 1u);
    // Ten seconds pass without the popup closing, because its countdown was stopped.
    clock->advance(10);
    EXPECT_FALSE(popup->isHidden());

    // Hiding clears the screen's pointer and removes the view.
    profile->hideAddressView();
    settle();
    EXPECT_EQ(profile->addressView(), nullptr);
    EXPECT_TRUE(driver().findAll<UserAddressView>().empty());
}

TEST_F(ProfileTest, TheKeyboardInsetsTheTableAndThePasswordRowOpensTheChange)
{
    storeResident();
    openProfile();
    driver().tap(field(1));
    settle();
    // Editing a field insets the table's bottom by the keyboard's height so low rows can scroll
    // into view.
    EXPECT_EQ(profile->tv()->contentInset().bottom, pf::Keyboard::kHeight);
    profile->view()->endEditing(true);
    settle();
    EXPECT_EQ(profile->tv()->contentInset(), pf::EdgeInsets{});

    // Section 1's only row opens the password change on the same navigation stack.
    ASSERT_TRUE(tapRow(1, 0));
    EXPECT_NE(
        dynamic_cast<ChangePswViewController *>(profile->navigationController()->viewControllers().back()),
        nullptr);
}

TEST_F(ProfileTest, WithNobodyLoggedInItAsksToLogInAndSavesNothing)
{
    openProfile();
    // With no stored resident the profile opens with a log-in prompt.
    auto *alert = driver().find<pf::AlertView>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "请登录再操作");
    driver().tapText("确定");
    settle();
    EXPECT_EQ(field(1)->text(), "");
    // Neither the save row nor the save action sends anything while logged out.
    ASSERT_TRUE(tapRow(2, 0));
    profile->saveClicked(nullptr);
    settle();
    EXPECT_TRUE(requestsTo("PUT", "/1.0/customer").isEmpty());
}

TEST_F(ProfileTest, Screenshot)
{
    storeResident();
    openProfile();
    QDir().mkpath(HALVIO_ACCOUNT_SCREENS_DIR);
    EXPECT_TRUE(driver().saveScreenshot(HALVIO_ACCOUNT_SCREENS_DIR "/profile.png"));
}
