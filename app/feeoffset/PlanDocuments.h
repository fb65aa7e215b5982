// The plan documents on the operator's host for them: the rule pages and the agreement of a plan. The host
// is the setting HALVIO_PLAN_DOCUMENT_BASE_URL, written with its scheme (https in a release); without it,
// the API server's origin.
#pragma once

#include <QString>

namespace PlanDocuments {

inline const QString kBaseUrlKey = QStringLiteral("HALVIO_PLAN_DOCUMENT_BASE_URL");

QString baseUrl();
// "/rule.html" only for the model text "ParkingAddressModel"; every plan kind gets "/rulephone.html".
QString rulePage(const QString &model);
// "/xieyiphone<rateID>.html", the id percent-encoded.
QString agreementPage(const QString &rateID);

} // namespace PlanDocuments
