/*
 * Holds settable answers about the device. The pixel mode comes from the screen size in points
 * times its scale, and the version number is read from the version text by leadingNumber.
 * Capabilities are kept as a set of missing ones. openUrl asks canOpenUrl first, then records the
 * URL and passes it to the handler.
 */
#include "platform/device/DeviceInfo.h"

#include <QRegularExpression>

namespace pf {

DeviceInfo::DeviceInfo() = default;

QSize DeviceInfo::currentModeSize() const
{
    // Each side is rounded on its own: the default 320 × 568 points at scale 2 give 640 × 1136
    // pixels, and at scale 3 they give 960 × 1704.
    return QSize(qRound(m_bounds.width() * m_scale), qRound(m_bounds.height() * m_scale));
}

void DeviceInfo::setScreen(QSizeF boundsInPoints, double scale)
{
    m_bounds = boundsInPoints;
    m_scale = scale;
}

double DeviceInfo::systemVersionNumber() const
{
    return leadingNumber(m_systemVersion);
}

void DeviceInfo::setCapability(Capability capability, bool available)
{
    // Only missing capabilities are stored, so every capability counts as present until it is set
    // unavailable, and repeating a call changes nothing.
    if (available)
        m_missing.remove(capability);
    else
        m_missing.insert(capability);
}

bool DeviceInfo::canOpenUrl(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    // A URL without a scheme, such as a bare path, is refused.
    if (scheme.isEmpty())
        return false;
    if (scheme == QLatin1String("tel") || scheme == QLatin1String("telprompt"))
        return has(Capability::Telephone);
    if (scheme == QLatin1String("mailto"))
        return has(Capability::Mail);
    if (scheme == QLatin1String("sms"))
        return has(Capability::Sms);
    return true;
}

bool DeviceInfo::openUrl(const QUrl &url)
{
    if (!canOpenUrl(url))
        return false;
    // The URL is recorded even when no handler is set.
    m_opened.append(url);
    if (m_urlHandler)
        m_urlHandler(url);
    return true;
}

double leadingNumber(const QString &text)
{
    // Optional spaces and sign, then digits with an optional fraction, or a fraction alone:
    // "8.1.2" captures "8.1", ".5" gives 0.5 and "-3x" gives -3.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace pf
