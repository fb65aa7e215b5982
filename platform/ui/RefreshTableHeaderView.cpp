/*
 * Fits the pull-to-load panel to the top edge. The owner forwards the table's scroll and
 * end-of-drag events, and this code turns the vertical content offset into pull distances for the
 * shared state logic. The owner also reports when loading finishes, which closes the inset and
 * refreshes the last-updated line. When a delegate is set, it decides whether loading is under
 * way, receives the refresh request and supplies the time shown. With no delegate, nothing counts
 * as loading and the request goes nowhere.
 */
#include "platform/ui/RefreshTableHeaderView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace pf {

RefreshTableHeaderView::RefreshTableHeaderView(const QRectF &frame)
    : PullToLoadPanel(frame, &EdgeInsets::top, QStringLiteral("下拉可以刷新"), QStringLiteral("松开即可刷新"))
{
    m_lastUpdated = new Label;
    m_lastUpdated->setFont(Font::systemFont(12));
    m_lastUpdated->setTextColor(textColor());
    m_lastUpdated->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_lastUpdated);
}

RefreshTableHeaderView::~RefreshTableHeaderView() = default;

QString RefreshTableHeaderView::lastUpdatedText() const
{
    return m_lastUpdated->text();
}

void RefreshTableHeaderView::layoutSubviews()
{
    const QSizeF size = frame().size();
    m_lastUpdated->setFrame({0, size.height() - 30, size.width(), 20});
    statusLabel()->setFrame({0, size.height() - 48, size.width(), 20});
}

bool RefreshTableHeaderView::delegateIsLoading()
{
    return m_delegate && m_delegate->refreshTableHeaderDataSourceIsLoading(this);
}

void RefreshTableHeaderView::tellDelegateToLoad()
{
    if (m_delegate)
        m_delegate->refreshTableHeaderDidTriggerRefresh(this);
}

void RefreshTableHeaderView::refreshLastUpdatedDate()
{
    // Without a delegate the date is invalid, so the line is emptied.
    const QDateTime date =
        m_delegate ? m_delegate->refreshTableHeaderDataSourceLastUpdated(this) : QDateTime();
    m_lastUpdated->setText(date.isValid() ? QStringLiteral("最后更新: ") +
                                                date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                          : QString());
}

void RefreshTableHeaderView::refreshScrollViewDidScroll(ScrollView *scrollView)
{
    // Pulling down makes the offset negative: y = -70 is 70 points beyond the top of the content.
    const qreal y = scrollView->contentOffset().y();
    if (state() == State::Loading) {
        // While loading, scrolling the rows up by hand closes the header as far as they go.
        if (scrollView->isDragging()) {
            EdgeInsets inset = scrollView->contentInset();
            // For example, a drag to y = -30 leaves a 30-point inset, y = -80 is held at
            // kLoadingHeight (60), and any positive y gives 0.
            inset.top = std::min(std::max<qreal>(-y, 0), kLoadingHeight);
            scrollView->setContentInset(inset);
        }
        return;
    }
    if (!scrollView->isDragging())
        return;
    // Between 0 and -65 a Pulling header falls back to Normal; beyond -65 a Normal header turns to
    // Pulling; exactly -65 changes neither.
    trackPull(y > -kTriggerDistance && y < 0, y < -kTriggerDistance);
    // Outside Loading, a drag forces the top inset back to 0, so no leftover open inset stays in
    // place.
    if (scrollView->contentInset().top != 0) {
        EdgeInsets inset = scrollView->contentInset();
        inset.top = 0;
        scrollView->setContentInset(inset);
    }
}

void RefreshTableHeaderView::refreshScrollViewDidEndDragging(ScrollView *scrollView)
{
    // Unlike trackPull, an offset of exactly -65 counts as past the trigger here.
    startLoadingIfPast(scrollView, scrollView->contentOffset().y() <= -kTriggerDistance);
}

void RefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView)
{
    closeAfterLoading(scrollView);
    // The date is read after closing, so it shows the time the delegate now reports for the load
    // that just finished.
    refreshLastUpdatedDate();
}

void RefreshTableHeaderView::draw(QPainter &painter, const QRectF &rect)
{
    // An arrow that turns up while pulled, or a spinner while loading, left of the texts.
    const QPointF centre(rect.width() / 2 - 95, rect.height() - 38);
    painter.setRenderHint(QPainter::Antialiasing);
    if (state() == State::Loading) {
        drawSpinner(painter, centre);
        return;
    }
    painter.setPen(QPen(textColor().toQColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A dir of -1 flips every y offset, so the arrowhead points up while Pulling and down
    // otherwise.
    const qreal dir = state() == State::Pulling ? -1 : 1;
    painter.drawLine(centre + QPointF(0, -12 * dir), centre + QPointF(0, 12 * dir));
    QPainterPath head;
    // The head is a chevron reaching 6 points either side and meeting at the shaft's tip, at 12 *
    // dir.
    head.moveTo(centre + QPointF(-6, 6 * dir));
    head.lineTo(centre + QPointF(0, 12 * dir));
    head.lineTo(centre + QPointF(6, 6 * dir));
    painter.drawPath(head);
}

} // namespace pf
