/*
 * Runs a window that roots a view tree in its own graphics scene. It keeps the key window in one
 * process-wide slot, keeps the root screen's view below overlays such as the status bar, and
 * tracks the first responder; when the keyboard's need changes it posts show or hide notifications
 * and slides a keyboard panel in or out. The scene feeds mouse input in as touchDown, touchMove
 * and touchUp, in that order. The down picks a view by hit test, and the first move past the slop
 * may hand the touch to a pan recogniser. The up ends the pan, fires a tap recogniser or ends the
 * view's touch. Holds, counted or timed, make touchDown drop new touches while transitions run.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AccessoryPresenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardRide.h"
#include "platform/ui/KeyboardStandIn.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WindowScene.h"

#include <QApplication>
#include <QEvent>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <utility>

namespace pf {

namespace {

QPointer<Window> &keyWindowSlot()
{
    // The QPointer turns null by itself if the key window is deleted; the destructor also clears
    // it.
    static QPointer<Window> key;
    return key;
}

qreal distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The screen presented from `screen` or from a screen inside it whose dismissal has not begun; null
// when none is.
ViewController *presentedFrom(const ViewController *screen)
{
    // A presentation whose dismissal has begun counts as none, so the search goes on into the
    // children, depth first and in order, and the first live one found wins.
    ViewController *presented = screen->presentedViewController();
    if (presented && !presented->isBeingDismissed())
        return presented;
    for (const ViewController *child : screen->childViewControllers()) {
        if (ViewController *found = presentedFrom(child))
            return found;
    }
    return nullptr;
}

template <class Recognizer> Recognizer *findRecognizer(View *from, bool skipAncestors)
{
    // Each view's recognisers are checked in list order, and the first enabled one of the type
    // wins; with skipAncestors only `from` itself is searched.
    for (View *v = from; v; v = v->superview()) {
        for (GestureRecognizer *r : v->gestureRecognizers()) {
            if (auto *typed = dynamic_cast<Recognizer *>(r); typed && typed->isEnabled())
                return typed;
        }
        if (skipAncestors)
            break;
    }
    return nullptr;
}

} // namespace

Window::Window() : Window(Screen::bounds()) {}

Window::Window(const QRectF &frame) : View(frame), m_scene(std::make_unique<WindowScene>(this))
{
    setBackgroundColor(Color::whiteColor());
    // The scene rect starts at the origin whatever the frame's position, so scene positions are
    // window coordinates.
    m_scene->setSceneRect(QRectF(QPointF(), frame.size()));
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->addItem(this);
    // A scene shown in no view is inactive and gives no item focus; text inputs need focus to edit.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_scene.get(), &activate);
    m_clock.start();
    updateStatusBar();
}

Window::~Window()
{
    if (keyWindowSlot() == this)
        keyWindowSlot() = nullptr;
    // Its owner, an input, may go later in the teardown than the bar itself: take it off first.
    AccessoryPresenter::clear(this);
    // The root controller is a QObject child of the window; it is deleted here, while the window's
    // View part still exists.
    delete m_root.data();
    // m_scene is a member destroyed after this body; taking the window out first stops the scene
    // from deleting the item being destroyed.
    m_scene->removeItem(this);
}

QRectF Window::contentFrame() const
{
    // A window with no bar yet counts as showing one. With a bar height of 20 on 320×480 bounds,
    // the content frame is (0,20,320,460).
    const bool barShown = !m_statusBar || !m_statusBar->isHidden();
    return bounds().adjusted(0, barShown ? Screen::statusBarHeight() : 0, 0, 0);
}

void Window::updateStatusBar()
{
    // Black above the app before 7.0, clear over its screens from 7.0 on: made again when the system
    // version changed since.
    const bool dark = Screen::statusBarHeight() > 0;
    // A bar whose black background no longer matches whether a bar height is reserved is deleted
    // here and rebuilt below.
    if (m_statusBar && (m_statusBar->backgroundColor() == Color::black()) != dark) {
        m_statusBar->removeFromSuperview();
        delete m_statusBar.data();
    }
    if (!m_statusBar)
        m_statusBar = new StatusBar(bounds().width());
    // addOverlay skips a view it already lists, so for an existing bar this only adds the subview
    // again.
    addOverlay(m_statusBar);
    updateStatusBarHidden();
}

ViewController *Window::frontScreen() const
{
    ViewController *front = m_root;
    // Each step goes one presentation further in; the loop stops at a screen with nothing live
    // presented from it or its children.
    while (front) {
        ViewController *presented = presentedFrom(front);
        if (!presented)
            break;
        front = presented;
    }
    return front;
}

void Window::updateStatusBarHidden()
{
    if (!m_statusBar)
        return;
    ViewController *front = frontScreen();
    const QRectF before = contentFrame();
    m_statusBar->setHidden(front && front->prefersStatusBarHidden());
    // Below 7.0 the screen in front takes the room the bar leaves, or gives it back, as the phone lays
    // out a full-screen screen again; a screen still sliding in is placed by its slide.
    const QRectF after = contentFrame();
    // Only a front view that still fills the old content frame is moved. Hiding a 20-point bar
    // turns (0,20,320,460) into (0,0,320,480), while a view placed elsewhere keeps its frame.
    if (after != before && front && front->isViewLoaded() && front->view()->frame() == before) {
        front->view()->setFrame(after);
        front->viewFrameChanged();
    }
}

void Window::addOverlay(View *view)
{
    if (!view)
        return;
    // Deleted overlays are dropped first, so the list stays short and contains() compares only
    // live views.
    m_overlays.removeIf([](const QPointer<View> &overlay) { return overlay.isNull(); });
    if (!m_overlays.contains(view))
        m_overlays.append(view);
    addSubview(view);
}

void Window::addContentView(View *view)
{
    const std::vector<View *> &children = subviews();
    for (View *child : children) {
        // The view goes just below the first overlay met in subview order; with no overlay on the
        // window it goes on top.
        if (child != view && m_overlays.contains(child)) {
            insertSubviewBelow(view, child);
            return;
        }
    }
    addSubview(view);
}

void Window::makeKeyAndVisible()
{
    keyWindowSlot() = this;
    setHidden(false);
}

bool Window::isKeyWindow() const
{
    return keyWindowSlot() == this;
}

Window *Window::keyWindow()
{
    return keyWindowSlot();
}

ViewController *Window::rootViewController() const
{
    return m_root;
}

void Window::setRootViewController(ViewController *controller)
{
    // Setting the current root again does nothing. The old root gets its disappearing callbacks
    // around its view's removal and is freed by deleteLater, after control returns to the event
    // loop.
    if (controller == m_root)
        return;
    if (m_root) {
        ViewController *old = m_root;
        old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        old->endAppearanceTransition();
        old->deleteLater();
    }
    m_root = controller;
    if (!controller)
        return;
    controller->setParent(this);
    updateStatusBar(); // the system version may have changed since the window was made
    View *view = controller->view();
    view->setFrame(contentFrame());
    controller->beginAppearanceTransition(true, false);
    // Index 0 puts the root view beneath every other subview, overlays and presented screens
    // alike.
    insertSubview(view, 0);
    controller->endAppearanceTransition();
}

QImage Window::render() const
{
    // The renderer takes a non-const view; rendering is treated as not changing the window.
    return ViewRenderer::render(const_cast<Window *>(this), Screen::scale());
}

// First responder and keyboard

bool Window::setFirstResponder(View *view)
{
    if (m_firstResponder == view)
        return true;
    // Having a first responder stands for the keyboard being up.
    const bool hadKeyboard = m_firstResponder != nullptr;
    if (m_firstResponder && view) {
        QPointer<View> old = m_firstResponder;
        // A nested call made while the flag is set stops before the accessory and keyboard steps,
        // so moving from one responder to another posts no hide followed by a show.
        m_switchingResponder = true;
        old->resignFirstResponder();
        m_switchingResponder = false;
        // If the old view is still first responder after resigning, it refused, and `view` does
        // not take its place. The QPointer check covers an old view deleted during its resign.
        if (old && m_firstResponder == old)
            return false;
    }
    QPointer<View> previous = m_firstResponder;
    m_firstResponder = view;
    if (previous)
        previous->didResignFirstResponder();
    if (view)
        view->didBecomeFirstResponder();
    if (m_switchingResponder)
        return true;
    AccessoryPresenter::responderChanged(this, view, hadKeyboard);
    const bool hasKeyboard = view != nullptr;
    // Switching between two responders, or clearing when none was set, leaves the keyboard as it
    // is.
    if (hadKeyboard == hasKeyboard)
        return true;

    const qreal height = frame().height();
    const QRectF shown = Keyboard::shownFrame(height);
    const QRectF hidden = Keyboard::hiddenFrame(height);
    QVariantMap info;
    // The begin and end frames swap with direction: showing goes from hidden to shown, hiding from
    // shown to hidden.
    info.insert(QString(Keyboard::FrameBeginUserInfoKey), hasKeyboard ? hidden : shown);
    info.insert(QString(Keyboard::FrameEndUserInfoKey), hasKeyboard ? shown : hidden);
    info.insert(QString(Keyboard::AnimationDurationUserInfoKey), Keyboard::kDuration);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.post(QString(Keyboard::WillChangeFrameNotification), {}, info);
    center.post(QString(hasKeyboard ? Keyboard::WillShowNotification : Keyboard::WillHideNotification), {},
                info);
    updateKeyboard();
    const QString did = hasKeyboard ? Keyboard::DidShowNotification : Keyboard::DidHideNotification;
    // The did-notifications wait the animation's duration and reuse the same info map as the
    // will-notifications.
    Scheduler::shared().after(Keyboard::kDuration, this, [did, info] {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.post(QString(Keyboard::DidChangeFrameNotification), {}, info);
        center.post(did, {}, info);
    });
    return true;
}

void Window::updateKeyboard()
{
    if (m_firstResponder) {
        // The panel is built only once while any responder is set; a change between responders
        // keeps it.
        if (!m_keyboard) {
            m_keyboard = new KeyboardStandIn(frame().width());
            KeyboardRide::up(this, m_keyboard, 0, true);
        }
        return;
    }
    // The member is cleared before the panel leaves, so a responder that arrives during the slide
    // down gets a new panel. The old one is handed to the ride with its deleter.
    if (View *keyboard = std::exchange(m_keyboard, nullptr))
        KeyboardRide::down(this, keyboard, [](View *down) { delete down; });
}

// Touches

double Window::clockSeconds() const
{
    return Scheduler::shared().now();
}

void Window::cancelPress()
{
    // A drag under way is left alone. Clearing m_touchView means the coming touchUp finds no
    // target and delivers nothing.
    if (m_touching && !m_pan) {
        if (View *pressed = std::exchange(m_touchView, nullptr))
            pressed->touchesCancelled();
    }
}

std::shared_ptr<void> Window::holdTouches()
{
    // Only the first hold, taken while touches were still free, cancels the press.
    if (!touchesHeld())
        cancelPress();
    ++m_touchHolds;
    QPointer<Window> self = this;
    // The shared_ptr owns no object. Its deleter drops the count when the last copy goes, and does
    // nothing if the window is already gone.
    return std::shared_ptr<void>(nullptr, [self](void *) {
        if (self)
            --self->m_touchHolds;
    });
}

void Window::holdTouchesFor(double seconds)
{
    if (!touchesHeld())
        cancelPress();
    // Overlapping timed holds keep the later end.
    m_heldUntil = std::max(m_heldUntil, clockSeconds() + seconds);
    // The input-time span is extended only from within a touch handler whose touch carries a time.
    if (!m_handlingTouch || m_handledInputTime == 0)
        return;
    // Input times are compared only with input times: the scheduler's clock may be another one.
    if (m_heldInputUntil < m_handledInputTime)
        m_heldInputFrom = m_handledInputTime;
    m_heldInputUntil = std::max(m_heldInputUntil, m_handledInputTime + quint64(std::llround(seconds * 1000)));
}

void Window::holdTouchesFollowingTap(double seconds)
{
    if (m_handlingTouch)
        holdTouchesFor(seconds);
}

bool Window::touchesHeld() const
{
    return m_touchHolds > 0 || clockSeconds() < m_heldUntil;
}

bool Window::madeWhileHeld(quint64 inputTime) const
{
    // A time before the span's start is another source's (or a clock gone back): not held by it.
    return inputTime != 0 && m_heldInputFrom != 0 && inputTime >= m_heldInputFrom &&
           inputTime < m_heldInputUntil;
}

// Marks the touch being handled, with its input time, until the scope ends (the window may go with it).
auto Window::handling(quint64 inputTime)
{
    m_handlingTouch = true;
    m_handledInputTime = inputTime;
    // The guard resets both fields when the caller's scope ends. The QPointer makes that do
    // nothing if the handler's callbacks deleted the window.
    return qScopeGuard([self = QPointer<Window>(this)] {
        if (self) {
            self->m_handlingTouch = false;
            self->m_handledInputTime = 0;
        }
    });
}

void Window::touchDown(const QPointF &point, quint64 inputTime)
{
    // A dropped touch never sets m_touching, so its moves and its up are ignored as well.
    if (touchesHeld() || madeWhileHeld(inputTime))
        return;
    const auto handled = handling(inputTime);
    // Layout runs first so the hit test sees current frames.
    layoutIfNeeded();
    m_touching = true;
    m_moved = false;
    m_pan = nullptr;
    m_panView = nullptr;
    m_touchStart = point;
    m_lastPoint = point;
    m_lastTime = clockSeconds();
    m_touchView = hitTest(point);
    if (m_touchView)
        m_touchView->touchesBegan(m_touchView->convertPointFrom(point, nullptr));
}

PanGestureRecognizer *Window::beginningPan(View *from, const QPointF &point)
{
    PanGestureRecognizer *innermost = nullptr;
    for (View *v = from; v; v = v->superview()) {
        for (GestureRecognizer *r : v->gestureRecognizers()) {
            auto *pan = dynamic_cast<PanGestureRecognizer *>(r);
            if (!pan || !pan->isEnabled())
                continue;
            // Start and location are filled in before shouldBegin, so it sees the drag so far.
            pan->m_start = m_touchStart;
            pan->m_location = point;
            if (pan->shouldBegin())
                return pan;
            if (!innermost)
                innermost = pan;
        }
    }
    // When every one declines, the innermost takes the drag as before (a scroll view then bounces).
    return innermost;
}

void Window::touchMove(const QPointF &point)
{
    if (!m_touching)
        return;
    const double now = clockSeconds();
    // Only the first move past kTapSlop looks for a pan. A move from (0,0) to (6,8) is exactly 10
    // points and is still a tap.
    if (!m_moved && distance(point, m_touchStart) > kTapSlop) {
        m_moved = true;
        if (auto *pan = beginningPan(m_touchView, point)) {
            m_pan = pan;
            m_panView = pan->view();
            if (m_touchView && pan->cancelsTouchesInView())
                m_touchView->touchesCancelled();
            pan->m_start = m_touchStart;
            pan->m_location = point;
            pan->m_velocity = {};
            pan->m_state = GestureRecognizer::State::Began;
            if (pan->m_action)
                pan->m_action(*pan);
            // Began is reported at the crossing point with zero velocity; the first Changed
            // computes a real one.
            m_lastPoint = point;
            m_lastTime = now;
            return;
        }
    }
    if (m_pan) {
        // The pan's view was deleted, so the pan is dropped without an Ended.
        if (!m_panView) {
            m_pan = nullptr;
            return;
        }
        // m_pan is only ever set from beginningPan's result, so it is a pan recogniser.
        auto *pan = static_cast<PanGestureRecognizer *>(m_pan);
        const double dt = now - m_lastTime;
        // A 12-point move in 0.04 s gives 300 points per second. A zero interval keeps the
        // previous velocity.
        if (dt > 0)
            pan->m_velocity = (point - m_lastPoint) / dt;
        pan->m_location = point;
        pan->m_state = GestureRecognizer::State::Changed;
        if (pan->m_action)
            pan->m_action(*pan);
    } else if (m_touchView) {
        m_touchView->touchesMoved(m_touchView->convertPointFrom(point, nullptr));
    }
    m_lastPoint = point;
    m_lastTime = now;
}

void Window::touchUp(const QPointF &point, quint64 inputTime)
{
    if (!m_touching)
        return;
    // Cleared before the callbacks run, so an up arriving during them is ignored.
    m_touching = false;
    const auto handled = handling(inputTime);
    if (m_pan) {
        auto *pan = static_cast<PanGestureRecognizer *>(m_pan);
        m_pan = nullptr;
        if (m_panView) {
            pan->m_location = point;
            pan->m_state = GestureRecognizer::State::Ended;
            if (pan->m_action)
                pan->m_action(*pan);
        }
        return;
    }
    // Held by QPointer because the recogniser's action or the view's own callbacks may delete the
    // target.
    QPointer<View> target = m_touchView;
    m_touchView = nullptr;
    if (!target)
        return;
    const QPointF local = target->convertPointFrom(point, nullptr);
    TapGestureRecognizer *tap = nullptr;
    // A touch that moved, or one on a view now in another window, gets no tap. takesTapsFirst
    // limits the search to the target itself.
    if (!m_moved && target->window() == this)
        tap = findRecognizer<TapGestureRecognizer>(target, target->takesTapsFirst());
    if (!tap) {
        target->touchesEnded(local);
        return;
    }
    if (tap->cancelsTouchesInView())
        target->touchesCancelled();
    else
        target->touchesEnded(local);
    tap->m_location = point;
    tap->m_state = GestureRecognizer::State::Recognized;
    if (tap->m_action)
        tap->m_action(*tap);
}

void Window::wheel(const QPointF &point, const QPointF &delta)
{
    layoutIfNeeded();
    // The wheel is offered to the hit view, then to each superview, until one consumes it.
    for (View *v = hitTest(point); v; v = v->superview()) {
        if (v->wheelScrolled(delta))
            return;
    }
}

} // namespace pf
