/*
 * Keeps a stack of child view controllers, last on top, whose top view fills the room below a bar
 * with a title and a back button. Push, pop and set change the child list first. When the view is
 * loaded, transition then places the views, runs the appearance calls while on screen and slides
 * them. Its completion removes the old view and deletes the released controllers. Before the view
 * loads, only the list changes and dropped controllers are deleted at once.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace pf {

NavigationController::NavigationController(ViewController *root)
{
    // A null root leaves the stack empty.
    if (root)
        setViewControllers({root}, false);
}

NavigationController::~NavigationController() = default;

void NavigationController::loadView()
{
    auto *container = new View(Screen::bounds());
    container->setBackgroundColor(Color::whiteColor());
    container->setClipsToBounds(true);
    // From system version 7 the bar reserves 20 points for the status bar above its own height.
    const qreal statusBar = Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
    m_bar = new View(QRectF(0, 0, container->frame().width(), kBarHeight + statusBar));
    m_bar->setBackgroundColor(Color::white(0.97f));
    // The title is inset 70 on each side, clear of the 70-wide back button; a 320-wide container
    // gives it 180 points.
    m_barTitle = new Label(QRectF(70, statusBar, container->frame().width() - 140, kBarHeight));
    m_barTitle->setFont(Font::boldSystemFont(17));
    m_barTitle->setTextAlignment(Qt::AlignHCenter);
    m_bar->addSubview(m_barTitle);
    m_backButton = new Button(QRectF(0, statusBar, 70, kBarHeight));
    m_backButton->setTitle(QStringLiteral("返回"));
    m_backButton->setTitleColor(Color::rgba(0, 0.48f, 1));
    m_backButton->addTarget(Control::TouchUpInside, [this](Control *) { popViewController(true); });
    m_bar->addSubview(m_backButton);
    // Applies a hidden state set before the view loaded.
    m_bar->setHidden(m_barHidden);
    container->addSubview(m_bar);
    setView(container);
    if (ViewController *top = topViewController()) {
        top->view()->setFrame(contentFrame());
        // The top view goes below the bar, so the bar draws over it.
        container->insertSubviewBelow(top->view(), m_bar);
    }
    updateBar();
}

ViewController *NavigationController::topViewController() const
{
    return viewControllers().empty() ? nullptr : viewControllers().back();
}

bool NavigationController::prefersStatusBarHidden() const
{
    const ViewController *top = topViewController();
    return top && top->prefersStatusBarHidden();
}

void NavigationController::viewFrameChanged()
{
    ViewController *top = topViewController();
    // Only a top view held in this container is resized.
    if (top && top->isViewLoaded() && top->view()->superview() == view())
        top->view()->setFrame(contentFrame());
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    if (top && top->presentedViewController())
        return top->presentedViewController();
    return top;
}

std::vector<ViewController *> NavigationController::appearingChildren() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

QRectF NavigationController::contentFrame() const
{
    // Before the view loads, the screen's bounds stand in; the room starts at the bar's bottom
    // unless the bar is hidden.
    const QRectF bounds =
        isViewLoaded() ? const_cast<NavigationController *>(this)->view()->bounds() : Screen::bounds();
    if (m_barHidden || !m_bar)
        return bounds;
    const qreal top = m_bar->frame().bottom();
    return bounds.adjusted(0, top, 0, 0);
}

bool NavigationController::onScreen() const
{
    return isViewLoaded() && const_cast<NavigationController *>(this)->view()->window() && isAppeared();
}

void NavigationController::updateBar()
{
    if (!m_bar)
        return;
    ViewController *top = topViewController();
    m_barTitle->setText(top ? top->title() : QString());
    // The back button shows only when there is something to go back to.
    m_backButton->setHidden(viewControllers().size() < 2);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    // Before the view loads only the flag is stored; loadView applies it.
    if (!m_bar)
        return;
    m_bar->setHidden(hidden);
    if (ViewController *top = topViewController(); top && top->isViewLoaded())
        top->view()->setFrame(contentFrame());
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller || controller == this)
        return;
    // Null, self and controllers already on the stack are ignored.
    if (std::find(viewControllers().begin(), viewControllers().end(), controller) != viewControllers().end())
        return;
    ViewController *from = topViewController();
    addChildViewController(controller);
    // Before the view loads the controller is only added; loadView shows it.
    if (!isViewLoaded())
        return;
    // A push onto an empty stack is never animated.
    transition(from, controller, animated && from, true, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    // The root is never popped.
    if (viewControllers().size() < 2)
        return nullptr;
    ViewController *from = topViewController();
    // Removing it first makes topViewController() the new top; it is deleted when the slide ends.
    from->removeFromParentViewController();
    if (isViewLoaded())
        transition(from, topViewController(), animated, false, {from});
    else
        from->deleteLater();
    return from;
}

std::vector<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    if (viewControllers().empty())
        return {};
    return popToViewController(viewControllers().front(), animated);
}

std::vector<ViewController *> NavigationController::popToViewController(ViewController *controller,
                                                                        bool animated)
{
    auto it = std::find(viewControllers().begin(), viewControllers().end(), controller);
    if (it == viewControllers().end() || controller == topViewController())
        return {};
    // Everything above `controller`, bottom to top.
    std::vector<ViewController *> popped(it + 1, viewControllers().end());
    ViewController *from = topViewController();
    for (ViewController *c : popped)
        c->removeFromParentViewController();
    if (isViewLoaded()) {
        transition(from, controller, animated, false, popped);
    } else {
        for (ViewController *c : popped)
            c->deleteLater();
    }
    return popped;
}

void NavigationController::setViewControllers(const std::vector<ViewController *> &controllers, bool animated)
{
    ViewController *from = topViewController();
    std::vector<ViewController *> released;
    // Iterates a copy, since removeFromParentViewController changes the list.
    for (ViewController *c : std::vector<ViewController *>(viewControllers())) {
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end()) {
            c->removeFromParentViewController();
            released.push_back(c);
        }
    }
    for (ViewController *c : controllers) {
        // Removing and re-adding each one makes the child order match `controllers`, including
        // ones already on the stack.
        c->removeFromParentViewController();
        addChildViewController(c);
    }
    ViewController *to = topViewController();
    // No slide is needed when the view is not loaded or the top is unchanged.
    if (!isViewLoaded() || from == to) {
        for (ViewController *c : released)
            c->deleteLater();
        updateBar();
        return;
    }
    transition(from, to, animated && from, true, released);
}

void NavigationController::transition(ViewController *from, ViewController *to, bool animated, bool forward,
                                      std::vector<ViewController *> released)
{
    // A transition still running ends now, so stacks never show two moves at once.
    Animation::finishAll();
    View *container = view();
    // The top screen changed: the bar hides or shows as it prefers, before the stack's room is measured.
    if (Window *window = container->window())
        window->updateStatusBarHidden();
    const QRectF content = contentFrame();
    const qreal width = content.width();
    const bool shown = onScreen();
    QPointer<ViewController> fromPtr = from;
    QPointer<ViewController> toPtr = to;
    QPointer<NavigationController> self = this;
    // Weak pointers skip controllers deleted before the slide ends.
    std::vector<QPointer<ViewController>> gone(released.begin(), released.end());

    View *toView = to ? to->view() : nullptr;
    if (toView) {
        // A push enters from a full width right, a pop from a third left. Example: width 320
        // starts a push at x 320 and a pop at about -106.7.
        toView->setFrame(animated ? content.translated(forward ? width : -width / 3, 0) : content);
        // On a push the new view goes above the old one; on a pop it goes beneath, so the old one
        // slides off over it.
        if (from && from->isViewLoaded() && from->view()->superview() == container)
            forward ? container->insertSubviewAbove(toView, from->view())
                    : container->insertSubviewBelow(toView, from->view());
        else
            container->insertSubviewBelow(toView, m_bar);
    }
    if (shown) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    updateBar();
    View *fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    // While animating, the window's touch hold is kept by this token until the completion resets
    // it.
    std::shared_ptr<void> touchHold =
        animated && container->window() ? container->window()->holdTouches() : nullptr;
    if (!animated && shown && container->window())
        container->window()->holdTouchesFollowingTap(Window::kSettleDuration);
    Animation::animate(
        animated ? kSlideDuration : 0,
        [toView, fromView, content, width, forward] {
            if (toView)
                toView->setFrame(content);
            if (fromView)
                fromView->setFrame(content.translated(forward ? -width / 3 : width, 0));
        },
        [fromPtr, toPtr, shown, gone, content, self, touchHold](bool) mutable {
            touchHold.reset();
            // Guarded against from being to, so the shown view is never removed; its frame is
            // reset for when it is shown again.
            if (fromPtr && fromPtr != toPtr && fromPtr->isViewLoaded()) {
                fromPtr->view()->removeFromSuperview();
                fromPtr->view()->setFrame(content);
            }
            if (shown) {
                if (fromPtr)
                    fromPtr->endAppearanceTransition();
                if (toPtr)
                    toPtr->endAppearanceTransition();
            }
            // Released controllers are deleted unless one became the new top.
            for (const QPointer<ViewController> &c : gone) {
                if (c && c != toPtr)
                    c->deleteLater();
            }
            // The bar is refreshed again to match the stack as it stands when the slide ends.
            if (self)
                self->updateBar();
        });
}

} // namespace pf
