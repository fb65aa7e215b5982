// The map's pin: a coloured head on a needle whose tip is the annotation's point; it may drop in from
// above when it is added.
#pragma once

#include "platform/device/AnnotationView.h"

namespace pf {

class PinAnnotationView : public AnnotationView {
    Q_OBJECT
public:
    enum class PinColor { Red, Green, Purple };

    PinAnnotationView(Annotation *annotation, const QString &reuseIdentifier);

    PinColor pinColor() const { return m_color; }
    void setPinColor(PinColor color);
    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool animates) { m_animatesDrop = animates; }

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    PinColor m_color = PinColor::Red;
    bool m_animatesDrop = false;
};

} // namespace pf
