/*
 * Builds the view tree on QGraphicsItem. Each View keeps a logical frame and transform, and a
 * shown frame and transform that an animation may hold back. Its ordered subview list is mirrored
 * into Qt parent items and z values, and its bounds origin shifts where subviews are placed. The
 * frame, transform and alpha setters first offer the change to Animation::record and apply it
 * themselves only when no animation takes it. Layout runs later through a queued call, hit testing
 * tries subviews from front to back, touches pass up to the superview and the root Window holds
 * the first responder.
 */
#include "platform/ui/View.h"

#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace pf {

View::View(const QRectF &frame) : m_frame(frame), m_shown(frame)
{
    setFlag(ItemUsesExtendedStyleOption, false);
    // Puts the item at its initial shown frame.
    place();
}

View::~View()
{
    // The list is moved out first and each child's superview cleared, so a child's destructor does
    // not erase itself from a list that is being walked.
    const std::vector<View *> children = std::move(m_subviews);
    m_subviews.clear();
    for (View *child : children) {
        child->m_superview = nullptr;
        delete child;
    }
    if (m_superview) {
        auto &siblings = m_superview->m_subviews;
        // Leaves the parent with no pointer to this view, which it would otherwise delete again.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_superview = nullptr;
    }
}

// Geometry

void View::setFrame(const QRectF &frame)
{
    const bool resized = frame.size() != m_frame.size();
    m_frame = frame;
    // While an animation records the change, the shown frame is left to the animation and only the
    // logical frame moves.
    if (!Animation::record(this, Animation::Property::Frame))
        setShownFrame(frame);
    // A move alone causes no relayout; only a change of size does.
    if (resized) {
        setNeedsLayout();
        frameChanged();
    }
}

void View::setBounds(const QRectF &bounds)
{
    setBoundsOrigin(bounds.topLeft());
    if (bounds.size() != m_frame.size()) {
        // The centre stays fixed when the size changes. For example, a frame of (0,0,100,100) set
        // to a 50×50 size becomes (25,25,50,50).
        const QPointF c = center();
        QRectF f(QPointF(), bounds.size());
        f.moveCenter(c);
        setFrame(f);
    }
}

void View::setBoundsOrigin(const QPointF &origin)
{
    if (origin == m_boundsOrigin)
        return;
    m_boundsOrigin = origin;
    // Each child's item position subtracts this origin, so every child has to be placed again.
    for (View *child : m_subviews)
        child->place();
}

void View::setCenter(const QPointF &center)
{
    QRectF f = m_frame;
    f.moveCenter(center);
    setFrame(f);
}

void View::setShownFrame(const QRectF &frame)
{
    const bool resized = frame.size() != m_shown.size();
    // boundingRect comes from the shown size, so Qt must be told before that size changes. The
    // transform is rebuilt because its matrix depends on the size.
    if (resized)
        prepareGeometryChange();
    m_shown = frame;
    if (resized)
        applyTransform();
    place();
}

void View::setViewTransform(const ViewTransform &transform)
{
    m_transform = transform;
    if (!Animation::record(this, Animation::Property::Transform))
        setShownTransform(transform);
}

void View::setShownTransform(const ViewTransform &transform)
{
    m_shownTransform = transform;
    applyTransform();
}

void View::setRepeatingTransform(const ViewTransform &transform)
{
    m_repeatingTransform = transform;
    applyTransform();
}

void View::applyTransform()
{
    const QSizeF size = m_shown.size();
    if (m_shownTransform.isIdentity() && m_repeatingTransform.isIdentity())
        QGraphicsItem::setTransform(QTransform());
    else
        QGraphicsItem::setTransform(m_shownTransform.matrix(size) * m_repeatingTransform.matrix(size));
}

QPointF View::pointFromSuperview(const QPointF &point) const
{
    // Uses the logical frame and transform, not the shown ones, so during an animation a point
    // maps to where the view is going.
    QPointF local = point - m_frame.topLeft();
    if (!m_transform.isIdentity())
        local = m_transform.matrix(m_frame.size()).inverted().map(local);
    return local + m_boundsOrigin;
}

void View::setShownAlpha(qreal alpha)
{
    setOpacity(alpha);
}

void View::place()
{
    const QPointF origin = m_superview ? m_superview->m_boundsOrigin : QPointF();
    // For example, a shown x of 10 under a superview whose origin is (0,30) puts the item at
    // (10,-30), which is how a bounds origin scrolls content.
    setPos(m_shown.topLeft() - origin);
    update();
}

// Tree

void View::addSubview(View *view)
{
    insertSubview(view, int(m_subviews.size()));
}

void View::insertSubview(View *view, int index)
{
    // isDescendantOf is true for the view itself and for every ancestor, so inserting one of
    // these, which would make a cycle, is refused.
    if (!view || view == this || isDescendantOf(view))
        return;
    attach(view, index);
}

void View::insertSubviewBelow(View *view, View *sibling)
{
    if (view == sibling)
        return;
    // Detaching first means the sibling's index is taken among the remaining subviews; when the
    // sibling is not found, the view goes to the back.
    if (view && view->m_superview == this)
        view->detach();
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    insertSubview(view, it == m_subviews.end() ? 0 : int(it - m_subviews.begin()));
}

void View::insertSubviewAbove(View *view, View *sibling)
{
    if (view == sibling)
        return;
    if (view && view->m_superview == this)
        view->detach();
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    // When the sibling is not found, the view goes to the front.
    insertSubview(view, it == m_subviews.end() ? int(m_subviews.size()) : int(it - m_subviews.begin()) + 1);
}

void View::bringSubviewToFront(View *view)
{
    if (view && view->m_superview == this)
        insertSubview(view, int(m_subviews.size()));
}

void View::sendSubviewToBack(View *view)
{
    if (view && view->m_superview == this)
        insertSubview(view, 0);
}

void View::attach(View *view, int index)
{
    // The window is recorded before moving so that didMoveToWindow fires only when the window
    // actually changes.
    Window *before = view->window();
    if (view->m_superview)
        view->detach();
    // Any QObject parent left by removeFromSuperview is cleared, so from here on the subview list
    // owns the view.
    view->QObject::setParent(nullptr);
    index = std::clamp(index, 0, int(m_subviews.size()));
    m_subviews.insert(m_subviews.begin() + index, view);
    view->m_superview = this;
    view->setParentItem(this);
    // The z value follows the list index, so later subviews draw above earlier ones.
    restack();
    view->place();
    if (view->window() != before)
        view->notifyWindowChanged();
}

void View::detach()
{
    if (!m_superview)
        return;
    auto &siblings = m_superview->m_subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_superview = nullptr;
}

void View::removeFromSuperview()
{
    if (!m_superview)
        return;
    if (Window *w = window()) {
        View *responder = w->firstResponder();
        // The first responder, whether this view or one inside it, resigns before it leaves its
        // window.
        if (responder && (responder == this || responder->isDescendantOf(this)))
            responder->resignFirstResponder();
    }
    View *former = m_superview;
    detach();
    setParentItem(nullptr);
    if (scene())
        scene()->removeItem(this);
    // The removed view stays a QObject child of its former superview and is destroyed with it
    // unless attach moves it elsewhere first.
    QObject::setParent(former);
    place();
    notifyWindowChanged();
}

void View::restack()
{
    for (size_t i = 0; i < m_subviews.size(); ++i)
        m_subviews[i]->setZValue(qreal(i));
}

void View::notifyWindowChanged()
{
    // Tells this view first, then its subtree depth first.
    didMoveToWindow();
    for (View *child : m_subviews)
        child->notifyWindowChanged();
}

bool View::isDescendantOf(const View *view) const
{
    for (const View *v = this; v; v = v->m_superview) {
        if (v == view)
            return true;
    }
    return false;
}

Window *View::window() const
{
    const View *v = this;
    while (v->m_superview)
        v = v->m_superview;
    // Null when the root of the tree is not a Window.
    return dynamic_cast<Window *>(const_cast<View *>(v));
}

View *View::viewWithTag(int tag) const
{
    // Searches in pre-order, checking this view before its subviews, and returns the first match.
    if (m_tag == tag)
        return const_cast<View *>(this);
    for (View *child : m_subviews) {
        if (View *found = child->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

// Appearance

void View::setHidden(bool hidden)
{
    m_hidden = hidden;
    setVisible(!hidden);
}

void View::setAlpha(qreal alpha)
{
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    if (!Animation::record(this, Animation::Property::Alpha))
        setShownAlpha(m_alpha);
}

void View::setBackgroundColor(const Color &color)
{
    m_background = color;
    update();
}

void View::setCornerRadius(qreal radius)
{
    // shape() depends on the radius.
    prepareGeometryChange();
    m_cornerRadius = std::max(0.0, radius);
    update();
}

void View::setBorderWidth(qreal width)
{
    m_borderWidth = std::max(0.0, width);
    update();
}

void View::setBorderColor(const Color &color)
{
    m_borderColor = color;
    update();
}

void View::setClipsToBounds(bool clips)
{
    m_clips = clips;
    setFlag(ItemClipsChildrenToShape, clips);
    update();
}

void View::setShadow(const Shadow &shadow)
{
    // The shadow can enlarge boundingRect.
    prepareGeometryChange();
    m_shadow = shadow;
    update();
}

bool View::isVisibleOnScreen() const
{
    for (const View *v = this; v; v = v->m_superview) {
        // Any hidden or fully transparent ancestor hides the view.
        if (v->m_hidden || v->m_alpha <= 0)
            return false;
    }
    return window() != nullptr;
}

// Layout

void View::setNeedsLayout()
{
    m_needsLayout = true;
    // Calls made before the event loop runs share one queued pass, which is tracked by
    // m_layoutQueued.
    if (m_layoutQueued)
        return;
    m_layoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutQueued = false;
            layoutIfNeeded();
        },
        Qt::QueuedConnection);
}

void View::layoutIfNeeded()
{
    if (m_needsLayout) {
        // The flag is cleared before layoutSubviews, so a setNeedsLayout made during layout marks
        // the view again and is not lost.
        m_needsLayout = false;
        layoutSubviews();
    }
    // The loop walks a copy, so a layout that changes this view's subviews does not break it.
    const std::vector<View *> children = m_subviews;
    for (View *child : children)
        child->layoutIfNeeded();
}

void View::sizeToFit()
{
    const QSizeF size = sizeThatFits(QSizeF(0, 0));
    // An invalid size from sizeThatFits leaves the frame unchanged.
    if (size.isValid())
        setFrame(QRectF(m_frame.topLeft(), size));
}

// Coordinates

QPointF View::convertPointTo(const QPointF &point, const View *view) const
{
    // The bounds origin is taken off to reach item coordinates and the target's origin is added
    // back; a null target gives scene coordinates.
    const QPointF local = point - m_boundsOrigin;
    if (!view)
        return mapToScene(local);
    return mapToItem(view, local) + view->m_boundsOrigin;
}

QPointF View::convertPointFrom(const QPointF &point, const View *view) const
{
    if (!view)
        return mapFromScene(point) + m_boundsOrigin;
    // The reverse conversion reuses convertPointTo with the two views swapped.
    return view->convertPointTo(point, this);
}

// A transformed view between the two gives the rectangle that holds the transformed one.
QRectF View::convertRectTo(const QRectF &rect, const View *view) const
{
    const QRectF local = rect.translated(-m_boundsOrigin);
    if (!view)
        return mapRectToScene(local);
    return mapRectToItem(view, local).translated(view->m_boundsOrigin);
}

QRectF View::convertRectFrom(const QRectF &rect, const View *view) const
{
    if (!view)
        return mapRectFromScene(rect).translated(m_boundsOrigin);
    return view->convertRectTo(rect, this);
}

// Touches

bool View::pointInside(const QPointF &point) const
{
    return bounds().contains(point);
}

View *View::hitTest(const QPointF &point)
{
    // Hidden, fully transparent or non-interactive views are skipped together with their subtrees.
    if (m_hidden || m_alpha <= 0 || !m_interaction)
        return nullptr;
    View *usual = nullptr;
    // A point outside this view never reaches its subviews, even ones that extend past its bounds.
    if (pointInside(point)) {
        // Tries subviews from the last, which is frontmost, and stops at the first one that takes
        // the point.
        for (auto it = m_subviews.rbegin(); it != m_subviews.rend() && !usual; ++it) {
            View *child = *it;
            usual = child->hitTest(child->pointFromSuperview(point));
        }
        if (!usual)
            usual = this;
    }
    // The override receives the point and the usual answer and may return a different view.
    return m_hitTestOverride ? m_hitTestOverride(point, usual) : usual;
}

void View::touchesBegan(const QPointF &point)
{
    // The base implementation only forwards the touch, in the superview's coordinates, so touches
    // bubble up until some view handles them.
    if (m_superview)
        m_superview->touchesBegan(convertPointTo(point, m_superview));
}

void View::touchesMoved(const QPointF &point)
{
    if (m_superview)
        m_superview->touchesMoved(convertPointTo(point, m_superview));
}

void View::touchesEnded(const QPointF &point)
{
    if (m_superview)
        m_superview->touchesEnded(convertPointTo(point, m_superview));
}

void View::touchesCancelled()
{
    if (m_superview)
        m_superview->touchesCancelled();
}

bool View::wheelScrolled(const QPointF &)
{
    return false;
}

void View::addGestureRecognizer(std::unique_ptr<GestureRecognizer> recognizer)
{
    if (!recognizer)
        return;
    // The view owns its recognizers; each keeps a pointer back to this view.
    recognizer->m_view = this;
    m_recognizers.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(GestureRecognizer *recognizer)
{
    // Erasing the unique_ptr destroys the recognizer.
    m_recognizers.erase(std::remove_if(m_recognizers.begin(), m_recognizers.end(),
                                       [recognizer](const auto &r) { return r.get() == recognizer; }),
                        m_recognizers.end());
}

std::vector<GestureRecognizer *> View::gestureRecognizers() const
{
    std::vector<GestureRecognizer *> all;
    for (const auto &r : m_recognizers)
        all.push_back(r.get());
    return all;
}

GestureRecognizer *View::addTapAction(std::function<void()> action)
{
    auto tap = std::make_unique<TapGestureRecognizer>([action = std::move(action)](TapGestureRecognizer &) {
        if (action)
            action();
    });
    GestureRecognizer *raw = tap.get();
    addGestureRecognizer(std::move(tap));
    // Interaction is enabled so that hitTest no longer skips this view.
    setUserInteractionEnabled(true);
    return raw;
}

// Keyboard focus

bool View::becomeFirstResponder()
{
    Window *w = window();
    if (!w || !canBecomeFirstResponder())
        return false;
    return w->setFirstResponder(this);
}

bool View::resignFirstResponder()
{
    Window *w = window();
    if (w && w->firstResponder() == this)
        w->setFirstResponder(nullptr);
    // Returns true whether or not this view was the first responder.
    return true;
}

bool View::isFirstResponder() const
{
    Window *w = window();
    return w && w->firstResponder() == this;
}

bool View::endEditing(bool)
{
    Window *w = window();
    if (!w)
        return false;
    View *responder = w->firstResponder();
    // Acts only when the first responder is this view or lies inside it.
    if (!responder || !responder->isDescendantOf(this))
        return false;
    return responder->resignFirstResponder();
}

// Painting

QRectF View::boundingRect() const
{
    QRectF rect(QPointF(), m_shown.size());
    if (m_shadow.opacity > 0) {
        const qreal spread = m_shadow.radius + 1;
        // The shadow is enlarged by its radius plus 1. For example, a 100×40 view with offset
        // (0,3) and radius 4 gives a bounding rect of (-5,-2,110,50).
        rect |= rect.translated(m_shadow.offset).adjusted(-spread, -spread, spread, spread);
    }
    return rect;
}

QPainterPath View::shape() const
{
    QPainterPath path;
    const QRectF rect(QPointF(), m_shown.size());
    if (m_cornerRadius > 0)
        path.addRoundedRect(rect, m_cornerRadius, m_cornerRadius);
    else
        path.addRect(rect);
    return path;
}

void View::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF rect(QPointF(), m_shown.size());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (m_shadow.opacity > 0 && !m_shadow.color.isClear()) {
        QColor c = m_shadow.color.toQColor();
        const int steps = std::max(1, int(std::ceil(m_shadow.radius)));
        for (int i = steps; i >= 1; --i) {
            // Each ring gets the shadow's alpha times its opacity divided by steps + 1. For a
            // radius of 3 that gives three rings, each at a quarter of it, grown by 3, 2 and 1,
            // and their overlap darkens the shadow toward the view.
            c.setAlphaF(m_shadow.color.alpha() * m_shadow.opacity / (steps + 1));
            const qreal grow = i;
            painter->setPen(Qt::NoPen);
            painter->setBrush(c);
            painter->drawRoundedRect(rect.translated(m_shadow.offset).adjusted(-grow, -grow, grow, grow),
                                     m_cornerRadius + grow, m_cornerRadius + grow);
        }
    }
    painter->save();
    // Only the background and draw() are clipped; the save/restore keeps the shadow and border
    // outside the clip.
    if (m_clips || m_cornerRadius > 0)
        painter->setClipPath(shape(), Qt::IntersectClip);
    if (m_background.isPattern()) {
        painter->drawTiledPixmap(rect, QPixmap::fromImage(m_background.patternImage()));
    } else if (!m_background.isClear()) {
        painter->fillRect(rect, m_background.toQColor());
    }
    draw(*painter, rect);
    painter->restore();
    if (m_borderWidth > 0 && !m_borderColor.isClear()) {
        // The stroke is inset by half its width so that it stays inside the bounds, and the corner
        // radius shrinks by the same amount to follow the curve.
        const qreal half = m_borderWidth / 2;
        QPen pen(m_borderColor.toQColor(), m_borderWidth);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(rect.adjusted(half, half, -half, -half),
                                 std::max(0.0, m_cornerRadius - half), std::max(0.0, m_cornerRadius - half));
    }
}

// The base view draws nothing beyond its background, shadow and border.
void View::draw(QPainter &, const QRectF &) {}

} // namespace pf
