/*
 * Formats token bytes for display, and implements a push service that answers registrations at
 * once from settable state and emits the payloads handed to it.
 */
#include "platform/device/PushService.h"

#include <QRegularExpression>

namespace pf {

QString PushService::describeToken(const QByteArray &token)
{
    QString text = QStringLiteral("<");
    // Each group of four bytes becomes eight hex digits. For example, the bytes 01 02 03 04 05 06
    // give "<01020304 0506>".
    for (qsizetype i = 0; i < token.size(); i += 4) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(token.mid(i, 4).toHex());
    }
    return text + QLatin1Char('>');
}

// Starts with a fixed 32-byte token until setDeviceToken replaces it.
StandInPushService::StandInPushService(QObject *parent)
    : PushService(parent),
      m_token(QByteArray::fromHex("6a1f0c3e5b9d2a47c8e1f05d3b6a9c2e7f41d8b05c3e9a26d1f7b4c08e5a3d92"))
{}

void StandInPushService::registerForRemoteNotifications(int types)
{
    // Each call's mask is recorded before the answer, whether registration succeeds or fails.
    m_registrations << types;
    if (!m_error.isEmpty())
        emit didFailToRegister(m_error);
    else
        emit didRegister(m_token);
}

bool StandInPushService::setDeviceToken(const QString &hex)
{
    QString digits = hex;
    // Blanks and angle brackets are dropped first, so a describeToken string such as "<01020304
    // 0506>" is accepted back.
    digits.remove(QRegularExpression(QStringLiteral("[<> ]")));
    // At least one whole byte is required, so an empty string and an odd digit count such as "abc"
    // are refused.
    static const QRegularExpression hexDigits(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hexDigits.match(digits).hasMatch())
        return false;
    m_token = QByteArray::fromHex(digits.toLatin1());
    return true;
}

void StandInPushService::deliver(const QJsonObject &payload)
{
    emit didReceive(payload);
}

} // namespace pf
