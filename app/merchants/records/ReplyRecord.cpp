#include "app/merchants/records/ReplyRecord.h"

#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"

namespace replyrecord {

QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return pf::describe(value);
    return {};
}

float floatValue(const QJsonValue &value)
{
    return value.isDouble() ? float(value.toDouble()) : pf::floatValue(text(value));
}

} // namespace replyrecord
