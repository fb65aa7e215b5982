/*
 * Converts address-book numbers to the field's form, builds the invitation path and reads the
 * reply.
 */
#include "app/community/InviteNumber.h"

#include "app/net/ApiSupport.h"
#include "platform/foundation/NumberPrefix.h"

namespace invitenumber {

std::optional<QString> fromAddressBook(const QString &number)
{
    QString text = number;
    if (text.size() == 17)
        text = text.right(13);
    if (text.size() == 13)
        return text.left(3) + text.mid(4, 4) + text.mid(9);
    if (text.size() == kLength)
        return text;
    return std::nullopt;
}

QString invitePath(const QString &number)
{
    return QStringLiteral("/1.0/invite?mobile=") + api::pathValue(number);
}

bool isSent(const QJsonObject &reply)
{
    return reply.contains(QLatin1String("ok")) && pf::intValue(reply.value(QLatin1String("ok"))) == 1;
}

} // namespace invitenumber
