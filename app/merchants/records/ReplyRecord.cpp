#include "app/merchants/records/ReplyRecord.h"

#include "platform/foundation/Describe.h"

namespace replyrecord {

QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return pf::describe(value);
    return {};
}

} // namespace replyrecord
