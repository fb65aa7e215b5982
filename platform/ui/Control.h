// A view that turns touches into events: touch down, touch up inside, value changed, editing. Targets
// are closures; a control may be enabled, highlighted while pressed, and selected.
#pragma once

#include "platform/ui/View.h"

#include <QFlags>
#include <functional>
#include <vector>

namespace pf {

class Control : public View {
    Q_OBJECT
public:
    enum Event {
        TouchDown = 1 << 0,
        TouchUpInside = 1 << 1,
        TouchUpOutside = 1 << 2,
        TouchCancel = 1 << 3,
        ValueChanged = 1 << 4,
        EditingDidBegin = 1 << 5,
        EditingChanged = 1 << 6,
        EditingDidEnd = 1 << 7,
        EditingDidEndOnExit = 1 << 8,
    };
    Q_DECLARE_FLAGS(Events, Event)

    enum State { Normal = 0, Highlighted = 1 << 0, Disabled = 1 << 1, Selected = 1 << 2 };

    explicit Control(const QRectF &frame = {});

    using Action = std::function<void(Control *sender)>;
    // Returns an id for removeTarget.
    int addTarget(Events events, Action action);
    void removeTarget(int id);
    // Runs the actions registered for `event`, in the order they were added.
    void sendActions(Event event);

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    int state() const;

    bool isTracking() const { return m_tracking; }

    bool takesTapsFirst() const override { return true; }
    void touchesBegan(const QPointF &point) override;
    void touchesMoved(const QPointF &point) override;
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override;

protected:
    virtual void stateChanged() { update(); }
    // How far outside the bounds a touch still counts as inside.
    static constexpr qreal kTouchMargin = 70;

private:
    struct Target {
        int id;
        Events events;
        Action action;
    };
    std::vector<Target> m_targets;
    int m_nextId = 1;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_tracking = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Control::Events)

} // namespace pf
