/*
 * Lays out a row of bar items. Each titled item gets a Button, a fixed space takes its set width
 * and flexible spaces share the remaining width equally. setItems deletes the previous buttons,
 * rebuilds m_buttons in step with m_items, tints the buttons and queues a layout. layoutSubviews
 * works in two passes: it first sums the fixed widths and then places items from left to right.
 * draw paints the fill and the top hairline for the bar style.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/Button.h"

#include <QPainter>

namespace pf {

Toolbar::Toolbar(const QRectF &frame) : View(frame) {}

void Toolbar::setBarStyle(BarStyle style)
{
    m_style = style;
    update();
}

void Toolbar::setTintColor(const Color &color)
{
    m_tint = color;
    applyTint();
}

void Toolbar::applyTint()
{
    for (Button *button : m_buttons) {
        // Entries for spaces are null and are skipped.
        if (!button)
            continue;
        button->setTitleColor(m_tint);
        // A pressed title shows the tint at 30% alpha.
        button->setTitleColor(m_tint.withAlpha(0.3f), Control::Highlighted);
    }
}

void Toolbar::setItems(std::vector<BarButtonItem> items)
{
    for (Button *button : m_buttons)
        delete button;
    m_buttons.clear();
    m_items = std::move(items);
    for (const BarButtonItem &item : m_items) {
        if (item.kind() != BarButtonItem::Kind::Titled) {
            // A null entry keeps m_buttons index-aligned with m_items, which buttonForItem and
            // layoutSubviews rely on.
            m_buttons.push_back(nullptr);
            continue;
        }
        auto *button = new Button;
        button->setTitle(item.title());
        button->setFont(item.style() == BarButtonItem::Style::Done ? Font::boldSystemFont(17)
                                                                   : Font::systemFont(17));
        button->setAdjustsImageWhenHighlighted(false);
        if (item.action()) {
            const auto action = item.action();
            // The lambda holds its own copy of the action, so the button does not depend on the
            // item that supplied it.
            button->addTarget(Control::TouchUpInside, [action](Control *) { action(); });
        }
        addSubview(button);
        m_buttons.push_back(button);
    }
    applyTint();
    setNeedsLayout();
}

Button *Toolbar::buttonForItem(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index] : nullptr;
}

void Toolbar::layoutSubviews()
{
    const qreal height = bounds().height();
    qreal fixed = 0;
    int flexible = 0;
    int placed = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        switch (m_items[i].kind()) {
        case BarButtonItem::Kind::Titled:
            fixed += m_buttons[i]->sizeThatFits(QSizeF()).width();
            ++placed;
            break;
        case BarButtonItem::Kind::FixedSpace:
            fixed += m_items[i].width();
            ++placed;
            break;
        case BarButtonItem::Kind::FlexibleSpace:
            ++flexible;
            break;
        }
    }
    // Gaps fall only between placed items; flexible spaces neither take one nor count. Three
    // placed items give 2 × 10 = 20.
    const qreal gaps = placed > 1 ? (placed - 1) * kGap : 0;
    // Clamped at 0, so items wider than the bar run past the right edge and flexible spaces
    // collapse.
    const qreal free = std::max<qreal>(0, bounds().width() - 2 * kMargin - fixed - gaps);
    // Example: a bar 320 wide with fixed widths of 150 and two gaps leaves 320 − 24 − 150 − 20 =
    // 126, which gives 63 to each of two flexible spaces.
    const qreal share = flexible ? free / flexible : 0;
    qreal x = kMargin;
    bool first = true;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const BarButtonItem &item = m_items[i];
        if (item.kind() == BarButtonItem::Kind::FlexibleSpace) {
            // A flexible space adds only its share and leaves `first` unchanged, so the next
            // placed item still skips its gap if nothing came before.
            x += share;
            continue;
        }
        if (!first)
            x += kGap;
        first = false;
        if (item.kind() == BarButtonItem::Kind::FixedSpace) {
            x += item.width();
            continue;
        }
        const qreal width = m_buttons[i]->sizeThatFits(QSizeF()).width();
        // Each button fills the bar's height at its fitting width.
        m_buttons[i]->setFrame(QRectF(x, 0, width, height));
        x += width;
    }
}

void Toolbar::draw(QPainter &painter, const QRectF &rect)
{
    QColor fill;
    QColor hairline;
    switch (m_style) {
    case BarStyle::Default:
        fill = QColor(248, 248, 248, 235);
        hairline = QColor(0, 0, 0, 77);
        break;
    case BarStyle::Black:
        fill = QColor(20, 20, 20);
        hairline = QColor(0, 0, 0);
        break;
    case BarStyle::BlackTranslucent:
        fill = QColor(0, 0, 0, 150);
        hairline = QColor(0, 0, 0, 120);
        break;
    }
    // View::paint has already drawn the background colour, so the translucent styles let it show
    // through.
    painter.fillRect(rect, fill);
    // View::paint passes the whole bounds as the rectangle, so this is a half-point line along the
    // bar's top edge.
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 0.5), hairline);
}

} // namespace pf
