#include "app/door/AccessRecord.h"

#include "app/common/ISNull.h"
#include "app/common/ReplyText.h"
#include "app/shell/Hud.h"

namespace AccessRecord {

QString text(const QJsonObject &record, const char *key)
{
    // The lists send a missing value back as the empty text.
    return ReplyText::of(record, key, ReplyText::Missing::Empty);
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
