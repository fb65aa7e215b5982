/*
 * Keeps at most one HUD overlay per window. It spans the window and draws a dark rounded box with
 * a spinner, check or cross, plus an optional label below. show() finds or creates the HUD, brings
 * it to the top and returns it to spinning. showMark() switches it to a mark and arms a timer for
 * startFade(), and the fade's completion calls remove() only if no later call has cleared
 * m_fading. Every path that stops the spinner clears the HUD's network-activity busy flag, and
 * destruction clears it too.
 */
#include "platform/ui/ProgressHud.h"

#include "platform/foundation/NetworkActivity.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace pf {

namespace {

constexpr qreal kMinBox = 100;
constexpr qreal kMaxTextWidth = 200;
constexpr qreal kPadding = 14;
constexpr qreal kMarkSize = 28;

Window *resolve(Window *window)
{
    return window ? window : Window::keyWindow();
}

} // namespace

ProgressHud::ProgressHud(Window *window) : View(window->bounds())
{
    m_label = new Label;
    m_label->setFont(Font::systemFont(15));
    m_label->setTextColor(Color::whiteColor());
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_label->setNumberOfLines(0);
    addSubview(m_label);
    // A HUD that goes with its window takes its part of the network-activity indicator along.
    const void *key = this;
    // The pointer is kept only as a key, so the lambda never uses the object that is being
    // destroyed.
    connect(this, &QObject::destroyed, [key] { NetworkActivity::setBusy(key, false); });
}

ProgressHud *ProgressHud::current(Window *window)
{
    window = resolve(window);
    if (!window)
        return nullptr;
    for (View *child : window->subviews()) {
        // remove() detaches the HUD from the window at once, so a HUD that is waiting for
        // deleteLater is never returned here.
        if (auto *hud = dynamic_cast<ProgressHud *>(child))
            return hud;
    }
    return nullptr;
}

ProgressHud *ProgressHud::show(const QString &status, MaskType mask, Window *window)
{
    window = resolve(window);
    if (!window)
        return nullptr;
    ProgressHud *hud = current(window);
    if (!hud) {
        hud = new ProgressHud(window);
        window->addOverlay(hud);
    } else {
        window->addOverlay(hud); // back on top
    }
    // Cancelling the pending fade and clearing m_fading stops a running fade from removing the HUD
    // once its animation completes.
    hud->m_fadeTimer.cancel();
    hud->m_fading = false;
    hud->setAlpha(1);
    hud->m_mask = mask;
    hud->m_state = State::Spinning;
    // The status bar's network-activity indicator runs while the HUD spins.
    NetworkActivity::setBusy(hud, true);
    // Only the Black mask dims the window; Clear and None have a transparent background.
    hud->setBackgroundColor(mask == MaskType::Black ? Color::white(0, 0.5f) : Color::clear());
    hud->setStatus(status);
    return hud;
}

void ProgressHud::dismiss(Window *window)
{
    if (ProgressHud *hud = current(window))
        hud->remove();
}

void ProgressHud::setStatus(const QString &status)
{
    m_label->setText(status);
    setNeedsLayout();
    // Lays out at once, so the label and box size match the new text before the next draw.
    layoutIfNeeded();
    update();
}

QString ProgressHud::text() const
{
    return m_label->text();
}

void ProgressHud::showSuccess(const QString &text, double seconds)
{
    showMark(State::Success, text, seconds);
}

void ProgressHud::showError(const QString &text, double seconds)
{
    showMark(State::Error, text, seconds);
}

void ProgressHud::showMark(State state, const QString &text, double seconds)
{
    m_state = state;
    NetworkActivity::setBusy(this, false);
    m_fading = false;
    setAlpha(1);
    setStatus(text);
    // A negative time counts as zero, so the fade starts on the next timer tick.
    m_fadeTimer = Timer::after(std::max(0.0, seconds), this, [this] { startFade(); });
}

void ProgressHud::startFade()
{
    m_fading = true;
    QPointer<ProgressHud> self(this);
    Animation::animate(
        kFadeDuration, [this] { setAlpha(0); },
        [self](bool) {
            // show() or showMark() clears m_fading, so the HUD that was reused in the meantime
            // stays on screen.
            if (self && self->m_fading)
                self->remove();
        });
}

void ProgressHud::remove()
{
    NetworkActivity::setBusy(this, false);
    m_fadeTimer.cancel();
    m_fading = false;
    removeFromSuperview();
    setHidden(true);
    deleteLater();
}

View *ProgressHud::hitTest(const QPointF &point)
{
    // Returning null lets touches reach the views below; with a mask, the full-window HUD takes
    // any point inside it.
    if (m_mask == MaskType::None || isHidden())
        return nullptr;
    return pointInside(point) ? this : nullptr;
}

QRectF ProgressHud::boxRect() const
{
    const QSizeF size = frame().size();
    const bool hasText = !m_label->text().isEmpty();
    const QSizeF textSize = hasText ? m_label->sizeThatFits({kMaxTextWidth, 0}) : QSizeF();
    const qreal width = std::max(kMinBox, textSize.width() + 2 * kPadding);
    // The mark uses a 36-point band under the top padding; with no text the height is 14+36+14 =
    // 64, raised to the 100 minimum.
    const qreal height = std::max(kMinBox, kPadding + 36 + (hasText ? 10 + textSize.height() : 0) + kPadding);
    return {(size.width() - width) / 2, (size.height() - height) / 2, width, height};
}

void ProgressHud::layoutSubviews()
{
    const QRectF box = boxRect();
    const QSizeF textSize = m_label->text().isEmpty() ? QSizeF() : m_label->sizeThatFits({kMaxTextWidth, 0});
    // Centres the label horizontally in the box with its bottom one padding above the box's bottom
    // edge.
    m_label->setFrame({box.left() + (box.width() - textSize.width()) / 2,
                       box.bottom() - kPadding - textSize.height(), textSize.width(), textSize.height()});
}

void ProgressHud::draw(QPainter &painter, const QRectF &)
{
    const QRectF box = boxRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(box, 10, 10);
    const bool hasText = !m_label->text().isEmpty();
    // With text, the mark is centred in its 36-point band (14 + 18 from the box top); without
    // text, it sits at the box centre.
    const QPointF centre(box.center().x(), hasText ? box.top() + kPadding + 18 : box.center().y());
    QPen pen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (m_state) {
    case State::Spinning:
        for (int i = 0; i < 12; ++i) {
            QColor c(Qt::white);
            // Twelve spokes at 30-degree steps go from radius 8 to 15, their opacity rising from
            // 0.2 to 1.0 around the circle.
            c.setAlphaF(0.2 + 0.8 * i / 11.0);
            pen.setColor(c);
            pen.setWidthF(2.5);
            painter.setPen(pen);
            const double a = i * M_PI / 6;
            const QPointF d(std::cos(a), std::sin(a));
            painter.drawLine(centre + d * 8, centre + d * 15);
        }
        break;
    case State::Success: {
        painter.setPen(pen);
        QPainterPath path;
        path.moveTo(centre + QPointF(-kMarkSize / 2, 0));
        // With y pointing down, the check goes down from the left point to its low corner and then
        // up to the right.
        path.lineTo(centre + QPointF(-kMarkSize / 6, kMarkSize / 3));
        path.lineTo(centre + QPointF(kMarkSize / 2, -kMarkSize / 3));
        painter.drawPath(path);
        break;
    }
    case State::Error:
        painter.setPen(pen);
        painter.drawLine(centre + QPointF(-kMarkSize / 3, -kMarkSize / 3),
                         centre + QPointF(kMarkSize / 3, kMarkSize / 3));
        painter.drawLine(centre + QPointF(kMarkSize / 3, -kMarkSize / 3),
                         centre + QPointF(-kMarkSize / 3, kMarkSize / 3));
        break;
    }
}

} // namespace pf
