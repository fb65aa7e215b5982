// A view that keeps the touches that reach it from its superviews, so a touch inside a box never
// reaches the dimmed layer around it (which closes the box on a touch). Gesture recognisers and
// controls inside it work as usual.
#pragma once

#include "platform/ui/View.h"

class TouchSinkView : public pf::View {
    Q_OBJECT
public:
    using pf::View::View;

    void touchesBegan(const QPointF &) override {}
    void touchesMoved(const QPointF &) override {}
    void touchesEnded(const QPointF &) override {}
    void touchesCancelled() override {}
};
