/*
 * Unit tests of the fee records, with no screen involved. They cover filling records from JSON by
 * exact key, joining region names into one line, grouping arrears rows by month with exact sums,
 * and forgetting the stored parking address when the user logs out. Only the stored-address test
 * needs a fixture, StoreFixture, for the values kept between calls.
 */
#include "app/common/AmountFormatter.h"
#include "app/common/LMUserDetail.h"
#include "app/common/StoredParkingAddress.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/propertyfee/records/AdvaneFeeModel.h"
#include "app/propertyfee/records/BalanceItemsModel.h"
#include "app/propertyfee/records/Item.h"
#include "app/propertyfee/records/RegionNames.h"
#include "tests/common/StoreFixture.h"

#include <QJsonDocument>

namespace {

QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QJsonArray array(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

} // namespace

TEST(FeeRecords, FillByExactKey)
{
    // A numeric id is read as the text "5001", a null stays null, and a key with no matching
    // field, "extra", is ignored.
    const auto address = recordWithDataDict<AddressListModel>(
        object(R"({"id": 5001, "room_id": null, "build": "1栋", "extra": "x",
                   "regions": [{"name": "广东省"}, {"name": "广州市"}, {"name": "天河区"}]})"));
    EXPECT_EQ(address.oid, "5001");
    EXPECT_TRUE(address.room_id.isNull());
    EXPECT_EQ(address.build, "1栋");
    EXPECT_FALSE(address.regions.isEmpty());

    // Keys are case-sensitive: "ID" fills `ID`, a lower-case "balance" fills nothing.
    const auto item = recordWithDataDict<BalanceItemsModel>(object(R"({"ID": "9", "Name": "物业费"})"));
    EXPECT_EQ(item.ID, "9");
    EXPECT_EQ(item.Name, "物业费");
    const auto balance = recordWithDataDict<AdvaneFeeModel>(object(R"({"balance": "3", "Tenement": "t"})"));
    // The lower-case "balance" key leaves Balance null.
    EXPECT_TRUE(balance.Balance.isNull());
    EXPECT_EQ(balance.Tenement, "t");
}

TEST(FeeRecords, RegionLineRunsNamesTogether)
{
    // Names are joined in order with no separator.
    EXPECT_EQ(
        regionNames(object(R"({"regions": [{"name": "广东省"}, {"name": "广州市"}, {"name": "天河区"}]})")),
        "广东省广州市天河区");
    // A "regions" value that is not an array, or a missing one, gives an empty line.
    EXPECT_EQ(regionNames(object(R"({"regions": "广东省"})")), "");
    EXPECT_EQ(regionNames(object("{}")), "");
}

TEST(FeeRecords, MonthsGroupByFirstOccurrence)
{
    // Months keep the order in which they first appear, so the third row joins the first month.
    // Children keep row order, and a month's total is 100.5 + 20.25 = 120.75, printed with two
    // decimals.
    const QList<Item> nodes = Item::nodesFromRows(array(R"([
        {"yearmonth": "2014-03", "itemname": "物业费", "actualfee": "100.5"},
        {"yearmonth": "2014-04", "itemname": "物业费", "actualfee": "80"},
        {"yearmonth": "2014-03", "itemname": "水费", "actualfee": "20.25"}])"));
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0].titleNameSet, "2014-03");
    ASSERT_EQ(nodes[0].nodeChildren.size(), 2);
    EXPECT_EQ(nodes[0].nodeChildren[1].itemname, "水费");
    EXPECT_EQ(nodes[0].nodeChildren[0].actualfee, "100.5");
    EXPECT_EQ(nodes[0].total(), "120.75");
    EXPECT_EQ(nodes[1].titleNameSet, "2014-04");
    EXPECT_FALSE(nodes[0].isChecked || nodes[0].isExpanded);
    // An item with no children totals "0.00".
    EXPECT_EQ(Item().total(), "0.00");
}

TEST(FeeRecords, SumsAreExactWhereSinglePrecisionIsNot)
{
    // 0.1 added ten times in single precision prints 1.00 here too, but a large amount does not:
    // 1234567.89 as a float prints 1234567.88.
    QList<Item> nodes = Item::nodesFromRows(array(R"([
        {"yearmonth": "2014-01", "actualfee": "1234567.89"},
        {"yearmonth": "2014-02", "actualfee": "0.01"}])"));
    // Both months' amounts are summed through formatSum: 1234567.89 + 0.01 prints 1234567.90.
    EXPECT_EQ(AmountFormatter::formatSum("%.2f", Item::amounts(nodes)), "1234567.90");
}

class StoredParkingTest : public StoreFixture {};

TEST_F(StoredParkingTest, LogOutForgetsTheParkingAddress)
{
    LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(object(R"({"id": "10001"})")));
    StoredParkingAddress::setAddress(object(R"({"id": "7001", "car_number": "粤A12345", "roomName": null})"));
    StoredParkingAddress::setRegionName("广东省广州市天河区");
    const std::optional<QJsonObject> stored = StoredParkingAddress::address();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("car_number").toString(), "粤A12345");
    // A null is kept as received and reads back as no value.
    EXPECT_TRUE(stored->value("roomName").isNull());

    // Clearing the user detail, as a log-out does, clears the stored parking address and its
    // region line.
    LMUserDetail::updateUserDetail(std::nullopt);
    EXPECT_FALSE(StoredParkingAddress::address());
    EXPECT_EQ(StoredParkingAddress::regionName(), "");
}
