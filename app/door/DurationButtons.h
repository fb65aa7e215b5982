// The five round duration buttons of the grant box and the answer screen, titled from the duration
// table, 55 points apart from x 26; the first is selected.
#pragma once

#include <QList>
#include <QPointer>
#include <functional>

namespace pf {
class Button;
class View;
} // namespace pf

namespace DurationButtons {

// Adds them to `parent` at `y`, tagged `firstTag` + index; `tapped` gets the index of a tapped one.
QList<QPointer<pf::Button>> add(pf::View *parent, qreal y, int firstTag,
                                std::function<void(int index)> tapped);
// Selects the button tagged `tag` alone.
void select(const QList<QPointer<pf::Button>> &buttons, int tag);

} // namespace DurationButtons
