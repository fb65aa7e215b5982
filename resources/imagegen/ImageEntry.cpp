/*
 * Turns one JSON entry of an image list into an ImageEntry: the size is checked, shape and color
 * names are mapped to values, the glyph is checked against a fixed set and the text is chosen. The
 * first bad field stops it with the entry's name in the error. A missing shape or color falls back
 * to rounded and purple.
 */
#include "resources/imagegen/ImageEntry.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

const QColor brandPurple(84, 27, 134);

std::optional<QColor> namedColor(const QString &name)
{
    // A missing or non-string "color" reads as an empty string here, so it gets the brand purple.
    if (name.isEmpty() || name == u"purple")
        return brandPurple;
    if (name == u"dark-purple")
        return brandPurple.darker(140);
    if (name == u"grey")
        return QColor(153, 153, 153);
    if (name == u"dark-grey")
        return QColor(102, 102, 102);
    if (name == u"light")
        return QColor(242, 242, 242);
    if (name == u"white")
        return QColor(Qt::white);
    // \A and \z anchor the whole name, so only "#" and exactly six hex digits pass; "#fff" or
    // eight digits do not.
    static const QRegularExpression hex(QStringLiteral("\\A#[0-9A-Fa-f]{6}\\z"));
    if (hex.match(name).hasMatch())
        return QColor(name);
    return std::nullopt;
}

std::optional<ImageEntry::Shape> namedShape(const QString &name)
{
    if (name.isEmpty() || name == u"rounded")
        return ImageEntry::Shape::Rounded;
    if (name == u"rect")
        return ImageEntry::Shape::Rect;
    if (name == u"circle")
        return ImageEntry::Shape::Circle;
    if (name == u"sheet")
        return ImageEntry::Shape::Sheet;
    if (name == u"none")
        return ImageEntry::Shape::None;
    if (name == u"viewfinder")
        return ImageEntry::Shape::Viewfinder;
    return std::nullopt;
}

// Up to two letters from the name, so a placeholder says which image it stands for.
QString initialsOf(const QString &name)
{
    QString initials;
    bool wordStart = true;
    // Only the part before the first '.' counts. A letter counts at a word start or when upper
    // case: "user-photo.png" gives "UP", "appIcon" gives "AI".
    for (const QChar c : name.section(u'.', 0, 0)) {
        if (c.isLetter() && (wordStart || c.isUpper()))
            initials += c.toUpper();
        wordStart = !c.isLetter();
        if (initials.size() == 2)
            break;
    }
    return initials;
}

} // namespace

bool ImageEntry::isKnownGlyph(const QString &glyph)
{
    static const QStringList glyphs = {QStringLiteral("cross"),        QStringLiteral("chevron"),
                                       QStringLiteral("chevron-left"), QStringLiteral("chevron-up"),
                                       QStringLiteral("chevron-down"), QStringLiteral("check"),
                                       QStringLiteral("plus")};
    return glyphs.contains(glyph);
}

std::optional<ImageEntry> ImageEntry::fromJson(const QString &name, const QJsonObject &entry, QString *error)
{
    auto fail = [&](const QString &why) {
        *error = name + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    ImageEntry spec;
    spec.name = name;
    const QJsonArray size = entry.value(QStringLiteral("size")).toArray();
    // A size that is not a two-element array, or holds non-numbers, becomes 0 and is refused by
    // the check below.
    const int width = size.size() == 2 ? size.at(0).toInt() : 0;
    const int height = size.size() == 2 ? size.at(1).toInt() : 0;
    if (width <= 0 || height <= 0 || width > 2048 || height > 2048)
        return fail(QStringLiteral("\"size\" must be [width, height] in points, each 1 to 2048"));
    spec.size = QSize(width, height);

    const auto shape = namedShape(entry.value(QStringLiteral("shape")).toString());
    if (!shape)
        return fail(QStringLiteral("unknown \"shape\""));
    spec.shape = *shape;
    const auto color = namedColor(entry.value(QStringLiteral("color")).toString());
    if (!color)
        return fail(QStringLiteral("unknown \"color\""));
    spec.color = *color;

    spec.glyph = entry.value(QStringLiteral("glyph")).toString();
    if (!spec.glyph.isEmpty() && !isKnownGlyph(spec.glyph))
        return fail(QStringLiteral("unknown \"glyph\""));
    // A "text" key that is present, even when empty, is taken as written; initials are used only
    // when the key is absent.
    spec.text = entry.contains(QStringLiteral("text")) ? entry.value(QStringLiteral("text")).toString()
                                                       : initialsOf(name);
    // A glyph or a sheet shape always leaves the text empty, whatever was given.
    if (!spec.glyph.isEmpty() || spec.shape == Shape::Sheet)
        spec.text.clear();
    return spec;
}
