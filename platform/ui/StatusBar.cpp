/*
 * Builds a view that takes no touches and holds an activity indicator. A notification observer
 * keeps the indicator in step with NetworkActivity. Each paint draws the current time in the
 * middle. Whether the bar is dark is read from Screen::statusBarHeight at every call.
 */
#include "platform/ui/StatusBar.h"

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NetworkActivity.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

#include <QPainter>

namespace pf {

StatusBar::StatusBar(qreal width) : View(QRectF(0, 0, width, kHeight))
{
    setUserInteractionEnabled(false);
    setBackgroundColor(isDark() ? Color::black() : Color::clear());
    m_activity = new ActivityIndicatorView(isDark() ? ActivityIndicatorView::Style::White
                                                    : ActivityIndicatorView::Style::Gray);
    m_activity->setFrame(QRectF(6, 2, 16, 16));
    addSubview(m_activity);
    NotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(NetworkActivity::ChangedNotification),
        [this](const Notification &) { networkActivityChanged(); });
    // The observer only hears later changes, so the spinner is matched to the current activity
    // here.
    networkActivityChanged();
}

StatusBar *StatusBar::of(const View *window)
{
    if (!window)
        return nullptr;
    // Only direct subviews are searched, and the first StatusBar among them wins.
    for (View *child : window->subviews()) {
        if (auto *bar = dynamic_cast<StatusBar *>(child))
            return bar;
    }
    return nullptr;
}

bool StatusBar::isDark() const
{
    return Screen::statusBarHeight() > 0;
}

QString StatusBar::timeText() const
{
    return DateFormat::format(Date::now(), QStringLiteral("HH:mm"));
}

bool StatusBar::isNetworkActivityShown() const
{
    return m_activity->isAnimating();
}

void StatusBar::networkActivityChanged()
{
    if (NetworkActivity::isActive())
        m_activity->startAnimating();
    else
        m_activity->stopAnimating();
}

void StatusBar::draw(QPainter &painter, const QRectF &rect)
{
    // The base draw runs first, so its background lies under the text.
    View::draw(painter, rect);
    painter.setPen(isDark() ? QColor(Qt::white) : QColor(Qt::black));
    painter.setFont(Font::boldSystemFont(12).toQFont());
    // The time is read while painting, so the shown time changes only when the bar is redrawn.
    painter.drawText(bounds(), Qt::AlignCenter, timeText());
}

} // namespace pf
