// The analytics stand-in keeps every event in call order, a labelled one on its own line.
#include "platform/device/Analytics.h"

#include <gtest/gtest.h>

TEST(AnalyticsTest, LabelledEventsAreLinesOfTheirOwn)
{
    pf::Analytics analytics;
    analytics.beginPage(QStringLiteral("home"));
    analytics.event(QStringLiteral("addCard"), QStringLiteral("二维码扫描加会员卡"));
    analytics.event(QStringLiteral("addCard"));
    EXPECT_EQ(analytics.events(),
              QStringList({QStringLiteral("begin home"), QStringLiteral("event addCard 二维码扫描加会员卡"),
                           QStringLiteral("event addCard")}));
}
