// Gestures recognised from the touches the window routes: a tap, and a pan with translation and velocity.
#pragma once

#include <QPointF>
#include <functional>

namespace pf {

class View;

class GestureRecognizer {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Recognized };

    virtual ~GestureRecognizer() = default;

    View *view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // When set (the default) the touched view gets touchesCancelled once the gesture is recognised.
    bool cancelsTouchesInView() const { return m_cancelsTouches; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouches = cancels; }
    State state() const { return m_state; }
    // The last touch point in `view`'s bounds coordinates (null: the window's).
    QPointF locationInView(const View *view) const;

protected:
    friend class View;
    friend class Window;
    QPointF m_location; // window coordinates
    State m_state = State::Possible;

private:
    View *m_view = nullptr;
    bool m_enabled = true;
    bool m_cancelsTouches = true;
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    using Action = std::function<void(TapGestureRecognizer &)>;
    explicit TapGestureRecognizer(Action action) : m_action(std::move(action)) {}

    int numberOfTapsRequired() const { return m_taps; }
    void setNumberOfTapsRequired(int taps) { m_taps = taps < 1 ? 1 : taps; }

private:
    friend class Window;
    Action m_action;
    int m_taps = 1;
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    using Action = std::function<void(PanGestureRecognizer &)>;
    explicit PanGestureRecognizer(Action action) : m_action(std::move(action)) {}

    // Movement since the pan began, in `view`'s coordinate scale (points).
    QPointF translationInView(const View *view) const;
    void setTranslation(const QPointF &translation);
    // Points per second at the last move.
    QPointF velocityInView(const View *view) const;

    // Asked on the drag's first movement, with the translation so far: a recogniser that answers false
    // does not begin, and the drag goes to the next enabled pan recogniser up the view tree.
    using ShouldBegin = std::function<bool(const PanGestureRecognizer &)>;
    void setShouldBegin(ShouldBegin shouldBegin) { m_shouldBegin = std::move(shouldBegin); }
    bool shouldBegin() const { return !m_shouldBegin || m_shouldBegin(*this); }

private:
    friend class Window;
    Action m_action;
    ShouldBegin m_shouldBegin;
    QPointF m_start;
    QPointF m_velocity;
};

} // namespace pf
