// The door road through the whole app: door links drawn as QR codes and shown to the camera of the scan
// tab open the door over the failover list; then one sample resident grants door access to the other and
// revokes it, and each sees every change in his hub.
#include "app/account/LoginSession.h"
#include "app/common/AppEnvironment.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/ScanHosts.h"
#include "app/door/AccessDetailsController.h"
#include "app/door/EntranceAuthCell.h"
#include "app/door/EntranceGuardController.h"
#include "app/door/EntranceGuardOpenController.h"
#include "app/door/EntranceReplyCell.h"
#include "app/net/LMClientAPI.h"
#include "app/net/LMDoorAPI.h"
#include "platform/device/QrImageMaker.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Random.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/app/AppFixture.h"

#include <QCoreApplication>
#include <QEvent>

using server::ApiReply;

namespace {

class DoorJourneyTest : public AppFixture {
protected:
    void beforeStart() override { LocalData::updateFlagOfHistoryRecord(); }

    pf::NavigationController *homeStack() const { return frame()->navigationControllers().at(0); }

    // Logs in as the app's log-in screen does: a fresh key pair, the log-in, the stored user.
    void logInAs(const QString &mobile)
    {
        bool done = false;
        LMClientAPI::loginNormalWithMobile(
            mobile, "demo1234", nullptr,
            [&done](const QString &, const QJsonObject &reply) {
                LoginSession::storeUser(reply);
                done = true;
            },
            [&done](const QString &, const pf::HttpError &) { done = true; });
        ASSERT_TRUE(testsupport::waitFor([&done] { return done; }));
        ASSERT_EQ(LMUserDetail::getUserDetail()->mobile, mobile);
        settle();
    }

    // Shows the code of `link` to the camera of the scan tab.
    void scan(const QString &link)
    {
        ASSERT_TRUE(driver().tapText("扫描"));
        clock->advance(0.5);
        ASSERT_TRUE(app->devices().camera.deliverFrame(pf::QrImageMaker::make(link)));
        clock->advance(0.5);
        QCoreApplication::processEvents();
    }
    EntranceGuardOpenController *doorScreen() const
    {
        return dynamic_cast<EntranceGuardOpenController *>(homeStack()->topViewController());
    }
    QStringList doorCodesSentTo(const QString &path) const
    {
        QStringList codes;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path == path)
                codes << request.formValue("qrcode").value_or("?");
        }
        return codes;
    }

    EntranceGuardController *openHub()
    {
        frame()->selectedItemAtIndex(0);
        homeStack()->popToRootViewController(false);
        driver().tapText("门禁"); // the door button of the home screen
        settle();
        return dynamic_cast<EntranceGuardController *>(homeStack()->topViewController());
    }
    bool pickCommunity(const QString &name)
    {
        for (EntranceAuthCell *cell : driver().findAll<EntranceAuthCell>()) {
            if (cell->nameLbl()->text() == name)
                return driver().tap(cell);
        }
        return false;
    }
    EntranceReplyCell *rowOf(const QString &name, const QString &state)
    {
        for (EntranceReplyCell *cell : driver().findAll<EntranceReplyCell>()) {
            if (cell->nameLbl()->text() == name && cell->stateLbl()->text() == state)
                return cell;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(DoorJourneyTest, ScannedDoorLinksOpenTheDoorOverTheFailoverList)
{
    server.on("POST", LMDoorAPI::kFirstPath, ApiReply::empty(500));
    app->launch();
    settle();
    logInAs("13800138000");
    frame()->dismissViewController(false);
    settle();
    // A fixed random source whose first pick is the first path.
    for (quint32 seed = 1; seed < 64; ++seed) {
        pf::Random::shared().seed(seed);
        if (LMDoorAPI::randomUrl() == LMDoorAPI::kFirstPath) {
            pf::Random::shared().seed(seed);
            break;
        }
    }

    scan(ScanHosts::doorLink("1001"));
    ASSERT_TRUE(testsupport::waitFor([this] { return doorCodesSentTo(LMDoorAPI::kFirstPath).size() == 1; }));
    EXPECT_EQ(doorCodesSentTo("/1.0/parvel/doorGet"), QStringList{"1001"});
    settle();
    ASSERT_TRUE(doorScreen());
    ASSERT_TRUE(driver().tapText("确定"));
    clock->advance(pf::Window::kSettleDuration); // the alert closes
    ASSERT_TRUE(driver().tap(doorScreen()->backBtn()));
    settle();
    EXPECT_EQ(frame()->currentItemIndex(), 0);

    // The next scan, of a link with an upper-case host, takes the other path and opens the door.
    scan("HTTP://" + ScanHosts::doorHost().toUpper() + "/dr/1001");
    ASSERT_TRUE(testsupport::waitFor([this] { return doorCodesSentTo(LMDoorAPI::kSecondPath).size() == 1; }));
    EXPECT_EQ(doorCodesSentTo(LMDoorAPI::kSecondPath), QStringList{"1001"});
    EXPECT_EQ(doorCodesSentTo(LMDoorAPI::kFirstPath).size(), 1);
    EXPECT_EQ(doorCodesSentTo("/1.0/parvel/doorGet"), (QStringList{"1001", "1001"}));
    ASSERT_TRUE(testsupport::waitFor([this] { return homeStack()->viewControllers().size() == 1; }))
        << "an opened door closes its screen";
}

TEST_F(DoorJourneyTest, OneResidentGrantsTheOtherAndRevokesIt)
{
    app->launch();
    settle();
    logInAs("13800138000");
    frame()->dismissViewController(false);
    settle();

    // 张三 grants 李四 a day in 珠江新城.
    EntranceGuardController *hub = openHub();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(testsupport::waitFor([hub] { return hub->communityArray().size() == 2; }));
    driver().tap(hub->accessBtn());
    settle();
    ASSERT_TRUE(driver().tap(hub->communityLbl()->superview()));
    settle();
    ASSERT_TRUE(pickCommunity("珠江新城"));
    settle();
    ASSERT_TRUE(driver().typeText(hub->boxSearch(), "13900139000"));
    ASSERT_TRUE(driver().tapText("一天"));
    ASSERT_TRUE(driver().tapText("确   认"));
    settle();
    ASSERT_FALSE(hub->openBox());
    ASSERT_TRUE(rowOf("李四", "1天"));

    // 李四 holds it.
    logInAs("13900139000");
    hub = openHub();
    ASSERT_TRUE(hub);
    settle();
    EXPECT_FALSE(hub->mayGrant()) << "李四 may not grant";
    ASSERT_TRUE(rowOf("张三", "1天"));

    // 张三 revokes it.
    logInAs("13800138000");
    hub = openHub();
    ASSERT_TRUE(hub);
    driver().tap(hub->accessListBtn());
    settle();
    EntranceReplyCell *granted = rowOf("李四", "1天");
    ASSERT_TRUE(granted);
    driver().tap(granted);
    settle();
    auto *detail = dynamic_cast<AccessDetailsController *>(homeStack()->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver().tapText("取消授权"));
    settle();
    EXPECT_EQ(homeStack()->topViewController(), hub);
    EXPECT_TRUE(rowOf("李四", "已失效"));

    // 李四 sees it lapsed.
    logInAs("13900139000");
    hub = openHub();
    ASSERT_TRUE(hub);
    settle();
    EXPECT_TRUE(rowOf("张三", "已失效"));
}
