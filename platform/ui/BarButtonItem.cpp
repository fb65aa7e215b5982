/*
 * Factory functions for the three kinds of bar item: a titled button keeps its title, style and
 * action, while a space sets only its kind, and a fixed space also its width.
 */
#include "platform/ui/BarButtonItem.h"

namespace pf {

BarButtonItem BarButtonItem::titled(const QString &title, Style style, std::function<void()> action)
{
    BarButtonItem item;
    item.m_title = title;
    item.m_style = style;
    item.m_action = std::move(action);
    return item;
}

BarButtonItem BarButtonItem::flexibleSpace()
{
    BarButtonItem item;
    item.m_kind = Kind::FlexibleSpace;
    return item;
}

BarButtonItem BarButtonItem::fixedSpace(qreal width)
{
    BarButtonItem item;
    item.m_kind = Kind::FixedSpace;
    item.m_width = width;
    return item;
}

} // namespace pf
