// The base of the view tree: a rectangle in its superview's coordinates that draws a background and
// holds ordered subviews, on Qt's graphics scene.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/ViewTransform.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

class GestureRecognizer;
class Window;

class View : public QGraphicsObject {
    Q_OBJECT
public:
    explicit View(const QRectF &frame = {});
    ~View() override;

    // Geometry. The frame is in the superview's coordinates; the bounds' origin is the point of this
    // view's own coordinates shown at its top-left corner, so moving it shifts every subview.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    QRectF bounds() const { return {m_boundsOrigin, m_frame.size()}; }
    void setBounds(const QRectF &bounds);
    QPointF boundsOrigin() const { return m_boundsOrigin; }
    void setBoundsOrigin(const QPointF &origin);
    QPointF center() const { return m_frame.center(); }
    void setCenter(const QPointF &center);
    // Scale, rotation and translation about the centre. Drawing, hit testing and coordinate conversion
    // honour it; the frame stays as it is. Animated like the frame inside Animation::animate.
    ViewTransform viewTransform() const { return m_transform; }
    void setViewTransform(const ViewTransform &transform);

    // The tree. A view added to another belongs to it; a removed view belongs to its former superview
    // until it is added somewhere else, so it may be kept and added again.
    View *superview() const { return m_superview; }
    const std::vector<View *> &subviews() const { return m_subviews; }
    void addSubview(View *view);
    void insertSubview(View *view, int index);
    void insertSubviewBelow(View *view, View *sibling);
    void insertSubviewAbove(View *view, View *sibling);
    void bringSubviewToFront(View *view);
    void sendSubviewToBack(View *view);
    void removeFromSuperview();
    bool isDescendantOf(const View *view) const;
    Window *window() const;
    // Every subview (depth first) that is a T.
    template <class T> std::vector<T *> subviewsOfType(bool recursive = true) const;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This view or the first descendant (depth first) with the tag.
    View *viewWithTag(int tag) const;

    // Appearance.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color &color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(const Color &color);
    bool clipsToBounds() const { return m_clips; }
    void setClipsToBounds(bool clips);
    struct Shadow {
        Color color = Color::black();
        QPointF offset{0, -3};
        qreal opacity = 0;
        qreal radius = 3;
    };
    Shadow shadow() const { return m_shadow; }
    void setShadow(const Shadow &shadow);
    // Shown on screen: neither it nor an ancestor hidden, every alpha above 0, and in a window.
    bool isVisibleOnScreen() const;

    // Layout.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual QSizeF sizeThatFits(const QSizeF &size) const
    {
        return size.isValid() ? m_frame.size() : QSizeF();
    }
    void sizeToFit();
    void setNeedsDisplay() { update(); }

    // Coordinates: points and rectangles in this view's bounds coordinates to and from another view's
    // (null means the window's).
    QPointF convertPointTo(const QPointF &point, const View *view) const;
    QPointF convertPointFrom(const QPointF &point, const View *view) const;
    QRectF convertRectTo(const QRectF &rect, const View *view) const;
    QRectF convertRectFrom(const QRectF &rect, const View *view) const;

    // Touches.
    bool isUserInteractionEnabled() const { return m_interaction; }
    void setUserInteractionEnabled(bool enabled) { m_interaction = enabled; }
    // The deepest view that takes a touch at `point` (bounds coordinates), or null. Hidden views, views
    // of alpha 0 and views with interaction off take none.
    virtual View *hitTest(const QPointF &point);
    virtual bool pointInside(const QPointF &point) const;
    // Lets an owner replace the answer of hitTest; it gets the point and the usual answer.
    using HitTestOverride = std::function<View *(const QPointF &point, View *usual)>;
    void setHitTestOverride(HitTestOverride override) { m_hitTestOverride = std::move(override); }

    // Points in this view's bounds coordinates. Unhandled touches go to the superview.
    virtual void touchesBegan(const QPointF &point);
    virtual void touchesMoved(const QPointF &point);
    virtual void touchesEnded(const QPointF &point);
    virtual void touchesCancelled();
    // A view that handles its own taps (a control) keeps them from its ancestors' tap recognisers.
    virtual bool takesTapsFirst() const { return false; }
    // Wheel scrolling under the pointer; answer true when taken.
    virtual bool wheelScrolled(const QPointF &delta);

    void addGestureRecognizer(std::unique_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(GestureRecognizer *recognizer);
    std::vector<GestureRecognizer *> gestureRecognizers() const;
    // Adds a single-tap recogniser calling `action` and switches interaction on.
    GestureRecognizer *addTapAction(std::function<void()> action);

    // The text the view shows (a label's text, a button's title), for readers such as the test driver.
    virtual QString shownText() const { return {}; }
    // The Qt widget that edits text for this view, when it is a text input.
    virtual QWidget *inputWidget() const { return nullptr; }

    // Keyboard focus.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder when it is this view or inside it.
    bool endEditing(bool force = true);

    // Graphics item.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Called by the window when this view gains or loses first responder, before the keyboard's
    // notifications go out.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
    // Draws the content over the background, in a rectangle of the view's size at (0, 0).
    virtual void draw(QPainter &painter, const QRectF &rect);
    // Called after the size changed.
    virtual void frameChanged() {}
    virtual void didMoveToWindow() {}
    // The shown geometry, which trails the frame while an animation runs.
    QRectF shownFrame() const { return m_shown; }

private:
    friend class Animation;
    friend class AnimationDriver;
    friend class RepeatingAnimation;
    friend class Window;
    void place();
    void restack();
    void attach(View *view, int index);
    void detach();
    void notifyWindowChanged();
    void setShownFrame(const QRectF &frame);
    void setShownAlpha(qreal alpha);
    void setShownTransform(const ViewTransform &transform);
    // A repeating animation's transform, drawn on top of the view's own.
    void setRepeatingTransform(const ViewTransform &transform);
    void applyTransform();
    // Maps a point of the superview's bounds to this view's bounds, by the frame and the set transform.
    QPointF pointFromSuperview(const QPointF &point) const;

    QRectF m_frame;
    QRectF m_shown;
    QPointF m_boundsOrigin;
    ViewTransform m_transform;
    ViewTransform m_shownTransform;
    ViewTransform m_repeatingTransform;
    View *m_superview = nullptr;
    std::vector<View *> m_subviews;
    std::vector<std::unique_ptr<GestureRecognizer>> m_recognizers;
    HitTestOverride m_hitTestOverride;
    Color m_background;
    Color m_borderColor = Color::black();
    Shadow m_shadow;
    qreal m_alpha = 1;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
    int m_tag = 0;
    bool m_hidden = false;
    bool m_clips = false;
    bool m_interaction = true;
    bool m_needsLayout = true;
    bool m_layoutQueued = false;
};

template <class T> std::vector<T *> View::subviewsOfType(bool recursive) const
{
    std::vector<T *> found;
    for (View *child : m_subviews) {
        if (auto *typed = dynamic_cast<T *>(child))
            found.push_back(typed);
        if (recursive) {
            auto deeper = child->subviewsOfType<T>(true);
            found.insert(found.end(), deeper.begin(), deeper.end());
        }
    }
    return found;
}

} // namespace pf
