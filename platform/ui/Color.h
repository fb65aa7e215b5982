// A colour as the views use it: RGBA floats, a grey of one white component, or a tiled pattern image.
#pragma once

#include "platform/ui/Image.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace pf {

class Color {
public:
    Color() = default; // clear

    static Color rgba(float red, float green, float blue, float alpha = 1.0f);
    static Color rgb255(int red, int green, int blue, float alpha = 1.0f);
    static Color white(float white, float alpha = 1.0f);
    // "#RRGGBB", "RRGGBB" or "#RRGGBBAA"; anything else gives clear.
    static Color hex(const QString &text);
    // The tile keeps its device pixel ratio.
    static Color pattern(const QImage &tile);
    // A named picture's tile is decoded when the pattern is first drawn, not when it is made.
    static Color pattern(const Image &tile);

    static Color clear() { return {}; }
    static Color black() { return white(0); }
    static Color whiteColor() { return white(1); }
    static Color lightGray() { return white(2.0f / 3.0f); }
    static Color gray() { return white(0.5f); }
    static Color darkGray() { return white(1.0f / 3.0f); }
    static Color redColor() { return rgba(1, 0, 0); }
    static Color greenColor() { return rgba(0, 1, 0); }
    static Color blueColor() { return rgba(0, 0, 1); }
    static Color orangeColor() { return rgba(1, 0.5f, 0); }

    float red() const { return m_r; }
    float green() const { return m_g; }
    float blue() const { return m_b; }
    float alpha() const { return m_a; }
    // Made from one white component (two components with alpha) rather than red, green and blue.
    bool isGray() const { return m_gray; }
    bool isPattern() const { return !m_tile.isNull(); }
    const QImage &patternImage() const { return m_tile.qimage(); }
    bool isClear() const { return !isPattern() && m_a <= 0.0f; }

    Color withAlpha(float alpha) const;
    QColor toQColor() const;

    bool operator==(const Color &other) const;

private:
    float m_r = 0, m_g = 0, m_b = 0, m_a = 0;
    bool m_gray = false;
    Image m_tile; // a named picture's pixels are decoded when first asked for
};

} // namespace pf
