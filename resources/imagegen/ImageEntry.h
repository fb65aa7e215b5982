// One entry of the image list: how a named placeholder image looks, in points.
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <optional>

struct ImageEntry {
    // Viewfinder: the colour at 60 % over the whole image except a clear square window, 240 points wide,
    // centred across and starting at a fifth of the height, with corner marks (the scanner's backdrop).
    enum class Shape { Rounded, Rect, Circle, Sheet, None, Viewfinder };

    QString name;
    QSize size;
    Shape shape = Shape::Rounded;
    QColor color;
    // A drawn symbol ("cross", "chevron", …) or, when empty, `text` in the middle.
    QString glyph;
    QString text;

    // The entry `name` → `entry` of the list; none, with `error` set, when it cannot be drawn.
    static std::optional<ImageEntry> fromJson(const QString &name, const QJsonObject &entry, QString *error);
    static bool isKnownGlyph(const QString &glyph);
};
