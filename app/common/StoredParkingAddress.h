// The parking address last chosen or saved, kept between launches for the parking screens: the address
// dictionary exactly as the server sent it, under "ParkingAddressModel", and its region line under
// "RegionParkingName". It belongs to the logged-in resident: log-out removes both.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace StoredParkingAddress {

inline const QString kAddressKey = QStringLiteral("ParkingAddressModel");
inline const QString kRegionKey = QStringLiteral("RegionParkingName");

void setAddress(const QJsonObject &address);
void setRegionName(const QString &regionName);
std::optional<QJsonObject> address();
// "" when none is stored.
QString regionName();
void clear();

} // namespace StoredParkingAddress
