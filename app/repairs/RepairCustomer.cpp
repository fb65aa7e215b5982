/*
 * Builds the address from the parsed CustomerModel and the reply's raw "regions" array.
 */
#include "app/repairs/RepairCustomer.h"

#include "app/account/CustomerModel.h"

#include <QJsonArray>

QString RepairCustomer::address(const QJsonObject &customerReply)
{
    const CustomerModel customer = recordWithDataDict<CustomerModel>(customerReply);
    QString address;
    // A missing "regions" reads as an empty array, so the address then starts with the community
    // name.
    for (const QJsonValue &region : customerReply.value(QStringLiteral("regions")).toArray())
        address += region.toObject().value(QStringLiteral("name")).toString();
    return address + customer.community_name + customer.build_name + customer.room;
}
