/*
 * Builds a fixed-size pin whose picture fills it, and keeps an optional callout that is a child
 * view only while the pin is selected; replacing the callout, changing selection and hit testing
 * all keep to that rule.
 */
#include "app/merchants/nearby/CustomAnnotationView.h"

#include "platform/ui/ImageView.h"

namespace {

constexpr qreal kCustomPinWidth = 20;
constexpr qreal kCustomPinHeight = 25;

} // namespace

CustomAnnotationView::CustomAnnotationView(pf::Annotation *annotation, const QString &reuseIdentifier)
    : AnnotationView(annotation, reuseIdentifier)
{
    setBounds(QRectF(0, 0, kCustomPinWidth, kCustomPinHeight));
    setBackgroundColor(pf::Color::clear());
    m_portraitImageView = new pf::ImageView(QRectF(0, 0, kCustomPinWidth, kCustomPinHeight));
    addSubview(m_portraitImageView);
}

CustomAnnotationView::~CustomAnnotationView()
{
    // A callout never shown belongs to nobody yet; one shown before stays a child of this view.
    if (m_calloutView && !m_calloutView->superview() && !m_calloutView->parent())
        delete m_calloutView;
}

void CustomAnnotationView::setCalloutView(pf::View *callout)
{
    if (callout == m_calloutView)
        return;
    if (m_calloutView) {
        m_calloutView->removeFromSuperview();
        // The old callout is detached and deleted later, and the new one is added at once only
        // when the pin is already selected.
        m_calloutView->deleteLater();
    }
    m_calloutView = callout;
    if (m_calloutView && isSelected())
        addSubview(m_calloutView);
}

pf::Image CustomAnnotationView::portrait() const
{
    return m_portraitImageView->image();
}

void CustomAnnotationView::setPortrait(const pf::Image &portrait)
{
    m_portraitImageView->setImage(portrait);
}

void CustomAnnotationView::setSelected(bool selected, bool animated)
{
    // Nothing is added or removed unless the state actually changes, so the callout is never added
    // twice; the base state is updated afterwards.
    if (isSelected() != selected && m_calloutView) {
        if (selected)
            addSubview(m_calloutView);
        else
            m_calloutView->removeFromSuperview();
    }
    AnnotationView::setSelected(selected, animated);
}

bool CustomAnnotationView::pointInside(const QPointF &point) const
{
    if (AnnotationView::pointInside(point))
        return true;
    // While the pin is selected, a point outside it still counts as a hit when it falls inside the
    // callout, once converted into the callout's own coordinates.
    return isSelected() && m_calloutView &&
           m_calloutView->pointInside(m_calloutView->convertPointFrom(point, this));
}
