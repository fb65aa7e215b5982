/*
 * Judges once, at construction, whether an order looks paid; the mark and the colour both follow
 * that one flag.
 */
#include "app/common/PaidLook.h"

PaidLook::PaidLook(const QString &status, const QString &statusName)
{
    const QString code = status.trimmed();
    const QString name = statusName.trimmed();
    // A non-blank code wins over the name: code "0" with the name "已付款" is unpaid. Only a blank
    // code falls back to the name.
    if (!code.isEmpty())
        m_paid = code == QLatin1String("1") || code == QLatin1String("99");
    else
        m_paid = name == QStringLiteral("已付款") || name == QStringLiteral("交易成功") ||
                 name == QStringLiteral("已完成");
}

QString PaidLook::listImage() const
{
    return m_paid ? QStringLiteral("ico_pay_paid") : QStringLiteral("ico_pay_unpaid");
}

pf::Color PaidLook::statusColor() const
{
    return m_paid ? pf::Color::greenColor() : pf::Color::redColor();
}
