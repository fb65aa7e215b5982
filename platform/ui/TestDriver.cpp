/*
 * Simulates a person using a window for tests, by sending synthetic scene mouse, wheel and key
 * events rather than calling views directly, so hit testing and focus behave as in real use.
 * Lookups walk the view tree from the window in pre-order, which yields views back to front. Taps
 * and drags go through press, move and release at window points, and drags advance a virtual
 * scheduler between moves so gestures get a speed. Typing goes to the input widget of the window's
 * first responder, re-read before each key.
 */
#include "platform/ui/TestDriver.h"

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QWidget>

namespace pf {

namespace {

// A null window drops the event, so every driver action is a no-op when there is neither an
// explicit nor a key window.
void sendMouse(Window *window, QEvent::Type type, const QPointF &point, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    if (!window)
        return;
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(point);
    event.setPos(point);
    event.setScreenPos(point.toPoint());
    event.setButton(button);
    event.setButtons(buttons);
    event.setButtonDownScenePos(Qt::LeftButton, point);
    QApplication::sendEvent(window->scene(), &event);
}

// Only a virtual scheduler is advanced; with any other shared scheduler this does nothing and the
// drag moves without waiting.
void passTime(double seconds)
{
    if (auto *virtualScheduler = dynamic_cast<VirtualScheduler *>(&Scheduler::shared()))
        virtualScheduler->advance(seconds);
}

} // namespace

TestDriver::TestDriver(Window *window) : m_window(window) {}

Window *TestDriver::window() const
{
    // The key window is looked up on each call, so a driver made without a window follows
    // whichever window is key at the time.
    return m_window ? m_window : Window::keyWindow();
}

View *TestDriver::root() const
{
    return window();
}

// Pre-order: a view comes before its subviews and each subview's subtree before its later
// siblings. With visibleOnly, a hidden or fully transparent view is skipped along with its whole
// subtree.
void TestDriver::collect(View *view, std::vector<View *> &all, bool visibleOnly) const
{
    if (!view || (visibleOnly && (view->isHidden() || view->alpha() <= 0)))
        return;
    all.push_back(view);
    for (View *child : view->subviews())
        collect(child, all, visibleOnly);
}

std::vector<View *> TestDriver::findAllByText(const QString &text) const
{
    std::vector<View *> all;
    collect(root(), all, true);
    std::vector<View *> found;
    for (View *v : all) {
        if (v->shownText() == text)
            found.push_back(v);
    }
    return found;
}

View *TestDriver::findByText(const QString &text) const
{
    const auto all = findAllByText(text);
    // The last match in tree order is the front-most one.
    return all.empty() ? nullptr : all.back();
}

View *TestDriver::findByTag(int tag) const
{
    return root() ? root()->viewWithTag(tag) : nullptr;
}

QPointF TestDriver::centerInWindow(const View *view)
{
    const QRectF bounds = view->bounds();
    return view->convertPointTo(bounds.center(), nullptr);
}

bool TestDriver::tap(View *view)
{
    Window *w = window();
    // A view in another window, or one not visible on screen, is never tapped.
    if (!view || !w || view->window() != w || !view->isVisibleOnScreen())
        return false;
    w->layoutIfNeeded();
    const QPointF point = centerInWindow(view);
    // Asked before the tap: what the tap does may delete both views.
    View *hit = w->hitTest(point);
    // The answer only reports whether the touch would reach the view; the tap below is sent either
    // way.
    const bool reaches = hit && hit->isDescendantOf(view) && !w->touchesHeld();
    tapAt(point);
    return reaches;
}

QString TestDriver::whatCovers(View *view) const
{
    // Laid out first: the centre is asked of the view as it will be when touched.
    if (Window *w = window())
        w->layoutIfNeeded();
    // A null view reaches whatCoversAt, which answers "not on screen" before the point is used.
    return whatCoversAt(view, view ? view->bounds().center() : QPointF());
}

QString TestDriver::whatCoversAt(View *view, const QPointF &point) const
{
    Window *w = window();
    if (!view || !w || view->window() != w || !view->isVisibleOnScreen())
        return QStringLiteral("not on screen");
    if (w->touchesHeld())
        return QStringLiteral("a transition under way (a screen coming or going, an alert closing)");
    w->layoutIfNeeded();
    View *hit = w->hitTest(view->convertPointTo(point, nullptr));
    if (!hit)
        return QStringLiteral("nothing that takes touches");
    // The second case covers a container that takes touches for its content, such as a list under
    // the tapped row.
    if (hit->isDescendantOf(view) || view->isDescendantOf(hit))
        return {};
    QStringList chain;
    // At most four views are named, innermost first, stopping at the window; a label with text
    // inside a button gives the label's class and quoted text, " in ", then the button's class.
    for (View *v = hit; v && v != w && chain.size() < 4; v = v->superview()) {
        const QString text = v->shownText();
        chain << QString::fromLatin1(v->metaObject()->className()) +
                     (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
    }
    return chain.join(QStringLiteral(" in "));
}

bool TestDriver::tapText(const QString &text)
{
    return tap(findByText(text));
}

void TestDriver::tapAt(const QPointF &windowPoint)
{
    press(windowPoint);
    release(windowPoint);
}

void TestDriver::press(const QPointF &windowPoint)
{
    sendMouse(window(), QEvent::GraphicsSceneMousePress, windowPoint, Qt::LeftButton, Qt::LeftButton);
}

void TestDriver::move(const QPointF &windowPoint)
{
    sendMouse(window(), QEvent::GraphicsSceneMouseMove, windowPoint, Qt::NoButton, Qt::LeftButton);
}

void TestDriver::release(const QPointF &windowPoint)
{
    sendMouse(window(), QEvent::GraphicsSceneMouseRelease, windowPoint, Qt::LeftButton, Qt::NoButton);
}

void TestDriver::drag(const QPointF &from, const QPointF &to, int steps, double stepSeconds)
{
    // Steps below one become one, so there is always at least one move. From (0,0) to (80,0) in 8
    // steps the moves land at x = 10, 20, … 80, each after stepSeconds of virtual time, then the
    // release at 80.
    steps = std::max(1, steps);
    press(from);
    for (int i = 1; i <= steps; ++i) {
        passTime(stepSeconds);
        move(from + (to - from) * (qreal(i) / steps));
    }
    release(to);
}

void TestDriver::drag(View *view, const QPointF &delta, int steps)
{
    if (!view)
        return;
    const QPointF start = centerInWindow(view);
    // The default step duration applies here.
    drag(start, start + delta, steps);
}

void TestDriver::scroll(View *view, const QPointF &delta)
{
    Window *w = window();
    if (!view || !w)
        return;
    w->wheel(centerInWindow(view), delta);
}

QWidget *TestDriver::focusedInput() const
{
    Window *w = window();
    View *responder = w ? w->firstResponder() : nullptr;
    // Null when there is no window, no first responder, or the responder has no input widget.
    return responder ? responder->inputWidget() : nullptr;
}

bool TestDriver::typeText(View *input, const QString &text)
{
    if (!input)
        return false;
    // A tap gives a text field focus when the touch ends inside it; if the delegate refuses, the
    // check below stops before any key is sent.
    if (!input->isFirstResponder())
        tap(input);
    if (!input->isFirstResponder())
        return false;
    typeKeys(text);
    return true;
}

void TestDriver::typeKeys(const QString &text)
{
    // One key per code point: a keyboard sends an emoji whole, never half of its surrogate pair.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Asked again for each key because a key such as Return may end editing; typing stops once
        // nothing has focus.
        QWidget *widget = focusedInput();
        if (!widget)
            return;
        if (text.at(i) == u'\n') {
            pressKey(Qt::Key_Return);
            continue;
        }
        // For "a😀" the 'a' is one unit; at i = 1 the high surrogate takes two units, both are sent
        // as one key, and i moves past the low surrogate. A high surrogate at the very end is sent
        // alone.
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, units);
        i += units - 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QApplication::sendEvent(widget, &release);
    }
}

void TestDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *widget = focusedInput();
    if (!widget)
        return;
    // Only Return carries text, so widgets that act on the key's text see a carriage return; other
    // keys send a key code with no text.
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

QStringList TestDriver::visibleTexts() const
{
    std::vector<View *> all;
    collect(root(), all, true);
    QStringList texts;
    for (View *v : all) {
        const QString text = v->shownText();
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QImage TestDriver::screenshot(View *view) const
{
    // Rendered at scale 2.0; with no view the whole window is captured.
    return ViewRenderer::render(view ? view : root(), 2.0);
}

bool TestDriver::saveScreenshot(const QString &path, View *view) const
{
    // The parent directory is created first, so a screenshot can be saved into a folder that does
    // not yet exist; the result is only whether the PNG was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return screenshot(view).save(path, "PNG");
}

} // namespace pf
