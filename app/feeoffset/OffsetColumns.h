// Equal columns across the screen's width: centred labels on a clear background with a 1-point
// "line_shu.png" line between neighbours, as the cost-detail rows and their title bar lay them out.
#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QList>
#include <optional>

namespace OffsetColumns {

// `count` labels in `parent`, `height` high; `size` is their system font size, none for the label's own.
QList<pf::Label *> add(pf::View *parent, int count, qreal height, std::optional<qreal> size);

} // namespace OffsetColumns
