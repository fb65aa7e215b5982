#include "platform/ui/LoadMoreTableFooterView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pf {

namespace {

const Color kBackground = Color::rgb255(226, 231, 237);
const Color kText = Color::rgb255(87, 108, 137);

} // namespace

LoadMoreTableFooterView::LoadMoreTableFooterView(const QRectF &frame) : View(frame)
{
    setBackgroundColor(kBackground);
    m_status = new Label;
    m_status->setFont(Font::boldSystemFont(13));
    m_status->setTextColor(kText);
    m_status->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_status);
    setState(State::Normal);
}

LoadMoreTableFooterView::~LoadMoreTableFooterView() = default;

QString LoadMoreTableFooterView::statusText() const
{
    return m_status->text();
}

void LoadMoreTableFooterView::layoutSubviews()
{
    m_status->setFrame({0, 20, frame().width(), 20});
}

void LoadMoreTableFooterView::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::Normal:
        m_status->setText(QStringLiteral("上拉加载更多"));
        break;
    case State::Pulling:
        m_status->setText(QStringLiteral("松开即可加载更多"));
        break;
    case State::Loading:
        m_status->setText(QStringLiteral("正在加载..."));
        break;
    }
    update();
}

bool LoadMoreTableFooterView::isLoading()
{
    return m_delegate && m_delegate->loadMoreTableFooterDataSourceIsLoading(this);
}

qreal LoadMoreTableFooterView::overscroll(ScrollView *scrollView)
{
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
    if (m_state == State::Loading || !scrollView->isDragging())
        return;
    const qreal pulled = overscroll(scrollView);
    const bool loading = isLoading();
    if (m_state == State::Pulling && pulled < kTriggerDistance && !loading)
        setState(State::Normal);
    else if (m_state == State::Normal && pulled > kTriggerDistance && !loading)
        setState(State::Pulling);
}

void LoadMoreTableFooterView::loadMoreScrollViewDidEndDragging(ScrollView *scrollView)
{
    followContent(scrollView);
    if (m_state == State::Loading || isLoading() || overscroll(scrollView) <= kTriggerDistance)
        return;
    setState(State::Loading);
    EdgeInsets inset = scrollView->targetContentInset();
    inset.bottom = kLoadingHeight;
    scrollView->animateContentInset(inset, 0.2);
    if (m_delegate)
        m_delegate->loadMoreTableFooterDidTriggerLoadMore(this);
}

void LoadMoreTableFooterView::loadMoreScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView)
{
    EdgeInsets inset = scrollView->targetContentInset();
    inset.bottom = 0;
    scrollView->animateContentInset(inset, 0.3);
    setState(State::Normal);
    followContent(scrollView);
}

void LoadMoreTableFooterView::draw(QPainter &painter, const QRectF &rect)
{
    if (m_state != State::Loading)
        return;
    const QPointF centre(rect.width() / 2 - 80, 30);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        QColor c = kText.toQColor();
        c.setAlphaF(0.25 + 0.75 * i / 7.0);
        painter.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
        const double a = i * M_PI / 4;
        const QPointF d(std::cos(a), std::sin(a));
        painter.drawLine(centre + d * 5, centre + d * 9);
    }
}

} // namespace pf
