// The system's status bar over the app's window: the time in its middle and, at its left, the
// network-activity indicator spinning while NetworkActivity is active. Before 7.0 the system draws it
// black with white text above the app (whose screens start below it); from 7.0 on it is clear with dark
// text over the top of the app's screens. It takes no touches. The time is read whenever it is drawn.
#pragma once

#include "platform/ui/View.h"

namespace pf {

class ActivityIndicatorView;

class StatusBar : public View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 20;

    explicit StatusBar(qreal width);

    // The status bar the window shows (every window has one), or null.
    static StatusBar *of(const View *window);

    // The time as shown ("HH:mm").
    QString timeText() const;
    bool isNetworkActivityShown() const;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    bool isDark() const;
    void networkActivityChanged();

    ActivityIndicatorView *m_activity = nullptr;
};

} // namespace pf
