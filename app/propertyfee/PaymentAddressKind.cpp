/*
 * Builds the two fixed `PaymentAddressKind` rows, one for parking and one for property payment,
 * and picks one by `fromType`. Each row lives in a function-local static that is built on its
 * first call. Each row's line functions read the address JSON through their own record type and
 * return the text of one label.
 */
#include "app/propertyfee/PaymentAddressKind.h"

#include "app/propertyfee/records/AddressListModel.h"
#include "app/propertyfee/records/ParkingAddressModel.h"
#include "app/propertyfee/records/RegionNames.h"

namespace {

// Parking lines read the address as a `ParkingAddressModel` and property lines as an
// `AddressListModel`. Each call rebuilds the record from the JSON.
QString parkingCommunity(const QJsonObject &address)
{
    return QStringLiteral("小区 : ") + recordWithDataDict<ParkingAddressModel>(address).communityName;
}

QString parkingRoom(const QJsonObject &address)
{
    const auto parking = recordWithDataDict<ParkingAddressModel>(address);
    // Building and room are joined with no separator, so building "3栋" and room "201" give "房间 :
    // 3栋201".
    return QStringLiteral("房间 : ") + parking.buildName + parking.room;
}

QString plate(const QJsonObject &address)
{
    return recordWithDataDict<ParkingAddressModel>(address).car_number;
}

QString propertyCommunity(const QJsonObject &address)
{
    return QStringLiteral("小区 : ") + recordWithDataDict<AddressListModel>(address).communityName;
}

QString propertyRoom(const QJsonObject &address)
{
    const auto property = recordWithDataDict<AddressListModel>(address);
    return QStringLiteral("房间 : ") + property.build + property.room;
}

const PaymentAddressKind &parking()
{
    // Parking rows have four labels, 15 points apart, with the plate above the region names. The
    // list order sets where each label sits; the tags only let a reused cell find its labels
    // again.
    static const PaymentAddressKind kind{
        .pagePath = QStringLiteral("/1.0/parkingAddress?page=%1&pagesize=%2"),
        .emptyLook = PaymentAddressKind::EmptyLook::Success,
        .fontSize = 13,
        .lines = {{.tag = 1, .y = 5, .text = parkingCommunity},
                  {.tag = 2, .y = 20, .text = parkingRoom},
                  {.tag = 4, .y = 35, .grey = true, .text = plate},
                  {.tag = 3, .y = 50, .grey = true, .text = regionNames}},
        .note = QStringLiteral("温馨提示 : 你的停车卡续期将在一天内生效。"
                               "如生效后不能正常使用，请持停车卡到小区管理处处理。"),
        .deletePath = QStringLiteral("/1.0/parkingAddress/%1")};
    return kind;
}

const PaymentAddressKind &property()
{
    // Property asks for its first page whole and reads rows under "addressList", so its pages go
    // through the tagged request. An empty list shows as an error.
    static const PaymentAddressKind kind{
        .pagePath = QStringLiteral("/1.0/propertyAddress?v=2&page=%1&pagesize=%2"),
        .wholeFirstPage = true,
        .listKey = QStringLiteral("addressList"),
        .emptyLook = PaymentAddressKind::EmptyLook::Error,
        .fontSize = 14,
        .lines = {{.tag = 1, .y = 5, .text = propertyCommunity},
                  {.tag = 2, .y = 25, .text = propertyRoom},
                  {.tag = 3, .y = 45, .grey = true, .text = regionNames}},
        .note = QStringLiteral("温馨提示 : 在缴费地址区区域横向滑动或点击右上角删除按钮，可以删除地址。"),
        .deletePath = QStringLiteral("/1.0/propertyAddress/%1?v=2")};
    return kind;
}

} // namespace

const PaymentAddressKind &PaymentAddressKind::of(int fromType)
{
    // Any value other than 1, including 0 and negatives, gives parking.
    return fromType == 1 ? property() : parking();
}
