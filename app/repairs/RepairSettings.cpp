/*
 * Builds the praise page address from the configured host, or from the API base URL when no host
 * is set.
 */
#include "app/repairs/RepairSettings.h"

#include "app/common/AppEnvironment.h"
#include "app/net/ApiSupport.h"

namespace RepairSettings {

QString praisePage(const QString &userId)
{
    // The trailing slash is removed so that the host and the path join with a single slash.
    const QString host = AppEnvironment::withoutTrailingSlash(
        AppEnvironment::serviceAddress(kPraiseHostKey, AppEnvironment::current().apiBaseUrl()));
    return host + QStringLiteral("/suggestion/praise?cust_id=") + api::pathValue(userId);
}

} // namespace RepairSettings
