/*
 * Turns reply fields into shown text and into single-precision numbers.
 */
#include "app/merchants/records/ReplyRecord.h"

#include "app/common/ReplyText.h"
#include "platform/foundation/NumberPrefix.h"

namespace replyrecord {

QString text(const QJsonValue &value)
{
    return ReplyText::of(value, ReplyText::Missing::Null, ReplyText::Containers::Missing);
}

float floatValue(const QJsonValue &value)
{
    // A JSON number skips the text step. Text, null or absent values are parsed from their shown
    // text.
    return value.isDouble() ? float(value.toDouble()) : pf::floatValue(text(value));
}

} // namespace replyrecord
