// The phone's screen: 320 × 568 points (or 320 × 480) at scale 2, and the system version the app
// branches on. Both are settings so each branch can be tried.
#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

namespace pf {

class Screen {
public:
    static QRectF bounds();
    static qreal scale() { return 2.0; }
    // Pixels: 640 × 1136 for the 4-inch screen.
    static QSize currentModeSize();
    // Whether this is the tall 4-inch screen (568 points rather than 480).
    static bool isTall() { return currentModeSize() == QSize(640, 1136); }
    static void setHeight(qreal points); // 480 or 568

    static QString systemVersion();
    static float systemVersionNumber();
    static void setSystemVersion(const QString &version);

    // Restores 320 × 568 and "7.0".
    static void reset();
};

} // namespace pf
