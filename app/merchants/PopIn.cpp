#include "app/merchants/PopIn.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace popin {

namespace {

constexpr qreal kPopInScales[] = {1.1, 0.9, 1.0};

void step(QPointer<pf::View> view, int index)
{
    if (!view || index >= 3)
        return;
    pf::Animation::animate(
        kStep,
        [view, index] {
            view->setViewTransform(pf::ViewTransform::scaled(kPopInScales[index]));
            if (index == 0)
                view->setHidden(false);
        },
        [view, index](bool) { step(view, index + 1); });
}

} // namespace

void run(pf::View *view)
{
    if (!view)
        return;
    view->setViewTransform(pf::ViewTransform::scaled(0.001));
    step(view, 0);
}

} // namespace popin
