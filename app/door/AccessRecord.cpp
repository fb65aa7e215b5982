#include "app/door/AccessRecord.h"

#include "app/common/ISNull.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Describe.h"

namespace AccessRecord {

QString text(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return QString(QLatin1String(""));
    return pf::describe(value);
}

QString trimmed(const QJsonObject &record, const char *key)
{
    return text(record, key).trimmed();
}

bool answered(const QJsonObject &reply)
{
    hud::hideLoading();
    if (ISNull::isNilOfSender(reply)) {
        hud::showNetworkError();
        return false;
    }
    return true;
}

} // namespace AccessRecord
