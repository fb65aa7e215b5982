/*
 * Runs the pop-in that the member-card popups share, and gives the frame that covers an owner's
 * screen. `run` shrinks the view to scale 0.001. `step` then chains one animation per entry of the
 * scale table, and starts each one from the completion of the one before.
 */
#include "app/merchants/PopIn.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace popin {

namespace {

constexpr qreal kPopInScales[] = {1.1, 0.9, 1.0};

void step(QPointer<pf::View> view, int index)
{
    // Ends the chain after the third scale, or when the view was destroyed mid-animation and the
    // guarded pointer went null.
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

QRectF coverFrame(pf::ViewController *owner)
{
    QRectF own(QPointF(), owner->view()->frame().size());
    if (pf::Screen::isTall())
        own.setHeight(own.height() + 88);
    return own;
}

} // namespace popin
