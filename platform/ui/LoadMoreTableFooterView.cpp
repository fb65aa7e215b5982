/*
 * A footer that sits at the end of a scroll view's content and turns a pull beyond that end into a
 * load. Every scroll event moves it to the content's end, and while dragging it reports how far
 * the pull has gone. Ending a drag past kTriggerDistance starts loading, and the owner's finished
 * call closes it. The shared pull, loading and closing behaviour lives in PullToLoadPanel; this
 * class supplies the overscroll figure and the delegate calls.
 */
#include "platform/ui/LoadMoreTableFooterView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <algorithm>

namespace pf {

// The panel is given the bottom inset to open and its two prompt texts.
LoadMoreTableFooterView::LoadMoreTableFooterView(const QRectF &frame)
    : PullToLoadPanel(frame, &EdgeInsets::bottom, QStringLiteral("上拉加载更多"),
                      QStringLiteral("松开即可加载更多"))
{}

LoadMoreTableFooterView::~LoadMoreTableFooterView() = default;

void LoadMoreTableFooterView::layoutSubviews()
{
    statusLabel()->setFrame({0, 20, frame().width(), 20});
}

bool LoadMoreTableFooterView::delegateIsLoading()
{
    // With no delegate, nothing counts as loading.
    return m_delegate && m_delegate->loadMoreTableFooterDataSourceIsLoading(this);
}

void LoadMoreTableFooterView::tellDelegateToLoad()
{
    if (m_delegate)
        m_delegate->loadMoreTableFooterDidTriggerLoadMore(this);
}

qreal LoadMoreTableFooterView::overscroll(ScrollView *scrollView)
{
    // end is the offset at which the content's bottom is in view, and never below 0. Example:
    // content 1000 high in a 500-point view at offset 560 is pulled 60; content 300 high in the
    // same view at offset 70 is pulled 70.
    const qreal end = std::max<qreal>(0, scrollView->contentSize().height() - scrollView->bounds().height());
    return scrollView->contentOffset().y() - end;
}

void LoadMoreTableFooterView::followContent(ScrollView *scrollView)
{
    const qreal y = scrollView->contentSize().height();
    if (frame().y() != y)
        setFrame({frame().x(), y, frame().width(), frame().height()});
}

void LoadMoreTableFooterView::loadMoreScrollViewDidScroll(ScrollView *scrollView)
{
    followContent(scrollView);
    // No tracking while loading or when the scroll is not a drag.
    if (state() == State::Loading || !scrollView->isDragging())
        return;
    const qreal pulled = overscroll(scrollView);
    // Passes whether the pull is short of the threshold and whether it is past it; at exactly the
    // threshold both are false.
    trackPull(pulled<kTriggerDistance, pulled> kTriggerDistance);
}

void LoadMoreTableFooterView::loadMoreScrollViewDidEndDragging(ScrollView *scrollView)
{
    followContent(scrollView);
    startLoadingIfPast(scrollView, overscroll(scrollView) > kTriggerDistance);
}

void LoadMoreTableFooterView::loadMoreScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView)
{
    // The panel closes first, then follows the content again, which the load may have lengthened.
    closeAfterLoading(scrollView);
    followContent(scrollView);
}

void LoadMoreTableFooterView::draw(QPainter &painter, const QRectF &rect)
{
    if (state() != State::Loading)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    drawSpinner(painter, QPointF(rect.width() / 2 - 80, 30));
}

} // namespace pf
