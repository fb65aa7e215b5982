// The red packets each resident received and spent, seeded from "state/redpackets.json" ("residents":
// mobile → {"received", "spent"} in the order shown; "nextId" numbers the packets spent here, which
// head the spent list). The balance
// itself is the fee orders' (FeeOrderRoutes), which records here what each order takes:
//  - GET "/1.0/redPacketReceive" and "/1.0/redPacketExpend" ("page", "pagesize"): the resident's
//    received or spent packets under "receive" or "expend", each carrying the sum of the whole list as
//    "total";
//  - GET "/1.0/redPacketDetail/{id}": the packet's "typeName", "sn" and "sum"; an unknown id answers
//    "result" 1.
// The resident is the one of the last log-in (the property-fee side tells).
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace server {

class PropertyFeeRoutes;

class RedPacketRoutes : public StateRoutes {
public:
    explicit RedPacketRoutes(const PropertyFeeRoutes &residents) : m_residents(residents) {}

    QString name() const override { return QStringLiteral("redpackets"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

    // Records that the order `sn` of `kind` (as the order store names kinds) took `sum` yuan of the
    // current resident's red packets, now by the server's clock.
    void spend(const QString &sn, const QString &kind, const QString &sum);
    // Takes the packets the order `sn` spent off the current resident's spent list, for an order that can
    // no longer be paid; answers whether there were any, so that they come back to the balance once.
    bool giveBack(const QString &sn);

private:
    ApiReply list(const RecordedRequest &request, const QString &side, const QString &key) const;
    ApiReply detail(const RecordedRequest &request) const;

    const PropertyFeeRoutes &m_residents;
    const ApiServer *m_server = nullptr;
    QJsonObject m_lists; // mobile → {"received", "spent"}
    int m_nextId = 1;
};

} // namespace server
