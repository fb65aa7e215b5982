/*
 * Reads and writes view frames in float points, places views against other views or their
 * superview, stacks views vertically, installs alpha masks and searches for the focused view.
 * Every read goes through frameOf, which turns a null view into a zero rectangle. The single-value
 * setters change one field of that rectangle and pass all four values to applyTruncated, so each
 * such write truncates the whole frame. alignRect is pure arithmetic shared by both alignRelative
 * methods. The stacking methods first measure the visible views and then move every view in order.
 */
#include "app/views/UIViewHelper.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Frame values narrowed to 32-bit floats, so all arithmetic in this file runs at float precision.
struct FloatRect {
    float x, y, w, h;
};

// A null view reads as 0, 0, 0, 0, so aligning against a missing view uses the origin and a zero
// size.
FloatRect frameOf(const pf::View *view)
{
    if (!view)
        return {0, 0, 0, 0};
    const QRectF f = view->frame();
    return {float(f.x()), float(f.y()), float(f.width()), float(f.height())};
}

// std::trunc cuts toward zero: 12.9 becomes 12 and −0.6 becomes −0. A null view is ignored, so
// every setter built on this does nothing for null.
void applyTruncated(pf::View *view, FloatRect r)
{
    if (!view)
        return;
    view->setFrame(QRectF(std::trunc(r.x), std::trunc(r.y), std::trunc(r.w), std::trunc(r.h)));
}

// Only the superview's bounds size is used, and the origin is always 0, 0. Without a superview the
// size is 0 × 0.
FloatRect superviewBounds(const pf::View *view)
{
    const pf::View *super = view ? view->superview() : nullptr;
    if (!super)
        return {0, 0, 0, 0};
    return {0, 0, float(super->bounds().width()), float(super->bounds().height())};
}

void setY(pf::View *view, float y)
{
    FloatRect r = frameOf(view);
    r.y = y;
    applyTruncated(view, r);
}

void setX(pf::View *view, float x)
{
    FloatRect r = frameOf(view);
    r.x = x;
    applyTruncated(view, r);
}

void setMask(pf::View *view, const QBrush &brush)
{
    // Opacity stays at 1, so only the mask's alpha decides what shows. Each call creates a new
    // effect and sets it on the view.
    auto *effect = new QGraphicsOpacityEffect; // owned by the view once set
    effect->setOpacity(1.0);
    effect->setOpacityMask(brush);
    view->setGraphicsEffect(effect);
}

} // namespace

void UIViewHelper::initWithSize(pf::View *view, QSizeF size)
{
    setFrameSize(view, size);
}

QPointF UIViewHelper::frameOrigin(const pf::View *view)
{
    const FloatRect r = frameOf(view);
    return {r.x, r.y};
}

QSizeF UIViewHelper::frameSize(const pf::View *view)
{
    const FloatRect r = frameOf(view);
    return {r.w, r.h};
}

float UIViewHelper::frameOriginX(const pf::View *view)
{
    return frameOf(view).x;
}
float UIViewHelper::frameOriginY(const pf::View *view)
{
    return frameOf(view).y;
}
float UIViewHelper::frameSizeWidth(const pf::View *view)
{
    return frameOf(view).w;
}
float UIViewHelper::frameSizeHeight(const pf::View *view)
{
    return frameOf(view).h;
}

void UIViewHelper::setFrameOrigin(pf::View *view, QPointF origin)
{
    // Each of the two writes rereads the frame, so the x write keeps the y just set.
    setFrameOriginY(view, float(origin.y()));
    setFrameOriginX(view, float(origin.x()));
}

void UIViewHelper::setFrameSize(pf::View *view, QSizeF size)
{
    if (!view)
        return;
    // Unlike the single-value setters, the size goes in unrounded: a width of 20.6 stays 20.6.
    const FloatRect r = frameOf(view);
    view->setFrame(QRectF(r.x, r.y, float(size.width()), float(size.height())));
}

void UIViewHelper::setFrameOriginX(pf::View *view, float x)
{
    setX(view, x);
}
void UIViewHelper::setFrameOriginY(pf::View *view, float y)
{
    setY(view, y);
}

void UIViewHelper::setFrameSizeWidth(pf::View *view, float width)
{
    FloatRect r = frameOf(view);
    r.w = width;
    applyTruncated(view, r);
}

void UIViewHelper::setFrameSizeHeight(pf::View *view, float height)
{
    FloatRect r = frameOf(view);
    r.h = height;
    applyTruncated(view, r);
}

void UIViewHelper::setFrameSizeToImageSize(pf::View *view)
{
    pf::Image image;
    // The casts are tried button first; a view that is neither a button nor an image view leaves
    // the image null and returns.
    if (auto *button = dynamic_cast<pf::Button *>(view)) {
        image = button->imageForState(pf::Control::Normal);
        if (image.isNull())
            image = button->backgroundImageForState(pf::Control::Normal);
    } else if (auto *imageView = dynamic_cast<pf::ImageView *>(view)) {
        image = imageView->image();
    }
    if (image.isNull())
        return;
    setFrameSize(view, image.size());
}

void UIViewHelper::leftAlignForView(pf::View *self, const pf::View *view, float offset)
{
    const FloatRect v = frameOf(view);
    setX(self, v.x + offset);
}

void UIViewHelper::rightAlignForView(pf::View *self, const pf::View *view, float offset)
{
    const FloatRect v = frameOf(view);
    // Right edges meet: with view x 100 and width 50, self width 20 and offset 5, x = 100 + 50 −
    // 20 − 5 = 125.
    setX(self, v.x + v.w - frameOf(self).w - offset);
}

void UIViewHelper::topAlignForView(pf::View *self, const pf::View *view, float offset)
{
    setY(self, frameOf(view).y + offset);
}

void UIViewHelper::bottomAlignForView(pf::View *self, const pf::View *view, float offset)
{
    const FloatRect v = frameOf(view);
    // With view y 100 and height 60, self height 20 and offset 4, y = 100 + 60 − 20 − 4 = 136.
    setY(self, v.y + v.h - frameOf(self).h - offset);
}

void UIViewHelper::centerAlignHorizontalForView(pf::View *self, const pf::View *view, float offset)
{
    // Only the reference's width is used, not its x. A 300-wide reference and a 100-wide self give
    // x = 100, which is centred only in the reference's own coordinates.
    setX(self, frameOf(view).w / 2 - frameOf(self).w / 2 + offset);
}

void UIViewHelper::centerAlignVerticalForView(pf::View *self, const pf::View *view, float offset)
{
    setY(self, frameOf(view).h / 2 - frameOf(self).h / 2 + offset);
}

void UIViewHelper::centerAlignForView(pf::View *self, const pf::View *view)
{
    centerAlignHorizontalForView(self, view);
    centerAlignVerticalForView(self, view);
}

void UIViewHelper::leftAlignForSuperViewOffset(pf::View *self, float offset)
{
    setX(self, offset);
}
void UIViewHelper::topAlignForSuperViewOffset(pf::View *self, float offset)
{
    setY(self, offset);
}

void UIViewHelper::rightAlignForSuperViewOffset(pf::View *self, float offset)
{
    // With a superview 320 wide, self width 100 and offset 10, x = 210. Without a superview, x
    // becomes −110.
    setX(self, superviewBounds(self).w - frameOf(self).w - offset);
}

void UIViewHelper::bottomAlignForSuperViewOffset(pf::View *self, float offset)
{
    setY(self, superviewBounds(self).h - frameOf(self).h - offset);
}

void UIViewHelper::centerAlignHorizontalForSuperView(pf::View *self, float offset)
{
    // A null self or a view without a superview centres against a 0-wide reference, giving x = −w
    // / 2 + offset.
    centerAlignHorizontalForView(self, self ? self->superview() : nullptr, offset);
}

void UIViewHelper::centerAlignVerticalForSuperView(pf::View *self, float offset)
{
    centerAlignVerticalForView(self, self ? self->superview() : nullptr, offset);
}

void UIViewHelper::centerAlignForSuperview(pf::View *self)
{
    centerAlignHorizontalForSuperView(self);
    centerAlignVerticalForSuperView(self);
}

void UIViewHelper::setFrameOriginYBelowView(pf::View *self, const pf::View *view, float offset)
{
    const FloatRect v = frameOf(view);
    setY(self, v.y + v.h + offset);
}

void UIViewHelper::setFrameOriginYAboveView(pf::View *self, const pf::View *view, float offset)
{
    // With view y 200, self height 30 and offset 10, self lands at y = 160, leaving 10 points
    // above the view.
    setY(self, frameOf(view).y - frameOf(self).h - offset);
}

void UIViewHelper::setFrameOriginXRightOfView(pf::View *self, const pf::View *view, float offset)
{
    const FloatRect v = frameOf(view);
    setX(self, v.x + v.w + offset);
}

void UIViewHelper::setFrameOriginXLeftOfView(pf::View *self, const pf::View *view, float offset)
{
    // Self's right edge ends `offset` points left of the view's x.
    setX(self, frameOf(view).x - frameOf(self).w - offset);
}

QRectF UIViewHelper::alignRect(const QRectF &rect, const QRectF &reference, int alignment,
                               const pf::EdgeInsets &insets, bool referenceIsSuperView)
{
    const float w = float(rect.width());
    const float h = float(rect.height());
    const float refX = float(reference.x()), refY = float(reference.y());
    const float refW = float(reference.width()), refH = float(reference.height());
    const float top = float(insets.top), left = float(insets.left), bottom = float(insets.bottom),
                right = float(insets.right);
    // For a superview reference, the inside and centred placements measure from 0, 0, since the
    // rect lives in the superview's coordinates. The outside placements still use refX and refY.
    const float originX = referenceIsSuperView ? 0 : refX;
    const float originY = referenceIsSuperView ? 0 : refY;

    float x = float(rect.x());
    // Each axis takes only the first matching bit in its if-chain, so InsideTop together with
    // InsideBottom places the rect at the bottom. An axis with no bit keeps rect's own coordinate.
    // Outside placements leave the opposite-side inset as the gap: OutsideLeft puts `right` points
    // between the rect and the reference.
    if (alignment & OutsideLeft)
        x = refX - right - w;
    else if (alignment & OutsideRight)
        x = refX + refW + left;
    else if (alignment & InsideLeft)
        x = left + originX;
    else if (alignment & InsideRight)
        x = (referenceIsSuperView ? refW : refX + refW) - right - w;
    else if (alignment & CenterHorizontal)
        x = (refW - w) / 2 + originX;

    // For CenterVertical, with refH 100, h 20, top 10 and bottom 4, y = 10 + 40 − 4 = 46 plus
    // originY.
    float y = float(rect.y());
    if (alignment & OutsideTop)
        y = refY - bottom - h;
    else if (alignment & OutsideBottom)
        y = refY + refH + top;
    else if (alignment & InsideBottom)
        y = (referenceIsSuperView ? refH : refY + refH) - bottom - h;
    else if (alignment & InsideTop)
        y = top + originY;
    else if (alignment & CenterVertical)
        y = top + (refH - h) / 2 - bottom + originY;

    // The origin is floored and the far edge ceiled. x 10.4 with w 20.3 gives x0 = 10 and x1 =
    // ceil(30.7) = 31, so the width is 21. The rect can grow by up to one point per axis but never
    // shrinks.
    const qreal x0 = std::floor(x), y0 = std::floor(y);
    const qreal x1 = std::ceil(x + w), y1 = std::ceil(y + h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void UIViewHelper::alignRelativeToView(pf::View *self, const pf::View *view, int alignment,
                                       const pf::EdgeInsets &insets)
{
    if (!self)
        return;
    const FloatRect v = frameOf(view);
    self->setFrame(alignRect(self->frame(), QRectF(v.x, v.y, v.w, v.h), alignment, insets, false));
}

void UIViewHelper::alignRelativeToSuperView(pf::View *self, const pf::View *superview, int alignment,
                                            const pf::EdgeInsets &insets)
{
    if (!self)
        return;
    // The superview's frame origin is still passed in, and the outside alignments use it.
    const FloatRect v = frameOf(superview);
    self->setFrame(alignRect(self->frame(), QRectF(v.x, v.y, v.w, v.h), alignment, insets, true));
}

float UIViewHelper::alignVertical(int alignment, const std::vector<pf::View *> &views, float spacing,
                                  const pf::View *inView, bool shrinkSpacingToFit)
{
    // A null container counts as 0 high.
    const float containerHeight = frameOf(inView).h;
    float total = 0;
    int visible = 0;
    // The measuring pass runs only when the total is needed: for centring, or to shrink a positive
    // spacing. Otherwise total and visible stay 0 and no shrinking happens.
    if (alignment == StackCenter || (shrinkSpacingToFit && spacing > 0)) {
        for (size_t i = 0; i < views.size(); ++i) {
            if (!isViewVisible(views[i]))
                continue;
            total += frameOf(views[i]).h;
            if (i != 0)
                total += spacing;
            ++visible;
        }
        if (visible == 0)
            return 0;
    }
    // Three visible views 40 high, spacing 10, container 120: total 140, reduction min(20 / 2, 10)
    // = 10, spacing 0, total 120.
    if (shrinkSpacingToFit && total > containerHeight && visible > 0) {
        // With one visible view the quotient is unbounded, so the whole spacing goes.
        const float reduction =
            visible == 1 ? spacing : std::min((total - containerHeight) / float(visible - 1), spacing);
        spacing -= reduction;
        total -= float(visible - 1) * reduction;
    }

    // Bottom stacking starts at the container's bottom edge and works upward.
    const float start = alignment == StackCenter   ? (containerHeight - total) / 2
                        : alignment == StackBottom ? containerHeight
                                                   : 0;
    float y = start;
    if (alignment == StackBottom) {
        // Views are visited last to first, each placed with its bottom at y. A hidden view is
        // placed but does not move y, so it shares its bottom edge with the next view placed.
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            const float h = frameOf(*it).h;
            setFrameOriginY(*it, y - h);
            if (isViewVisible(*it))
                y -= h + spacing;
        }
    } else {
        for (pf::View *view : views) {
            setFrameOriginY(view, y);
            if (isViewVisible(view))
                y += frameOf(view).h + spacing;
        }
    }
    // The loop also adds a spacing after the last visible view, so one is taken back. In the
    // example above, y ends at 120 with spacing 0, and the method answers 120.
    return std::fabs(y - start) - spacing;
}

float UIViewHelper::alignVerticalWithSpacingArray(int alignment, const std::vector<pf::View *> &views,
                                                  const QList<float> &spacings, const pf::View *inView,
                                                  bool shrinkSpacingToFit)
{
    const float containerHeight = frameOf(inView).h;
    // gaps holds exactly one entry per view, padded with 0, so indexing by view position never
    // runs past its end.
    QList<float> gaps;
    for (size_t i = 0; i < views.size(); ++i)
        gaps.append(qsizetype(i) < spacings.size() ? spacings[qsizetype(i)] : 0.0f);

    float total = 0;
    float gapTotal = 0;
    // gapTotal sums the gap above each visible view except the one at index 0, so gaps of hidden
    // views are not counted.
    if (alignment == StackCenter || (shrinkSpacingToFit && !spacings.isEmpty())) {
        int visible = 0;
        for (size_t i = 0; i < views.size(); ++i) {
            if (!isViewVisible(views[i]))
                continue;
            total += frameOf(views[i]).h;
            if (i != 0) {
                total += gaps[qsizetype(i) - 1];
                gapTotal += gaps[qsizetype(i) - 1];
            }
            ++visible;
        }
        if (visible == 0)
            return 0;
    }
    const float start = alignment == StackCenter   ? (containerHeight - total) / 2
                        : alignment == StackBottom ? containerHeight
                                                   : 0;
    // With total 150, container 130 and gaps summing to 30, factor = 1 − 20 / 30 = 1/3, and every
    // gap, hidden views' gaps included, shrinks to a third. Once the excess reaches gapTotal the
    // factor is 0 and all gaps vanish.
    if (shrinkSpacingToFit && total > containerHeight && gapTotal > 0) {
        const float factor = 1 - std::min(total - containerHeight, gapTotal) / gapTotal;
        for (float &gap : gaps)
            gap *= factor;
    }

    float y = start;
    // Going up, each visible view is followed by the gap above it (gaps[i − 1]); going down, by
    // its own entry (gaps[i]).
    if (alignment == StackBottom) {
        for (qsizetype i = qsizetype(views.size()) - 1; i >= 0; --i) {
            pf::View *view = views[size_t(i)];
            const float h = frameOf(view).h;
            setFrameOriginY(view, y - h);
            if (isViewVisible(view))
                y -= h + (i > 0 ? gaps[i - 1] : 0.0f);
        }
    } else {
        for (qsizetype i = 0; i < qsizetype(views.size()); ++i) {
            pf::View *view = views[size_t(i)];
            setFrameOriginY(view, y);
            if (isViewVisible(view))
                y += frameOf(view).h + gaps[i];
        }
    }
    // Nothing is subtracted, so the result includes the last visible view's own entry when the
    // list has one.
    return std::fabs(y - start);
}

bool UIViewHelper::isViewVisible(const pf::View *view)
{
    // Alpha is compared exactly, so 0.001 counts as visible.
    if (!view || view->isHidden() || view->alpha() == 0)
        return false;
    const FloatRect r = frameOf(view);
    // Any non-zero width and height, negative ones included, count as visible.
    return r.w != 0 && r.h != 0;
}

QImage UIViewHelper::cornerMaskImage(QSizeF size, qreal scale, float topLeft, float topRight,
                                     float bottomLeft, float bottomRight)
{
    // Pixel sizes are truncated: 100.7 × 40 points at scale 2 gives 201 × 80 pixels. An empty
    // result returns a null image.
    const QSize pixels(int(size.width() * scale), int(size.height() * scale));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter is scaled so the path is built in points while the image holds pixels.
    painter.scale(scale, scale);
    const qreal w = size.width(), h = size.height();
    QPainterPath path;
    // The outline starts halfway down the left edge and runs clockwise. Each arcTo sweeps −90°
    // through a square twice the corner's radius, so a radius of 0 leaves a sharp corner.
    path.moveTo(0, h / 2);
    path.lineTo(0, topLeft);
    path.arcTo(QRectF(0, 0, 2 * topLeft, 2 * topLeft), 180, -90);
    path.lineTo(w - topRight, 0);
    path.arcTo(QRectF(w - 2 * topRight, 0, 2 * topRight, 2 * topRight), 90, -90);
    path.lineTo(w, h - bottomRight);
    path.arcTo(QRectF(w - 2 * bottomRight, h - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0, -90);
    path.lineTo(bottomLeft, h);
    path.arcTo(QRectF(0, h - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    path.closeSubpath();
    painter.fillPath(path, Qt::black);
    painter.end();
    // The ratio makes the image report its size in points, matching the view's bounds.
    image.setDevicePixelRatio(scale);
    return image;
}

void UIViewHelper::roundCornersTopLeft(pf::View *view, float topLeft, float topRight, float bottomLeft,
                                       float bottomRight)
{
    if (!view)
        return;
    const QImage mask = cornerMaskImage(view->bounds().size(), pf::Screen::scale(), topLeft, topRight,
                                        bottomLeft, bottomRight);
    // A null mask, as with empty bounds, leaves a fully transparent brush, which hides the whole
    // view.
    QBrush brush(Qt::transparent);
    if (!mask.isNull()) {
        brush = QBrush(mask);
        // The brush draws in the view's own points, so shrink the pattern from pixels to points.
        brush.setTransform(QTransform::fromScale(1 / pf::Screen::scale(), 1 / pf::Screen::scale()));
    }
    setMask(view, brush);
}

void UIViewHelper::setVerticalFadeMaskWithTopOffset(pf::View *view, float topOffset, float bottomOffset)
{
    if (!view)
        return;
    const QSizeF size = view->bounds().size();
    // Stop 0 is the bottom edge and stop 1 the top. Offsets 0.1 and 0.2 give clear at 0, opaque at
    // 0.1 and 0.8, and clear again at 1.
    QLinearGradient gradient(QPointF(size.width() * 0.5, size.height()), QPointF(size.width() * 0.5, 0));
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    // Clamping keeps each stop within 0…1, the range QGradient accepts for stop positions.
    gradient.setColorAt(std::clamp<qreal>(topOffset, 0, 1), QColor(0, 0, 0, 255));
    gradient.setColorAt(std::clamp<qreal>(1 - bottomOffset, 0, 1), QColor(0, 0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    setMask(view, QBrush(gradient));
}

void UIViewHelper::setHorizontalFadeMaskWithLeftOffset(pf::View *view, float leftOffset, float rightOffset)
{
    if (!view)
        return;
    const QSizeF size = view->bounds().size();
    // Here stop 0 is the left edge, so leftOffset is measured from the left.
    QLinearGradient gradient(QPointF(0, size.height() * 0.5), QPointF(size.width(), size.height() * 0.5));
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(std::clamp<qreal>(leftOffset, 0, 1), QColor(0, 0, 0, 255));
    gradient.setColorAt(std::clamp<qreal>(1 - rightOffset, 0, 1), QColor(0, 0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    setMask(view, QBrush(gradient));
}

void UIViewHelper::showDebugFrame(pf::View *view, bool show)
{
    if (!view || !show)
        return;
    view->setBorderColor(pf::Color::rgba(1, 0, 0));
    view->setBorderWidth(1);
}

void UIViewHelper::hideDebugFrame(pf::View *view)
{
    if (!view)
        return;
    // Resets to a default colour and no border, whatever border the view had before.
    view->setBorderColor(pf::Color());
    view->setBorderWidth(0);
}

void UIViewHelper::performInRelease(bool run, const std::function<void()> &block)
{
    // block is checked first, because invoking an empty std::function throws
    // std::bad_function_call.
    if (run && block)
        block();
}

void UIViewHelper::logFrameChanges(pf::View *view)
{
    // Both the outer and the inner block go through performInDebug, so neither one runs.
    performInDebug([view] { frameDidChange(view); });
}

void UIViewHelper::frameDidChange(pf::View *view)
{
    performInDebug([view] { Q_UNUSED(view); });
}

pf::View *UIViewHelper::firstResponder()
{
    // A null key window gives null.
    return firstResponderInSubviews(pf::Window::keyWindow());
}

pf::View *UIViewHelper::firstResponderInSubviews(const pf::View *view)
{
    if (!view)
        return nullptr;
    // Each child is tested before its own subviews, so a focused view is found before any focused
    // descendant. The view passed in is never tested itself.
    for (pf::View *child : view->subviews()) {
        if (child->isFirstResponder())
            return child;
        if (pf::View *found = firstResponderInSubviews(child))
            return found;
    }
    return nullptr;
}
