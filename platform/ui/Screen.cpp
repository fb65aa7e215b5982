/*
 * Keeps the screen height and the system version in one process-wide settings object; the static
 * getters read it and the setters and reset write it.
 */
#include "platform/ui/Screen.h"

namespace pf {

namespace {

struct Settings {
    qreal height = 568;
    QString version = QStringLiteral("7.0");
};

Settings &settings()
{
    static Settings s;
    return s;
}

} // namespace

QRectF Screen::bounds()
{
    return {0, 0, 320, settings().height};
}

QSize Screen::currentModeSize()
{
    // At scale 2, a height of 568 points gives 1136 pixels, the size isTall compares against.
    return {int(320 * scale()), int(settings().height * scale())};
}

void Screen::setHeight(qreal points)
{
    settings().height = points;
}

qreal Screen::statusBarHeight()
{
    // Versions below 7 get a 20-point status bar; from 7 on this returns 0.
    return systemVersionNumber() < 7.0f ? 20 : 0;
}

QString Screen::systemVersion()
{
    return settings().version;
}

float Screen::systemVersionNumber()
{
    // Read like a leading decimal number: "7.0.3" is 7.0, text without digits is 0.
    const QString &v = settings().version;
    int end = 0;
    bool dot = false;
    // Only the first dot is taken, so the scan stops at a second dot.
    while (end < v.size() && (v[end].isDigit() || (v[end] == u'.' && !dot))) {
        dot = dot || v[end] == u'.';
        ++end;
    }
    return v.left(end).toFloat();
}

void Screen::setSystemVersion(const QString &version)
{
    settings().version = version;
}

void Screen::reset()
{
    settings() = Settings();
}

} // namespace pf
