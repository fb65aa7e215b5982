/*
 * Builds a 32-digit hex token from two 64-bit system random values, each zero-padded to sixteen
 * digits.
 */
#include "server/PageToken.h"

#include <QRandomGenerator>

namespace server {

QString pageToken()
{
    quint64 bits[2];
    QRandomGenerator::system()->fillRange(bits);
    return QStringLiteral("%1%2")
        .arg(bits[0], 16, 16, QLatin1Char('0'))
        .arg(bits[1], 16, 16, QLatin1Char('0'));
}

} // namespace server
