/*
 * Builds colours from components, hex text or a tile image. Every component is clamped into 0..1
 * on the way in, so the stored values always lie in that range.
 */
#include "platform/ui/Color.h"

#include <algorithm>

namespace pf {

namespace {
float unit(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

Color Color::rgba(float red, float green, float blue, float alpha)
{
    Color c;
    c.m_r = unit(red);
    c.m_g = unit(green);
    c.m_b = unit(blue);
    c.m_a = unit(alpha);
    return c;
}

Color Color::rgb255(int red, int green, int blue, float alpha)
{
    // Channels are divided by 255, so 255 maps to 1, and values outside 0..255 are clamped by
    // rgba.
    return rgba(red / 255.0f, green / 255.0f, blue / 255.0f, alpha);
}

Color Color::white(float white, float alpha)
{
    Color c = rgba(white, white, white, alpha);
    // Only the grey flag differs from rgba; the three components are stored equal.
    c.m_gray = true;
    return c;
}

Color Color::hex(const QString &text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    // "RRGGBBAA" without the hash is accepted too. Any other length, or a non-hex character at
    // 534, gives the clear colour.
    if (digits.size() != 6 && digits.size() != 8)
        return {};
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return {};
    if (digits.size() == 6)
        return rgb255((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
    // With eight digits the last pair is alpha: "#FF000080" gives red with alpha 128/255.
    return rgb255((value >> 24) & 0xff, (value >> 16) & 0xff, (value >> 8) & 0xff, (value & 0xff) / 255.0f);
}

Color Color::pattern(const QImage &tile)
{
    return pattern(Image(tile, tile.devicePixelRatio()));
}

Color Color::pattern(const Image &tile)
{
    // Opaque white components, with the tile carrying the appearance.
    Color c = rgba(1, 1, 1, 1);
    c.m_tile = tile;
    return c;
}

Color Color::withAlpha(float alpha) const
{
    Color c = *this;
    c.m_a = unit(alpha);
    return c;
}

QColor Color::toQColor() const
{
    return QColor::fromRgbF(m_r, m_g, m_b, m_a);
}

bool Color::operator==(const Color &other) const
{
    // Floats are compared exactly, and the grey flag counts, so white(1) and rgba(1, 1, 1) are
    // unequal even though they draw the same.
    return m_r == other.m_r && m_g == other.m_g && m_b == other.m_b && m_a == other.m_a &&
           m_gray == other.m_gray && m_tile == other.m_tile;
}

} // namespace pf
