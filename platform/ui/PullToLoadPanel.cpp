/*
 * Drives the panel through its three states: a subclass reports drag progress through trackPull,
 * the release through startLoadingIfPast and the end of loading through closeAfterLoading. The
 * panel changes its status label and the scroll view's content inset at the edge given to the
 * constructor. That edge is a pointer to an EdgeInsets member, so the same steps open the top
 * inset for a header or the bottom one for a footer. Before any state change it asks the
 * subclass's delegate hooks whether loading is already under way.
 */
#include "platform/ui/PullToLoadPanel.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <cmath>

namespace pf {

PullToLoadPanel::PullToLoadPanel(const QRectF &frame, qreal EdgeInsets::*edge, const QString &normalText,
                                 const QString &pullingText)
    : View(frame), m_edge(edge), m_normalText(normalText), m_pullingText(pullingText)
{
    setBackgroundColor(Color::rgb255(226, 231, 237));
    m_status = new Label;
    m_status->setFont(Font::boldSystemFont(13));
    m_status->setTextColor(textColor());
    m_status->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_status);
    // m_status must already exist here, because setState writes the normal text into it.
    setState(State::Normal);
}

PullToLoadPanel::~PullToLoadPanel() = default;

Color PullToLoadPanel::textColor()
{
    return Color::rgb255(87, 108, 137);
}

QString PullToLoadPanel::statusText() const
{
    return m_status->text();
}

void PullToLoadPanel::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::Normal:
        m_status->setText(m_normalText);
        break;
    case State::Pulling:
        m_status->setText(m_pullingText);
        break;
    case State::Loading:
        // The loading text is fixed here and is not one of the texts passed to the constructor.
        m_status->setText(QStringLiteral("正在加载..."));
        break;
    }
    // Repaints the panel, because what it draws depends on the state.
    update();
}

void PullToLoadPanel::trackPull(bool fallsBack, bool passes)
{
    const bool loading = delegateIsLoading();
    // A panel in Loading, or one whose delegate reports loading, keeps its state; this method
    // never leaves Loading.
    if (m_state == State::Pulling && fallsBack && !loading)
        setState(State::Normal);
    else if (m_state == State::Normal && passes && !loading)
        setState(State::Pulling);
}

void PullToLoadPanel::startLoadingIfPast(ScrollView *scrollView, bool past)
{
    if (m_state == State::Loading || delegateIsLoading() || !past)
        return;
    setState(State::Loading);
    // Starts from the scroll view's target inset, so an inset animation still under way is built
    // on rather than one of its passing frames.
    EdgeInsets inset = scrollView->targetContentInset();
    // Only the chosen edge changes; the other three inset values are kept.
    inset.*m_edge = kLoadingHeight;
    scrollView->animateContentInset(inset, 0.2);
    tellDelegateToLoad();
}

void PullToLoadPanel::closeAfterLoading(ScrollView *scrollView)
{
    EdgeInsets inset = scrollView->targetContentInset();
    inset.*m_edge = 0;
    scrollView->animateContentInset(inset, 0.3);
    setState(State::Normal);
}

void PullToLoadPanel::drawSpinner(QPainter &painter, const QPointF &centre) const
{
    for (int i = 0; i < 8; ++i) {
        QColor c = textColor().toQColor();
        // Alpha rises from 0.25 for the first spoke to 1.0 for the eighth (i = 7).
        c.setAlphaF(0.25 + 0.75 * i / 7.0);
        painter.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
        // Draws eight spokes 45 degrees apart, each running from radius 5 to radius 9 around the
        // centre.
        const double a = i * M_PI / 4;
        const QPointF d(std::cos(a), std::sin(a));
        painter.drawLine(centre + d * 5, centre + d * 9);
    }
}

} // namespace pf
