/*
 * Static helpers that shift or grow a view's frame by fixed amounts, attach a tap action, or set
 * its corner, border and shadow. Each helper does nothing when given a null view.
 */
#include "app/views/UIViewIPhone5View.h"

#include "platform/ui/Screen.h"

void UIViewIPhone5View::fixYForIPhone5(pf::View *view, bool addToY, bool addToHeight)
{
    if (!view)
        return;
    QRectF frame = view->frame();
    // Both changes can apply in one call: a frame at y 20 with height 400 becomes y 108, height
    // 488 when both flags are set.
    if (addToY)
        frame.moveTop(frame.y() + kTallScreenExtra);
    if (addToHeight)
        frame.setHeight(frame.height() + kTallScreenExtra);
    view->setFrame(frame);
}

void UIViewIPhone5View::fixIOS7(pf::View *view)
{
    // The version is compared as a float, so 7.0 and any later version move the view down by the
    // status bar height.
    if (!view || pf::Screen::systemVersionNumber() < 7.0f)
        return;
    QRectF frame = view->frame();
    frame.moveTop(frame.y() + kStatusBarHeight);
    view->setFrame(frame);
}

void UIViewIPhone5View::addTapAction(pf::View *view, std::function<void()> action)
{
    if (view)
        view->addTapAction(std::move(action));
}

void UIViewIPhone5View::exaggerationBorderWidth(pf::View *view, float width, float radius,
                                                const pf::Color &color)
{
    if (!view)
        return;
    view->setClipsToBounds(true);
    view->setCornerRadius(radius);
    view->setBorderWidth(width);
    view->setBorderColor(color);
}

void UIViewIPhone5View::exaggerationShadowOffset(pf::View *view, QSizeF offset, float radius,
                                                 const pf::Color &color)
{
    if (!view)
        return;
    pf::View::Shadow shadow;
    shadow.offset = QPointF(offset.width(), offset.height());
    shadow.opacity = 0;
    shadow.radius = radius;
    shadow.color = color;
    view->setShadow(shadow);
}
