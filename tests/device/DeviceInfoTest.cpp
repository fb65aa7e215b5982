/*
 * Checks DeviceInfo and StandInReachability. The tests cover how a version string becomes a
 * number, how screen size and scale combine, and how URL opening depends on capabilities, with
 * each accepted URL recorded and handed to a handler. Reachability counts Unknown as reachable and
 * notifies only on real changes.
 */
#include "platform/device/DeviceInfo.h"

#include "platform/device/Reachability.h"

#include <gtest/gtest.h>

using namespace pf;

TEST(DeviceInfo, ReadsVersionsAsTheirLeadingNumber)
{
    const struct {
        const char *text;
        double number;
    } cases[] = {{"7.0", 7.0}, {"8.1.2", 8.1}, {" 6", 6.0}, {"10.3", 10.3}, {"beta", 0.0}, {"", 0.0}};
    DeviceInfo device;
    for (const auto &c : cases) {
        device.setSystemVersion(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(device.systemVersionNumber(), c.number) << c.text;
    }
}

TEST(DeviceInfo, ScreenModeFollowsBoundsAndScale)
{
    DeviceInfo device;
    EXPECT_EQ(device.currentModeSize(), QSize(640, 1136));
    device.setScreen({320, 480}, 2);
    // The mode size is the bounds times the scale: 320×480 at scale 2 gives 640×960.
    EXPECT_EQ(device.currentModeSize(), QSize(640, 960));
    device.setScreen({320, 480}, 1);
    EXPECT_FALSE(device.isRetina());
}

TEST(DeviceInfo, OpenedUrlsAreRecordedAndHandedOnNeverDialled)
{
    DeviceInfo device;
    QList<QUrl> notices;
    device.setUrlHandler([&](const QUrl &url) { notices << url; });
    EXPECT_TRUE(device.openUrl(QUrl("tel:4008001234")));
    EXPECT_TRUE(device.openUrl(QUrl("http://example.com/page")));

    device.setCapability(Capability::Telephone, false);
    EXPECT_FALSE(device.canOpenUrl(QUrl("tel:4008001234")));
    // With the Telephone capability off, tel: links are refused, and so is a URL with no scheme.
    // Only the first two opens are recorded and passed to the handler.
    EXPECT_FALSE(device.openUrl(QUrl("tel:4008001234")));
    EXPECT_FALSE(device.openUrl(QUrl("no scheme")));
    EXPECT_EQ(device.openedUrls().size(), 2);
    EXPECT_EQ(notices, device.openedUrls());
}

TEST(Reachability, UnknownCountsAsReachableAndOnlyChangesNotify)
{
    StandInReachability reachability(Reachability::State::Unknown);
    EXPECT_TRUE(reachability.isReachable());
    QList<Reachability *> watchers;
    QObject::connect(&reachability, &Reachability::changed,
                     [&](Reachability *watcher) { watchers << watcher; });
    reachability.setState(Reachability::State::NotReachable);
    // The repeated NotReachable sends no second notice, so two changes give exactly two
    // notifications, each carrying the sender.
    reachability.setState(Reachability::State::NotReachable);
    EXPECT_FALSE(reachability.isReachable());
    reachability.setState(Reachability::State::Reachable);
    EXPECT_EQ(watchers, QList<Reachability *>({&reachability, &reachability}));
}
