/*
 * Reads and writes the address and the region line through UserDefaultsHelper under two fixed
 * keys; clear removes both through defaults::remove.
 */
#include "app/common/StoredParkingAddress.h"

#include "app/common/Defaults.h"
#include "app/common/UserDefaultsHelper.h"

namespace StoredParkingAddress {

void setAddress(const QJsonObject &address)
{
    UserDefaultsHelper::setDictForKey(address, kAddressKey);
}

void setRegionName(const QString &regionName)
{
    UserDefaultsHelper::setStringForKey(regionName, kRegionKey);
}

std::optional<QJsonObject> address()
{
    return UserDefaultsHelper::getDictForKey(kAddressKey);
}

QString regionName()
{
    return UserDefaultsHelper::getStringForKey(kRegionKey);
}

void clear()
{
    defaults::remove(kAddressKey);
    defaults::remove(kRegionKey);
}

} // namespace StoredParkingAddress
