/*
 * Registers one route that answers the personal-centre totals from the coupon, fee-order and
 * repair routes it holds references to, so those objects must outlive it.
 */
#include "server/PersonalRoutes.h"

#include "server/ApiServer.h"
#include "server/CouponRoutes.h"
#include "server/FeeOrderRoutes.h"
#include "server/RepairRoutes.h"

namespace server {

void PersonalRoutes::install(ApiServer &server, const QJsonObject &)
{
    server.on("GET", "/1.0/personalGetTotals", [this](const RecordedRequest &) {
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0},
                        {QStringLiteral("coupon"), QString::number(m_coupons.count())},
                        {QStringLiteral("balance"), m_fees.redPacketBalance()},
                        {QStringLiteral("complain"), QString::number(m_repairs.complaintCount())}});
    });
}

} // namespace server
