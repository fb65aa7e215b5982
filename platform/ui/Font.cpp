#include "platform/ui/Font.h"

#include <QGuiApplication>

namespace pf {

Font Font::systemFont(qreal size)
{
    Font f;
    f.m_name.clear();
    f.m_size = size;
    f.m_bold = false;
    return f;
}

Font Font::boldSystemFont(qreal size)
{
    Font f = systemFont(size);
    f.m_bold = true;
    return f;
}

Font Font::named(const QString &name, qreal size)
{
    Font f = systemFont(size);
    f.m_name = name;
    f.m_bold = name.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
    return f;
}

Font Font::withSize(qreal size) const
{
    Font f = *this;
    f.m_size = size;
    return f;
}

QFont Font::toQFont() const
{
    QFont font = QGuiApplication::font();
    // Named faces of the phone are not installed here; their size and weight are what layouts depend on.
    font.setPixelSize(qMax(1, qRound(m_size)));
    font.setBold(m_bold);
    font.setItalic(m_name.contains(QLatin1String("Oblique"), Qt::CaseInsensitive) ||
                   m_name.contains(QLatin1String("Italic"), Qt::CaseInsensitive));
    return font;
}

} // namespace pf
