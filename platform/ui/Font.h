// A font by point size; one point is one unit of the view tree.
#pragma once

#include <QFont>
#include <QString>

namespace pf {

class Font {
public:
    Font() = default; // the system font at 17 points

    static Font systemFont(qreal size);
    static Font boldSystemFont(qreal size);
    // A named face; the family falls back to the system face when it is not installed.
    static Font named(const QString &name, qreal size);

    qreal pointSize() const { return m_size; }
    bool isBold() const { return m_bold; }
    const QString &name() const { return m_name; }
    Font withSize(qreal size) const;

    QFont toQFont() const;

    bool operator==(const Font &other) const = default;

private:
    QString m_name;
    qreal m_size = 17;
    bool m_bold = false;
};

} // namespace pf
