// The view that marks one annotation on a map view: a picture centred on the annotation's point (moved
// by the centre offset), reused by identifier. Selected, it shows the map's callout of title and subtitle
// when it may (`canShowCallout`), centred above it and moved by the callout offset; a subclass draws a
// callout of its own instead and widens `pointInside` so that the callout takes its taps.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace pf {

class Annotation;
class Label;

class AnnotationView : public View {
    Q_OBJECT
public:
    AnnotationView(Annotation *annotation, const QString &reuseIdentifier);

    Annotation *annotation() const { return m_annotation; }
    void setAnnotation(Annotation *annotation);
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    Image image() const { return m_image; }
    // The view takes the picture's size.
    void setImage(const Image &image);
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);
    QPointF calloutOffset() const { return m_calloutOffset; }
    void setCalloutOffset(const QPointF &offset) { m_calloutOffset = offset; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can) { m_canShowCallout = can; }
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable) { m_draggable = draggable; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    // The map's callout while it is shown, else null.
    View *calloutBubble() const { return m_bubble; }

    // Called when the map hands the view out again for another annotation.
    virtual void prepareForReuse();

    bool pointInside(const QPointF &point) const override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    void showBubble();
    void hideBubble();

    Annotation *m_annotation = nullptr;
    QString m_reuseIdentifier;
    Image m_image;
    QPointF m_centerOffset;
    QPointF m_calloutOffset;
    bool m_canShowCallout = false;
    bool m_draggable = false;
    bool m_selected = false;
    View *m_bubble = nullptr;
};

} // namespace pf
