// The root of a view tree: owns the graphics scene, routes touches from it to views and gestures, keeps
// the first responder, and holds the root screen.
#pragma once

#include "platform/ui/View.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <memory>

namespace pf {

class PanGestureRecognizer;
class ViewController;

class Window : public View {
    Q_OBJECT
public:
    // A window of the screen's bounds, white.
    Window();
    explicit Window(const QRectF &frame);
    ~Window() override;

    QGraphicsScene *scene() const { return m_scene.get(); }

    void makeKeyAndVisible();
    bool isKeyWindow() const;
    static Window *keyWindow();

    // The window owns its root screen and shows its view beneath everything else added to the window.
    ViewController *rootViewController() const;
    void setRootViewController(ViewController *controller);

    // Views that stay above everything else on the window (the HUD, the notice banner, alerts), as the
    // phone keeps them above every presented screen: `addOverlay` puts one on top, `addContentView` adds
    // a view (a presented screen) below every overlay that is still on the window.
    void addOverlay(View *view);
    void addContentView(View *view);

    // The screen in front: the last screen presented over the root screen (from it or from a screen
    // inside it, and so on) whose dismissal has not begun; else the root screen.
    ViewController *frontScreen() const;
    // Hides the status bar while the screen in front prefers it hidden and shows it otherwise, as the
    // phone does. Screens and stacks call it whenever the screen in front may have changed: a root set,
    // a presentation or dismissal begun, a push or pop.
    void updateStatusBarHidden();

    // Where the root screen and presented screens go: the whole window, or below the status bar that a
    // system before 7.0 draws (see Screen::statusBarHeight) while the window shows it on top.
    QRectF contentFrame() const;

    View *firstResponder() const { return m_firstResponder; }

    // The whole window as an image at the screen's scale.
    QImage render() const;

    // Touch routing; points in window coordinates. The scene calls these for mouse input, with the
    // input's own time in milliseconds (`inputTime`, 0 when it has none).
    void touchDown(const QPointF &point, quint64 inputTime = 0);
    void touchMove(const QPointF &point);
    void touchUp(const QPointF &point, quint64 inputTime = 0);
    void wheel(const QPointF &point, const QPointF &delta);

    // While a transition is under way (a screen sliding in or out, an alert closing, a screen that came
    // without a slide settling) the window takes no new touches, and a press already down on a view is
    // cancelled (a drag under way goes on: it only moves content). A slide holds the touches for as
    // long as it keeps the returned hold; the last hold let go gives them back.
    [[nodiscard]] std::shared_ptr<void> holdTouches();
    // Holds the touches for `seconds` of the scheduler's clock from now. Begun by a touch that carries
    // its input time (the tap that closed an alert), it also holds the touches made less than `seconds`
    // after that touch, however late the window gets to them (the app busy with what the tap did).
    void holdTouchesFor(double seconds);
    // `holdTouchesFor`, only while a touch is being handled: a screen that a tap made come without a
    // slide takes no touch that followed that tap too closely to be meant for it.
    void holdTouchesFollowingTap(double seconds);
    bool touchesHeld() const;

    // How long an alert's closing, and a screen that a tap made come without a slide, hold the touches:
    // longer than the gap between the two taps of a person's double tap, so that the second one reaches
    // nothing rather than what took the first one's place.
    static constexpr double kSettleDuration = 0.3;

    // Movement, in points, after which a touch is a drag rather than a tap.
    static constexpr qreal kTapSlop = 10;

private:
    friend class View;
    bool setFirstResponder(View *view);
    void updateStatusBar();
    // Shows the keyboard's panel while an input is first responder and takes it away after.
    void updateKeyboard();
    double clockSeconds() const;
    // Cancels a press that is down on a view, as a hold begins.
    void cancelPress();
    // Whether a touch made at `inputTime` falls within the span of input times a timed hold holds.
    bool madeWhileHeld(quint64 inputTime) const;
    auto handling(quint64 inputTime);
    // The innermost enabled pan recogniser from `from` up that is willing to begin the drag now at
    // `point`; one that declines hands the drag on to those above its view. When all decline, the
    // innermost.
    PanGestureRecognizer *beginningPan(View *from, const QPointF &point);

    std::unique_ptr<QGraphicsScene> m_scene;
    QPointer<ViewController> m_root;
    QList<QPointer<View>> m_overlays;
    QPointer<View> m_statusBar;
    QPointer<View> m_keyboard;
    QPointer<View> m_firstResponder;
    QPointer<View> m_touchView;
    GestureRecognizer *m_pan = nullptr;
    QPointer<View> m_panView;
    QPointF m_touchStart;
    QPointF m_lastPoint;
    double m_lastTime = 0;
    bool m_touching = false;
    bool m_moved = false;
    bool m_switchingResponder = false;
    int m_touchHolds = 0;
    // The scheduler's time until which `holdTouchesFor` holds the touches.
    double m_heldUntil = 0;
    // The input time of the touch being handled (0 when none is, or it has none), and the span of input
    // times whose touches reach nothing: from the touch that began a timed hold to its end.
    quint64 m_handledInputTime = 0;
    bool m_handlingTouch = false;
    quint64 m_heldInputFrom = 0;
    quint64 m_heldInputUntil = 0;
    QElapsedTimer m_clock;
};

} // namespace pf
