// The pin of the nearby maps: a 20 × 25 picture that carries a callout of its own (a merchant's or the
// community's), shown above it while selected; the callout takes its taps although it lies outside the
// pin.
#pragma once

#include "platform/device/AnnotationView.h"

namespace pf {
class ImageView;
} // namespace pf

class CustomAnnotationView : public pf::AnnotationView {
    Q_OBJECT
public:
    CustomAnnotationView(pf::Annotation *annotation, const QString &reuseIdentifier);
    ~CustomAnnotationView() override;

    // The view owns its callout; setting another releases the one before.
    void setCalloutView(pf::View *callout);
    pf::Image portrait() const;
    void setPortrait(const pf::Image &portrait);

    void setSelected(bool selected, bool animated) override;
    bool pointInside(const QPointF &point) const override;

private:
    pf::View *m_calloutView = nullptr;
    pf::ImageView *m_portraitImageView = nullptr;
};
