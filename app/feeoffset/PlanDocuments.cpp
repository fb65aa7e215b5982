/*
 * Builds the plan document links on one base address: the configured setting, or else the current
 * environment's API base URL. Any trailing slash is removed so that the paths below can start with
 * "/". The model comparison is exact and case-sensitive.
 */
#include "app/feeoffset/PlanDocuments.h"

#include "app/common/AppEnvironment.h"
#include "app/net/ApiSupport.h"

namespace PlanDocuments {

QString baseUrl()
{
    return AppEnvironment::withoutTrailingSlash(
        AppEnvironment::serviceAddress(kBaseUrlKey, AppEnvironment::current().apiBaseUrl()));
}

QString rulePage(const QString &model)
{
    return baseUrl() + (model == QLatin1String("ParkingAddressModel") ? QStringLiteral("/rule.html")
                                                                      : QStringLiteral("/rulephone.html"));
}

QString agreementPage(const QString &rateID)
{
    return baseUrl() + QStringLiteral("/xieyiphone%1.html").arg(api::pathValue(rateID));
}

} // namespace PlanDocuments
