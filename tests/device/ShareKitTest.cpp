// The share kit stand-in: a share's channels and per-channel parts are recorded as given, and the
// sheet's outcome reaches the sharer once, when it is answered.
#include "platform/device/ShareKit.h"

#include <gtest/gtest.h>

using Channel = pf::ShareKit::Channel;

// SMS is listed as a channel but given no part of its own, so the recorded parts lack it; the
// other channels keep theirs unchanged.
TEST(ShareKit, RecordsChannelsInOrderWithTheirPartsAndAnswersOnce)
{
    pf::ShareKit kit;
    pf::ShareKit::Share share{.content = "全文", .url = "http://s.test/w/1/2", .mediaKind = "text"};
    share.channels = {Channel::QZone, Channel::SMS, Channel::Mail};
    share.parts[Channel::Mail] = {.title = "标题", .text = "正文", .html = false};
    share.parts[Channel::QZone] = {.title = "标题", .url = "http://s.test/w/1/2", .summary = "摘要"};
    share.statusBarTips = true;
    QList<bool> outcomes;
    // showShareSheet returns false and the callback has not run yet; the outcome arrives only
    // through answerShare, so outcomes stays empty until then.
    EXPECT_FALSE(kit.showShareSheet(share, [&](bool sent) { outcomes << sent; }));
    ASSERT_EQ(kit.shares().size(), 1);
    const pf::ShareKit::Share recorded = kit.shares().first();
    EXPECT_EQ(recorded.channels, (QList<Channel>{Channel::QZone, Channel::SMS, Channel::Mail}));
    EXPECT_EQ(recorded.parts.value(Channel::QZone).summary, "摘要");
    EXPECT_EQ(recorded.parts.value(Channel::Mail).text, "正文");
    EXPECT_FALSE(recorded.parts.contains(Channel::SMS)) << "the common content";
    EXPECT_EQ(recorded.mediaKind, "text");
    EXPECT_TRUE(recorded.statusBarTips);

    EXPECT_TRUE(kit.hasPendingShare());
    EXPECT_TRUE(kit.answerShare(false));
    // The first answer consumes the waiting share, so the second returns false and the callback is
    // not called again.
    EXPECT_FALSE(kit.answerShare(true)) << "answered once";
    EXPECT_EQ(outcomes, QList<bool>{false});

    kit.showShareSheet(share, [&](bool sent) { outcomes << sent; });
    // This sheet has no callback and replaces the one just opened, so that callback is dropped and
    // outcomes keeps only its earlier false.
    kit.showShareSheet(share);
    EXPECT_FALSE(kit.answerShare(true)) << "a later sheet without a result replaces the waiting one";
    EXPECT_EQ(outcomes, QList<bool>{false});
}
