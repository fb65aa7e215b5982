// What a person sees of a screen while the keyboard is up: where views stand in the window, and whether
// the title bar still takes a tap at its back arrow.
#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QList>
#include <QRectF>
#include <algorithm>
#include <utility>

namespace keyboardlook {

inline QRectF inWindow(const pf::View *view)
{
    return view->convertRectTo(view->bounds(), view->window());
}

// Where each shown subview of `parent` stands in the window, top to bottom (a scroll view's indicators,
// which come and go as it moves, left out).
inline QList<QRectF> subviewFrames(const pf::View *parent)
{
    QList<QRectF> frames;
    for (const pf::View *view : parent->subviews()) {
        if (!view->isHidden() && view->alpha() > 0)
            frames << inWindow(view);
    }
    std::sort(frames.begin(), frames.end(), [](const QRectF &a, const QRectF &b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    return frames;
}

// Whether a tap where the back arrow sits, at the left end of `titleBar`, reaches the title bar.
inline bool takesBackTap(pf::View *titleBar)
{
    const QRectF frame = inWindow(titleBar);
    pf::View *hit = titleBar->window()->hitTest(QPointF(frame.left() + 20, frame.center().y()));
    return hit && (hit == titleBar || hit->isDescendantOf(titleBar));
}

} // namespace keyboardlook
