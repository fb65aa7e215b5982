/*
 * Shows one banner per window as an overlay that slides down from above its offset, waits, then
 * slides back up and deletes itself. show() removes any banner not already hiding, builds the new
 * one just out of view, then drop() animates it in and arms a timer for hide(); a delay puts one
 * more timer in front of drop(). hide() marks the banner as hiding and slides it away, and
 * remove() does the final teardown. Because current() skips banners marked hiding, a banner
 * sliding out never counts as the one showing.
 */
#include "platform/ui/NoticeBanner.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pf {

namespace {

Window *resolve(Window *window)
{
    return window ? window : Window::keyWindow();
}

// Blue has no colour of its own here: it breaks out to the shared return, as any unlisted value
// would.
QColor tint(NoticeBanner::Style style)
{
    switch (style) {
    case NoticeBanner::Style::Red:
        return QColor(206, 54, 54);
    case NoticeBanner::Style::Green:
        return QColor(60, 160, 80);
    case NoticeBanner::Style::Blue:
        break;
    }
    return QColor(44, 112, 196);
}

} // namespace

// The banner starts a full height above its resting top, e.g. offset 20 starts it at -24, so
// drop() only has to move it down to the offset.
NoticeBanner::NoticeBanner(Args args, Window *window)
    : View(QRectF(0, args.offset - kHeight, window->bounds().width(), kHeight)), m_args(std::move(args))
{
    setAlpha(0.95);
    m_label = new Label({}, m_args.title);
    m_label->setFont(Font::boldSystemFont(15));
    m_label->setTextColor(Color::whiteColor());
    m_label->setNumberOfLines(2);
    addSubview(m_label);
}

NoticeBanner *NoticeBanner::current(Window *window)
{
    window = resolve(window);
    if (!window)
        return nullptr;
    for (View *child : window->subviews()) {
        // A banner that is already sliding out is passed over, so show() leaves it to finish its
        // own animation and removal.
        if (auto *banner = dynamic_cast<NoticeBanner *>(child); banner && !banner->m_hiding)
            return banner;
    }
    return nullptr;
}

NoticeBanner *NoticeBanner::show(Args args, Window *window)
{
    window = resolve(window);
    if (!window)
        return nullptr;
    if (NoticeBanner *old = current(window))
        old->remove();
    auto *banner = new NoticeBanner(std::move(args), window);
    window->addOverlay(banner);
    // Lays out the label now so it is already in place when the slide-in starts.
    banner->layoutIfNeeded();
    // With a delay, m_timer first holds the pending drop; drop() then reuses it for the hide
    // timer, and a hide() during the delay cancels the drop.
    if (banner->m_args.delay > 0)
        banner->m_timer = Timer::after(banner->m_args.delay, banner, [banner] { banner->drop(); });
    else
        banner->drop();
    return banner;
}

QString NoticeBanner::title() const
{
    return m_args.title;
}

void NoticeBanner::drop()
{
    QRectF shown = frame();
    shown.moveTop(m_args.offset);
    Animation::animate(kSlideDuration, [this, shown] { setFrame(shown); });
    // The banner stays for the slide-in plus `seconds`, with a negative value counting as zero.
    m_timer = Timer::after(kSlideDuration + std::max(0.0, m_args.seconds), this, [this] { hide(); });
    if (m_args.background == Background::Lines) {
        m_lineTimer = Timer::every(0.05, this, [this] {
            // The phase steps 0 to 15 every 0.05 s; the cycle length matches the 16-point line
            // spacing in draw(), so the lines seem to move without a jump.
            m_linePhase = std::fmod(m_linePhase + 1, 16);
            update();
        });
    }
}

void NoticeBanner::hide()
{
    if (m_hiding)
        return;
    m_hiding = true;
    m_timer.cancel();
    QRectF gone = frame();
    gone.moveTop(m_args.offset - kHeight);
    // The completion guard skips remove() when the banner has already been deleted, e.g. by a
    // newer show() replacing it.
    QPointer<NoticeBanner> self(this);
    Animation::animate(
        kSlideDuration, [this, gone] { setFrame(gone); },
        [self](bool) {
            if (self)
                self->remove();
        });
}

void NoticeBanner::remove()
{
    m_hiding = true;
    m_timer.cancel();
    m_lineTimer.cancel();
    removeFromSuperview();
    setHidden(true);
    deleteLater();
}

void NoticeBanner::touchesEnded(const QPointF &)
{
    // hide() runs before the action so that a banner the action shows does not remove this one,
    // because current() already skips it.
    if (m_args.tapped && !m_hiding) {
        auto tapped = m_args.tapped;
        hide();
        tapped();
    }
}

void NoticeBanner::layoutSubviews()
{
    // Leaves 40 points on the right for the disclosure circle drawn 22 points in from the edge.
    const qreal right = m_args.showsDisclosure ? 40 : 12;
    m_label->setFrame({12, 0, frame().width() - 12 - right, frame().height()});
}

void NoticeBanner::draw(QPainter &painter, const QRectF &rect)
{
    const QColor base = tint(m_args.style);
    painter.fillRect(rect, base);
    if (m_args.background == Background::Gradient) {
        QLinearGradient g(rect.topLeft(), rect.bottomLeft());
        g.setColorAt(0, QColor(255, 255, 255, 60));
        g.setColorAt(1, QColor(0, 0, 0, 40));
        painter.fillRect(rect, g);
    } else if (m_args.background == Background::Lines) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 28), 6));
        // Each line rises one banner height to the right; starting one height and one spacing left
        // of zero keeps the left edge covered for every phase.
        for (qreal x = -rect.height() - 16 + m_linePhase; x < rect.width(); x += 16)
            painter.drawLine(QPointF(x, rect.bottom()), QPointF(x + rect.height(), rect.top()));
    }
    if (m_args.showsDisclosure) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        const QPointF c(rect.right() - 22, rect.center().y());
        painter.drawEllipse(c, 10, 10);
        QPainterPath chevron;
        chevron.moveTo(c + QPointF(-2, -5));
        chevron.lineTo(c + QPointF(3, 0));
        chevron.lineTo(c + QPointF(-2, 5));
        painter.drawPath(chevron);
    }
}

} // namespace pf
