// The paging cursor of the member-card lists: a reply naming no further page ends the list until a
// refresh, so no page is asked or shown twice.
#include "app/common/CursorList.h"

#include <QJsonValue>
#include <gtest/gtest.h>

TEST(CursorListTest, FollowsTheRepliesCursorUntilTheLastPage)
{
    CursorList list;
    EXPECT_EQ(list.cursor(), "0");
    EXPECT_TRUE(list.canLoadMore());

    EXPECT_TRUE(list.takeReply(QJsonValue(QStringLiteral("716")), QJsonValue(QStringLiteral("1773310800"))));
    EXPECT_EQ(list.cursor(), "716");
    EXPECT_EQ(list.companion(), "1773310800");
    EXPECT_TRUE(list.takeReply(QJsonValue(705)));
    EXPECT_EQ(list.cursor(), "705");
    EXPECT_EQ(list.companion(), "1773310800");

    // The last page keeps the cursor and closes the list.
    EXPECT_FALSE(list.takeReply(QJsonValue(QStringLiteral("0")), QJsonValue(QStringLiteral("0"))));
    EXPECT_EQ(list.cursor(), "705");
    EXPECT_FALSE(list.canLoadMore());

    list.reset();
    EXPECT_EQ(list.cursor(), "0");
    EXPECT_EQ(list.companion(), "0");
    EXPECT_TRUE(list.canLoadMore());
}

TEST(CursorListTest, AnAbsentNullOrZeroCursorEndsTheList)
{
    const QJsonValue ends[] = {QJsonValue(QJsonValue::Undefined), QJsonValue(), QJsonValue(0),
                               QJsonValue(QStringLiteral("")), QJsonValue(QStringLiteral("00"))};
    for (const QJsonValue &value : ends) {
        CursorList list;
        EXPECT_FALSE(list.takeReply(value)) << value.toVariant().toString().toStdString();
        EXPECT_TRUE(list.ended());
        EXPECT_EQ(list.cursor(), "0");
    }
}

TEST(CursorListTest, ARestartSupersedesThePagesStillOnTheirWay)
{
    CursorList list;
    const int first = list.generation();
    EXPECT_TRUE(list.isCurrent(first));
    // Load-more keeps the start: a page asked then still counts.
    list.takeReply(QJsonValue(QStringLiteral("12")));
    EXPECT_TRUE(list.isCurrent(first));
    list.reset();
    EXPECT_FALSE(list.isCurrent(first));
    EXPECT_TRUE(list.isCurrent(list.generation()));
}
