// Records grouped under their months in the device's time zone, page after page.
#include "app/common/MonthGroups.h"

#include "platform/foundation/DeviceTimeZone.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

struct Row {
    QString id;
    QString seconds;
};

// Seconds since the epoch, as text, for a wall-clock time in Asia/Shanghai; the fixture sets the
// device zone to the same zone, so each record falls in the month written here.
QString at(int year, int month, int day, int hour, int minute)
{
    return QString::number(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Shanghai"))
                               .toSecsSinceEpoch());
}

class MonthGroupsTest : public ::testing::Test {
protected:
    // Saves the device zone and restores it in the destructor, so the zone set here does not carry
    // over into other tests.
    MonthGroupsTest() : m_zone(pf::DeviceTimeZone::id()) { pf::DeviceTimeZone::set("Asia/Shanghai"); }
    ~MonthGroupsTest() override { pf::DeviceTimeZone::set(m_zone); }

    // Row ids of one section, in their order within it.
    static QStringList ids(const MonthGroups<Row> &groups, int section)
    {
        QStringList found;
        for (const Row &row : groups.group(section))
            found << row.id;
        return found;
    }

    // Groups rows by the timestamp text that the key function returns.
    MonthGroups<Row> groups{[](const Row &row) { return row.seconds; }};

private:
    QString m_zone;
};

} // namespace

TEST_F(MonthGroupsTest, APageGoingOnWithTheLastMonthJoinsItsGroup)
{
    groups.appendPage(
        {{"m1", at(2026, 3, 10, 9, 0)}, {"f1", at(2026, 2, 20, 9, 0)}, {"m2", at(2026, 3, 1, 0, 5)}});
    // Traced: m2 (1 March) joins m1's section although f1 came between them; sections run newest
    // month first and each month appears once.
    EXPECT_EQ(groups.sectionArray(), QStringList({"2026-03", "2026-02"}));
    EXPECT_EQ(ids(groups, 0), QStringList({"m1", "m2"}));

    // Half past midnight on 1 February is February's in the device's zone, though January's in UTC.
    groups.appendPage({{"f2", at(2026, 2, 1, 0, 30)}, {"j1", at(2026, 1, 31, 23, 30)}});
    EXPECT_EQ(groups.sectionArray(), QStringList({"2026-03", "2026-02", "2026-01"}));
    EXPECT_EQ(ids(groups, 1), QStringList({"f1", "f2"}));
    EXPECT_EQ(ids(groups, 2), QStringList({"j1"}));

    // A record newer than every month takes its place at the top.
    groups.appendPage({{"a1", at(2026, 4, 2, 9, 0)}});
    EXPECT_EQ(groups.sectionArray(), QStringList({"2026-04", "2026-03", "2026-02", "2026-01"}));
    EXPECT_EQ(groups.count(), 4);
}

TEST_F(MonthGroupsTest, FoldedMonthsFollowTheirMonthThroughDeletionsAndNewMonths)
{
    groups.appendPage(
        {{"m1", at(2026, 3, 10, 9, 0)}, {"f1", at(2026, 2, 20, 9, 0)}, {"j1", at(2026, 1, 5, 9, 0)}});
    // Folding January hides all of its rows.
    groups.toggle(2); // January
    EXPECT_EQ(groups.rowsShown(2), 0);
    // Removing February's only record drops its section, and January's fold moves with it to index
    // 1.
    EXPECT_TRUE(groups.removeAt(1, 0)); // February's only record
    EXPECT_EQ(groups.sectionArray(), QStringList({"2026-03", "2026-01"}));
    EXPECT_FALSE(groups.isCollapsed(0));
    EXPECT_TRUE(groups.isCollapsed(1));

    groups.clear();
    // After clear, January lands at index 1 behind April and is still folded, so folds are kept by
    // month and not by section index.
    groups.appendPage({{"a1", at(2026, 4, 2, 9, 0)}, {"j1", at(2026, 1, 5, 9, 0)}});
    EXPECT_FALSE(groups.isCollapsed(0));
    EXPECT_TRUE(groups.isCollapsed(1));
    groups.toggle(1);
    EXPECT_EQ(groups.rowsShown(1), 1);
    EXPECT_TRUE(groups.removeAt(0, 0));
    EXPECT_EQ(groups.sectionArray(), QStringList({"2026-01"}));
}
