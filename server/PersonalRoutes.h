// The personal centre's counts, read from the same state as the lists they open:
//  - GET "/1.0/personalGetTotals": {"coupon": the resident's coupons, "balance": their red-packet
//    balance, "complain": their complaints}, each as text.
#pragma once

#include "server/StateRoutes.h"

namespace server {

class CouponRoutes;
class FeeOrderRoutes;
class RepairRoutes;

class PersonalRoutes : public StateRoutes {
public:
    PersonalRoutes(const CouponRoutes &coupons, const FeeOrderRoutes &fees, const RepairRoutes &repairs)
        : m_coupons(coupons), m_fees(fees), m_repairs(repairs)
    {}

    QString name() const override { return QStringLiteral("personal"); }
    void install(ApiServer &server, const QJsonObject &seed) override;

private:
    const CouponRoutes &m_coupons;
    const FeeOrderRoutes &m_fees;
    const RepairRoutes &m_repairs;
};

} // namespace server
