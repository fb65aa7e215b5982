/*
 * Runs a screen's lifecycle: the view is made lazily on first request, child screens are linked
 * both as Qt children and in an ordered list, and appearance calls travel down to the children
 * whose views are shown. Presentation links two screens by m_presented and m_presenter, puts the
 * new view into the window's content, begins appearance transitions on the covered root screen and
 * the presented one, slides the view, and ends both transitions in the animation's completion.
 * Dismissal reverses this, first dropping any screens the dismissed one presented, and deletes the
 * screen once its slide ends. Every beginAppearanceTransition must be followed by an
 * endAppearanceTransition.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QDebug>
#include <algorithm>

namespace pf {

namespace {

// The screen whose whole view a full-screen presentation from `controller` covers.
ViewController *coveredBy(ViewController *controller)
{
    // Climbs to the topmost parent; for a screen inside a navigation controller inside a root
    // screen, the answer is that root. A null controller gives null.
    ViewController *c = controller;
    while (c && c->parentViewController())
        c = c->parentViewController();
    return c;
}

} // namespace

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    // Children forget this parent first, so their destructors do not erase themselves from a list
    // that is being torn down.
    for (ViewController *child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
    const auto owned = findChildren<ViewController *>(QString(), Qt::FindDirectChildrenOnly);
    for (ViewController *c : owned)
        c->m_parent = nullptr;
    // Qt-owned children, presented screens included, are deleted here, before this screen's view,
    // rather than later by QObject's own destructor.
    qDeleteAll(owned);
    delete m_view.data();
    // Keeps the parent's list free of a pointer to this deleted screen.
    if (m_parent) {
        auto &siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

View *ViewController::view()
{
    // The QPointer is null both before the first load and after the view was deleted elsewhere, so
    // loadView and viewDidLoad run again in that case.
    if (!m_view) {
        loadView();
        // A loadView that sets no view gets a plain screen-sized view, without the default white
        // background.
        if (!m_view)
            setView(new View(Screen::bounds()));
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(View *view)
{
    // Without this check, setting the current view again would delete it.
    if (m_view == view)
        return;
    delete m_view.data();
    m_view = view;
}

void ViewController::loadView()
{
    auto *view = new View(Screen::bounds());
    view->setBackgroundColor(Color::whiteColor());
    setView(view);
}

// Containment

void ViewController::addChildViewController(ViewController *child)
{
    if (!child || child == this || child->m_parent == this)
        return;
    child->removeFromParentViewController();
    // Qt ownership makes deleting the parent delete the child.
    child->setParent(this);
    child->m_parent = this;
    m_children.push_back(child);
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    auto &siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

NavigationController *ViewController::navigationController() const
{
    for (ViewController *c = m_parent; c; c = c->m_parent) {
        if (auto *nav = qobject_cast<NavigationController *>(c))
            return nav;
    }
    return nullptr;
}

void ViewController::pushIfNavigated(std::unique_ptr<ViewController> screen, bool animated)
{
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(screen.release(), animated);
}

void ViewController::popIfNavigated(bool animated)
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(animated);
}

std::vector<ViewController *> ViewController::appearingChildren() const
{
    std::vector<ViewController *> shown;
    for (ViewController *child : m_children) {
        // m_view is checked first because isDescendantOf needs a view to compare against.
        if (child->isViewLoaded() && m_view && child->m_view->isDescendantOf(m_view) &&
            !child->m_view->isHidden())
            shown.push_back(child);
    }
    return shown;
}

// Appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // A call for the state already reached, or for the direction already under way, does nothing.
    // For example, with m_appeared true, begin(true) returns, begin(false) starts a transition,
    // and a second begin(false) is ignored. A begin(true) during that transition reverses it and
    // calls viewWillAppear.
    if (!m_inTransition && appearing == m_appeared)
        return;
    if (m_inTransition && appearing == m_appearing)
        return;
    m_inTransition = true;
    m_appearing = appearing;
    m_transitionAnimated = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (ViewController *child : appearingChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    if (!m_inTransition)
        return;
    m_inTransition = false;
    m_appeared = m_appearing;
    if (m_appeared)
        viewDidAppear(m_transitionAnimated);
    else
        viewDidDisappear(m_transitionAnimated);
    // All children are told, not only the appearing ones, because one that is not in a transition
    // returns at once. The list is copied since the callbacks may change m_children.
    const std::vector<ViewController *> children = m_children;
    for (ViewController *child : children)
        child->endAppearanceTransition();
}

// Presentation

ViewController *ViewController::presentingViewController() const
{
    for (const ViewController *c = this; c; c = c->m_parent) {
        if (c->m_presenter)
            return c->m_presenter;
    }
    return nullptr;
}

void ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    // A screen with no view in a window presents on the key window.
    Window *window = isViewLoaded() && m_view->window() ? m_view->window() : Window::keyWindow();
    if (m_presented || !window) {
        qWarning().noquote() << "Not presenting" << controller->metaObject()->className()
                             << (m_presented ? "while another screen is presented" : "with no window");
        // A refused screen still gets an owner and is freed with this one.
        if (!controller->parent())
            controller->setParent(this);
        return;
    }
    controller->removeFromParentViewController();
    controller->setParent(this);
    controller->m_presenter = this;
    controller->m_presentationWindow = window;
    m_presented = controller;
    window->updateStatusBarHidden();

    QPointer<ViewController> covered = coveredBy(this);
    QPointer<ViewController> presented = controller;
    View *view = controller->view();
    const QRectF full = window->contentFrame();
    // An animated presentation starts one window height lower; with a height of 568 and a content
    // frame at y 20, it starts at y 588 and slides up.
    view->setFrame(animated ? full.translated(0, window->bounds().height()) : full);
    if (covered)
        covered->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    window->addContentView(view); // below the HUD, the banner and alerts
    controller->m_transitioning = true;
    // Touches are held until the completion resets this handle; without animation, touches are
    // held only for the settle time after a tap.
    std::shared_ptr<void> touchHold = animated ? window->holdTouches() : nullptr;
    if (!animated)
        window->holdTouchesFollowingTap(Window::kSettleDuration);
    Animation::animate(
        animated ? kPresentDuration : 0, [view, full] { view->setFrame(full); },
        [covered, presented, completion, touchHold](bool) mutable {
            touchHold.reset();
            if (presented) {
                presented->m_transitioning = false;
                presented->endAppearanceTransition();
            }
            if (covered)
                covered->endAppearanceTransition();
            if (completion)
                completion();
        });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // With nothing presented here, the target is this screen or the nearest ancestor that was
    // presented.
    ViewController *target = m_presented;
    if (!target) {
        for (ViewController *c = this; c && !target; c = c->m_parent) {
            if (c->m_presenter)
                target = c;
        }
    }
    // A target already in a slide is left alone, but the completion still runs right away.
    if (!target || target->m_transitioning) {
        if (completion)
            completion();
        return;
    }
    target->finishDismissal(animated, std::move(completion));
}

void ViewController::finishDismissal(bool animated, std::function<void()> completion)
{
    // Screens this one presented go with it, at once.
    if (m_presented) {
        // Nested screens go first, without animation and without a completion of their own.
        ViewController *nested = m_presented;
        nested->m_transitioning = false;
        nested->finishDismissal(false, {});
    }
    QPointer<ViewController> presenter = m_presenter;
    // A null presenter gives a null covered screen.
    QPointer<ViewController> covered = coveredBy(presenter);
    QPointer<ViewController> self = this;
    m_transitioning = true;
    m_dismissing = true;
    if (Window *window = isViewLoaded() ? m_view->window() : nullptr)
        window->updateStatusBarHidden();
    beginAppearanceTransition(false, animated);
    if (covered)
        covered->beginAppearanceTransition(true, animated);
    View *view = isViewLoaded() ? m_view.data() : nullptr;
    // The view slides down by its own height; a frame at y 20 and 548 high ends at y 568.
    const QRectF away = view ? view->frame().translated(0, view->frame().height()) : QRectF();
    std::shared_ptr<void> touchHold =
        animated && view && view->window() ? view->window()->holdTouches() : nullptr;
    if (!animated && view && view->window())
        view->window()->holdTouchesFollowingTap(Window::kSettleDuration);
    Animation::animate(
        animated ? kPresentDuration : 0,
        [view, away] {
            if (view)
                view->setFrame(away);
        },
        [self, presenter, covered, completion, touchHold](bool) mutable {
            touchHold.reset();
            if (self) {
                if (self->isViewLoaded())
                    self->m_view->removeFromSuperview();
                self->endAppearanceTransition();
                self->m_presenter = nullptr;
                self->m_transitioning = false;
                // Deletion is deferred, so the screen outlives this callback.
                self->deleteLater();
            }
            // m_presented is cleared only now, so presenting from the presenter is refused until
            // the slide ends.
            if (presenter)
                presenter->m_presented = nullptr;
            if (covered)
                covered->endAppearanceTransition();
            if (completion)
                completion();
        });
}

} // namespace pf
