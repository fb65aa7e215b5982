// What the app may ask about the device: the screen, the system version, what the hardware can do, and
// opening URLs. Every answer is settable, so both sides of each version or capability branch can be run.
#pragma once

#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>

namespace pf {

enum class Capability {
    Microphone,
    PhotoLibrary,
    SavedPhotosAlbum,
    Camera,
    VideoCamera,
    FrontCamera,
    Flash,
    Torch,
    Mail,
    Sms,
    Telephone,
    Multitasking,
    Compass,
    Gyroscope,
};

class DeviceInfo {
public:
    DeviceInfo();

    // Main screen bounds in points, its scale, and the pixel size of its current mode.
    QSizeF screenBounds() const { return m_bounds; }
    double scale() const { return m_scale; }
    QSize currentModeSize() const;
    bool isRetina() const { return m_scale >= 2.0; }
    void setScreen(QSizeF boundsInPoints, double scale);

    // The version text ("7.0") and its leading number, read as the platform reads a version for a
    // comparison: "8.1.2" gives 8.1, text without a number gives 0.
    QString systemVersion() const { return m_systemVersion; }
    double systemVersionNumber() const;
    void setSystemVersion(const QString &version) { m_systemVersion = version; }

    bool has(Capability capability) const { return !m_missing.contains(capability); }
    void setCapability(Capability capability, bool available);

    // Opening a URL never dials or launches anything: the URL is recorded and handed to the handler
    // (the app shows it as a notice). "tel:" URLs need the telephone capability, "mailto:" mail and
    // "sms:" SMS; anything else with a scheme opens.
    bool canOpenUrl(const QUrl &url) const;
    bool openUrl(const QUrl &url);
    QList<QUrl> openedUrls() const { return m_opened; }
    void setUrlHandler(std::function<void(const QUrl &)> handler) { m_urlHandler = std::move(handler); }

private:
    QSizeF m_bounds{320, 568};
    double m_scale = 2.0;
    QString m_systemVersion = QStringLiteral("7.0");
    QSet<Capability> m_missing;
    QList<QUrl> m_opened;
    std::function<void(const QUrl &)> m_urlHandler;
};

// The leading decimal number of a text ("7.0.3" → 7.0, " 6" → 6, "abc" → 0).
double leadingNumber(const QString &text);

} // namespace pf
