// A resident's way through the personal centre with the whole app against the local server: log in, open
// the fifth tab and see the counters, change the names in the profile and see them in the head row, pick an
// avatar and see it circled, log out.
#include "app/account/ProfileViewController.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/home/MyCell.h"
#include "app/home/PersonalViewController.h"
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ShownText.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

class PersonalJourneyTest : public AppFixture {
protected:
    // The intro was seen on an earlier start.
    void beforeStart() override { LocalData::updateFlagOfHistoryRecord(); }

    pf::NavigationController *personalStack() const { return frame()->navigationControllers().at(4); }
    PersonalViewController *personal() const
    {
        return dynamic_cast<PersonalViewController *>(personalStack()->viewControllers().front());
    }
    // The personal centre's table, as shown.
    pf::TableView *personalTable() const
    {
        return showntext::onlyShownIn<pf::TableView>(driver(), personal()->view());
    }
    MyCell *headRow() const
    {
        return dynamic_cast<MyCell *>(personalTable()->cellForRowAtIndexPath(pf::IndexPath{0, 0}));
    }
    void openProfile()
    {
        ASSERT_TRUE(driver().tap(headRow()));
        settle();
        ASSERT_EQ(personalStack()->viewControllers().size(), 2u);
    }
    bool tapProfileRow(int section, int row)
    {
        auto *profile = dynamic_cast<ProfileViewController *>(personalStack()->viewControllers().back());
        return profile && driver().tap(profile->tv()->cellForRowAtIndexPath(pf::IndexPath{section, row}));
    }
    void replaceText(int tag, const QString &text)
    {
        auto *field = dynamic_cast<pf::TextField *>(driver().findByTag(tag));
        ASSERT_NE(field, nullptr) << tag;
        ASSERT_TRUE(driver().tap(field));
        driver().pressKey(Qt::Key_A, Qt::ControlModifier);
        driver().typeKeys(text);
        EXPECT_EQ(field->text(), text);
    }
};

} // namespace

TEST_F(PersonalJourneyTest, CountersProfileAvatarAndLogOut)
{
    app->launch();
    logInAndSettle();
    if (HasFatalFailure())
        return;

    // The fifth tab shows the sample counters and the resident.
    ASSERT_TRUE(driver().tapText("我"));
    settle();
    ASSERT_EQ(frame()->currentItemIndex(), 4);
    const QStringList shown = driver().visibleTexts();
    for (const char *text : {"￥500", "14张", "7条", "张三", "138****8000"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;

    // New names, saved, show in the head row.
    openProfile();
    replaceText(11, "阿张");
    replaceText(13, "张小三");
    app->delegate().window()->endEditing(true);
    clock->advance(1); // the keyboard goes down
    ASSERT_TRUE(tapProfileRow(2, 0));
    settle();
    EXPECT_EQ(personalStack()->viewControllers().size(), 1u);
    EXPECT_EQ(LMUserDetail::getUserDetail()->nickname, "阿张");
    EXPECT_TRUE(driver().visibleTexts().contains("张小三"));

    // A picked avatar is uploaded and shows circled in the head row.
    openProfile();
    ASSERT_TRUE(tapProfileRow(0, 0));
    ASSERT_TRUE(driver().tapText("从相册选择"));
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(app->devices().imagePicker.answerWithImage(photo));
    // The server keeps it, and serves it under an address of its own.
    const QString uploaded = server.baseUrl() + "/portraits/10001-";
    EXPECT_TRUE(testsupport::waitFor([&] {
        return LMUserDetail::getUserDetail()->portraitUrl.startsWith(uploaded);
    })) << server.requests().last().path.toStdString()
        << " " << server.requests().last().status;
    settle();
    personalStack()->popToRootViewController(false);
    settle();
    EXPECT_TRUE(testsupport::waitFor([&] {
        QCoreApplication::processEvents();
        NetImageView *shown = headRow() ? showntext::onlyShownIn<NetImageView>(driver(), headRow()) : nullptr;
        const QImage avatar = shown ? shown->image().qimage() : QImage();
        return shown && shown->imageURL().toString().startsWith(uploaded) && !avatar.isNull() &&
               qAlpha(avatar.pixel(0, 0)) == 0;
    }));

    // Log-out brings the log-in back over the first tab.
    personalTable()->scrollToRowAtIndexPath(pf::IndexPath{5, 6}, pf::TableView::ScrollPosition::Bottom,
                                            false);
    personalTable()->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(personalTable()->cellForRowAtIndexPath(pf::IndexPath{5, 6})));
    ASSERT_TRUE(driver().tapText("确定"));
    settle();
    EXPECT_FALSE(LMUserDetail::isLogin());
    EXPECT_EQ(frame()->currentItemIndex(), 0);
    auto *login = qobject_cast<pf::NavigationController *>(frame()->presentedViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(QString::fromLatin1(login->topViewController()->metaObject()->className()),
              "LoginViewController");
}
