#include "platform/ui/RefreshTableHeaderView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace pf {

namespace {

const Color kBackground = Color::rgb255(226, 231, 237);
const Color kText = Color::rgb255(87, 108, 137);

} // namespace

RefreshTableHeaderView::RefreshTableHeaderView(const QRectF &frame) : View(frame)
{
    setBackgroundColor(kBackground);
    m_status = new Label;
    m_status->setFont(Font::boldSystemFont(13));
    m_status->setTextColor(kText);
    m_status->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_status);
    m_lastUpdated = new Label;
    m_lastUpdated->setFont(Font::systemFont(12));
    m_lastUpdated->setTextColor(kText);
    m_lastUpdated->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_lastUpdated);
    setState(State::Normal);
}

RefreshTableHeaderView::~RefreshTableHeaderView() = default;

QString RefreshTableHeaderView::statusText() const
{
    return m_status->text();
}
QString RefreshTableHeaderView::lastUpdatedText() const
{
    return m_lastUpdated->text();
}

void RefreshTableHeaderView::layoutSubviews()
{
    const QSizeF size = frame().size();
    m_lastUpdated->setFrame({0, size.height() - 30, size.width(), 20});
    m_status->setFrame({0, size.height() - 48, size.width(), 20});
}

void RefreshTableHeaderView::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::Normal:
        m_status->setText(QStringLiteral("下拉可以刷新"));
        break;
    case State::Pulling:
        m_status->setText(QStringLiteral("松开即可刷新"));
        break;
    case State::Loading:
        m_status->setText(QStringLiteral("正在加载..."));
        break;
    }
    update();
}

bool RefreshTableHeaderView::isLoading()
{
    return m_delegate && m_delegate->refreshTableHeaderDataSourceIsLoading(this);
}

void RefreshTableHeaderView::refreshLastUpdatedDate()
{
    const QDateTime date =
        m_delegate ? m_delegate->refreshTableHeaderDataSourceLastUpdated(this) : QDateTime();
    m_lastUpdated->setText(date.isValid() ? QStringLiteral("最后更新: ") +
                                                date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                          : QString());
}

void RefreshTableHeaderView::refreshScrollViewDidScroll(ScrollView *scrollView)
{
    const qreal y = scrollView->contentOffset().y();
    if (m_state == State::Loading) {
        // While loading, scrolling the rows up by hand closes the header as far as they go.
        if (scrollView->isDragging()) {
            EdgeInsets inset = scrollView->contentInset();
            inset.top = std::min(std::max<qreal>(-y, 0), kLoadingHeight);
            scrollView->setContentInset(inset);
        }
        return;
    }
    if (!scrollView->isDragging())
        return;
    const bool loading = isLoading();
    if (m_state == State::Pulling && y > -kTriggerDistance && y < 0 && !loading)
        setState(State::Normal);
    else if (m_state == State::Normal && y < -kTriggerDistance && !loading)
        setState(State::Pulling);
    if (scrollView->contentInset().top != 0) {
        EdgeInsets inset = scrollView->contentInset();
        inset.top = 0;
        scrollView->setContentInset(inset);
    }
}

void RefreshTableHeaderView::refreshScrollViewDidEndDragging(ScrollView *scrollView)
{
    if (m_state == State::Loading || isLoading())
        return;
    if (scrollView->contentOffset().y() > -kTriggerDistance)
        return;
    setState(State::Loading);
    EdgeInsets inset = scrollView->targetContentInset();
    inset.top = kLoadingHeight;
    scrollView->animateContentInset(inset, 0.2);
    if (m_delegate)
        m_delegate->refreshTableHeaderDidTriggerRefresh(this);
}

void RefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView)
{
    EdgeInsets inset = scrollView->targetContentInset();
    inset.top = 0;
    scrollView->animateContentInset(inset, 0.3);
    setState(State::Normal);
    refreshLastUpdatedDate();
}

void RefreshTableHeaderView::draw(QPainter &painter, const QRectF &rect)
{
    // An arrow that turns up while pulled, or a spinner while loading, left of the texts.
    const QPointF centre(rect.width() / 2 - 95, rect.height() - 38);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_state == State::Loading) {
        QPen pen(kText.toQColor(), 2, Qt::SolidLine, Qt::RoundCap);
        for (int i = 0; i < 8; ++i) {
            QColor c = kText.toQColor();
            c.setAlphaF(0.25 + 0.75 * i / 7.0);
            pen.setColor(c);
            painter.setPen(pen);
            const double a = i * M_PI / 4;
            painter.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * 5,
                             centre + QPointF(std::cos(a), std::sin(a)) * 9);
        }
        return;
    }
    painter.setPen(QPen(kText.toQColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal dir = m_state == State::Pulling ? -1 : 1;
    painter.drawLine(centre + QPointF(0, -12 * dir), centre + QPointF(0, 12 * dir));
    QPainterPath head;
    head.moveTo(centre + QPointF(-6, 6 * dir));
    head.lineTo(centre + QPointF(0, 12 * dir));
    head.lineTo(centre + QPointF(6, 6 * dir));
    painter.drawPath(head);
}

} // namespace pf
