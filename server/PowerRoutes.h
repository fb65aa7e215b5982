// The meter cards and electricity purchases of the local server, seeded from "state/power.json"
// ({"cards": {mobile: [card rows]}, "meters": {meter: the shop's address}}), for the resident of the last
// log-in:
//  - GET "/1.0/powerAddress": the resident's cards under "powerAddress";
//  - POST "/1.0/powerAddress" ("community_id", "meter", "customer_name"): adds a card of an 11-digit meter
//    not added yet, answering "customer_name", "meter" and "meter_addrress"; anything else is refused;
//  - DELETE "/1.0/powerAddress/{id}": "ok" 1, or 0 for a card the resident does not have;
//  - GET "/1.0/powerFees" ("page", "pagesize", "meter"): that meter's electricity orders of the order
//    store, newest first, under "powerFees", each with its one time "create_time": when it was paid, for
//    one paid here, else when it was ordered.
// The cards are kept with the next card id; a restored id is never below one past the highest card id
// kept, so no id is given twice.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace server {

class PaymentRoutes;
class PropertyFeeRoutes;

class PowerRoutes : public StateRoutes {
public:
    PowerRoutes(PaymentRoutes &payments, PropertyFeeRoutes &propertyFees)
        : m_payments(payments), m_propertyFees(propertyFees)
    {}

    QString name() const override { return QStringLiteral("power"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

private:
    QJsonArray cards() const;
    ApiReply addCard(const RecordedRequest &request);
    ApiReply removeCard(const RecordedRequest &request);
    ApiReply purchases(const RecordedRequest &request) const;

    PaymentRoutes &m_payments;
    PropertyFeeRoutes &m_propertyFees;
    QJsonObject m_cards;  // mobile → card rows
    QJsonObject m_meters; // meter → the shop's address
    int m_nextCardId = 6101;
};

} // namespace server
