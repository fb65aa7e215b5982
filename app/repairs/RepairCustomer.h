// The resident's bound address from the customer reply of GET "/1.0/customer": the names of its
// "regions" in order, then the community, building and room, joined without separators.
#pragma once

#include <QJsonObject>
#include <QString>

namespace RepairCustomer {

QString address(const QJsonObject &customerReply);

} // namespace RepairCustomer
