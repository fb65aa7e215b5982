/*
 * Tests LMDoorAPI's choice between its two door-opening paths and the health list that steers it.
 * The health list is kept in settings and timed by the shared scheduler, which the fixture makes a
 * virtual clock advanced by hand. A seeded random source makes the draws repeatable.
 */
#include "app/net/LMDoorAPI.h"

#include "app/common/Defaults.h"
#include "platform/foundation/Random.h"
#include "tests/net/NetFixture.h"

using server::ApiReply;

namespace {

class LMDoorAPITest : public NetFixture {
protected:
    // Draws randomUrl repeatedly and collects the distinct paths, so a healthy pair shows both.
    QSet<QString> pathsChosen(int draws)
    {
        QSet<QString> chosen;
        for (int i = 0; i < draws; ++i)
            chosen.insert(LMDoorAPI::randomUrl());
        return chosen;
    }

    pf::VirtualScheduler &virtualClock()
    {
        // Requires the fixture to have installed a VirtualScheduler as the shared scheduler;
        // otherwise this cast is invalid.
        return static_cast<pf::VirtualScheduler &>(pf::Scheduler::shared());
    }
};

const QSet<QString> kBoth{LMDoorAPI::kFirstPath, LMDoorAPI::kSecondPath};

} // namespace

TEST_F(LMDoorAPITest, FailedPathIsAvoidedForHalfAnHour)
{
    pf::Random::shared().seed(7);
    EXPECT_EQ(pathsChosen(40), kBoth);
    EXPECT_TRUE(settings.data(LMDoorAPI::kHealthListKey).has_value());

    LMDoorAPI::updateServer(LMDoorAPI::kSecondPath, false);
    // At 1799 seconds the failed second path is still avoided; at 1800 it is offered again.
    virtualClock().advance(1799);
    EXPECT_EQ(pathsChosen(40), QSet<QString>{LMDoorAPI::kFirstPath});
    virtualClock().advance(1);
    EXPECT_EQ(pathsChosen(40), kBoth);

    LMDoorAPI::updateServer(LMDoorAPI::kFirstPath, false);
    LMDoorAPI::updateServer(LMDoorAPI::kSecondPath, false);
    // With both marked down, the draw falls back to the first path only.
    EXPECT_EQ(pathsChosen(10), QSet<QString>{LMDoorAPI::kFirstPath}); // both down: the first path

    LMDoorAPI::updateServer(LMDoorAPI::kSecondPath, true);
    // Marking the second path up leaves the first still down, so only the second is drawn.
    EXPECT_EQ(pathsChosen(10), QSet<QString>{LMDoorAPI::kSecondPath});
}

TEST_F(LMDoorAPITest, UnknownOrEmptyPathsChangeNothing)
{
    LMDoorAPI::updateServer("/1.0/parvel/other", false);
    LMDoorAPI::updateServer("  ", false);
    EXPECT_EQ(pathsChosen(40), kBoth);
}

TEST_F(LMDoorAPITest, UnreadableHealthListIsReplaced)
{
    // A health list that cannot be read is replaced rather than blocking updates, so marking the
    // first path down still takes effect.
    defaults::setData(LMDoorAPI::kHealthListKey, QByteArray("not an archive"));
    LMDoorAPI::updateServer(LMDoorAPI::kFirstPath, false);
    EXPECT_EQ(pathsChosen(10), QSet<QString>{LMDoorAPI::kSecondPath});
}

TEST_F(LMDoorAPITest, OpensTheDoorThroughTheChosenPath)
{
    // A refusal from the second path's route must reach the failure closure with its reason text,
    // and the code is sent as the qrcode form field.
    server.on("POST", "/1.0/parvel/doorOpen1", ApiReply::json(json(R"({"result":1,"reason":"无权限"})")));
    LMDoorAPI::scanningOpenDoorWithQRCode("D42", LMDoorAPI::kSecondPath, nullptr, suc(), failure());
    EXPECT_EQ(finish().message(), "无权限");
    EXPECT_EQ(lastRequest().formValue("qrcode"), "D42");
}
