// One item of a toolbar: a titled button in the plain or the done style (the done style is bold), or a
// space, fixed or sharing what the buttons leave free with the other flexible spaces.
#pragma once

#include <QString>
#include <functional>

namespace pf {

class BarButtonItem {
public:
    enum class Style { Plain, Bordered, Done };
    enum class Kind { Titled, FlexibleSpace, FixedSpace };

    static BarButtonItem titled(const QString &title, Style style, std::function<void()> action);
    static BarButtonItem flexibleSpace();
    static BarButtonItem fixedSpace(qreal width);

    Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    Style style() const { return m_style; }
    // A fixed space's width.
    qreal width() const { return m_width; }
    const std::function<void()> &action() const { return m_action; }

private:
    BarButtonItem() = default;

    Kind m_kind = Kind::Titled;
    QString m_title;
    Style m_style = Style::Plain;
    qreal m_width = 0;
    std::function<void()> m_action;
};

} // namespace pf
