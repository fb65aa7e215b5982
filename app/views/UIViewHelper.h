// Frame reading and writing, alignment, placing, stacking, masks and searches for any view.
//
// Values are 32-bit points. The operations documented as "truncated" build the new frame and then cut
// all four of its values toward zero to whole points (10.7 → 10, −3.5 → −3); the others apply their
// values as computed. A missing (null) reference view counts as the zero rectangle.
#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QList>
#include <functional>
#include <vector>

class UIViewHelper {
public:
    // Bits of the alignment of alignRect. Horizontal ones are tested in the order 1, 2, 32, 64, 512;
    // vertical ones in the order 4, 8, 256, 128, 1024.
    enum Alignment {
        OutsideLeft = 1,
        OutsideRight = 2,
        OutsideTop = 4,
        OutsideBottom = 8,
        InsideLeft = 32,
        InsideRight = 64,
        InsideTop = 128,
        InsideBottom = 256,
        CenterHorizontal = 512,
        CenterVertical = 1024,
    };
    // Stacking alignments of alignVertical.
    enum StackAlignment { StackTop = 0, StackCenter = 1, StackBottom = 2 };

    // Sets the frame size of a plain view; the origin stays where it is (0, 0 for a new view).
    static void initWithSize(pf::View *view, QSizeF size);

    static QPointF frameOrigin(const pf::View *view);
    static QSizeF frameSize(const pf::View *view);
    static float frameOriginX(const pf::View *view);
    static float frameOriginY(const pf::View *view);
    static float frameSizeWidth(const pf::View *view);
    static float frameSizeHeight(const pf::View *view);

    // Truncated (y first, then x).
    static void setFrameOrigin(pf::View *view, QPointF origin);
    // Not truncated.
    static void setFrameSize(pf::View *view, QSizeF size);
    // Truncated.
    static void setFrameOriginX(pf::View *view, float x);
    static void setFrameOriginY(pf::View *view, float y);
    static void setFrameSizeWidth(pf::View *view, float width);
    static void setFrameSizeHeight(pf::View *view, float height);
    // A button's normal image (or else its normal background image), an image view's image. Not truncated;
    // nothing happens for other views or without an image.
    static void setFrameSizeToImageSize(pf::View *view);

    // Alignment against another view's frame (both in one superview). All truncated.
    static void leftAlignForView(pf::View *self, const pf::View *view, float offset = 0);
    static void rightAlignForView(pf::View *self, const pf::View *view, float offset = 0);
    static void topAlignForView(pf::View *self, const pf::View *view, float offset = 0);
    static void bottomAlignForView(pf::View *self, const pf::View *view, float offset = 0);
    // Centred inside a view of the other view's size at origin 0 (as for a superview).
    static void centerAlignHorizontalForView(pf::View *self, const pf::View *view, float offset = 0);
    static void centerAlignVerticalForView(pf::View *self, const pf::View *view, float offset = 0);
    static void centerAlignForView(pf::View *self, const pf::View *view);

    // Alignment against the superview's size. All truncated.
    static void leftAlignForSuperViewOffset(pf::View *self, float offset);
    static void rightAlignForSuperViewOffset(pf::View *self, float offset);
    static void topAlignForSuperViewOffset(pf::View *self, float offset);
    static void bottomAlignForSuperViewOffset(pf::View *self, float offset);
    static void leftAlignForSuperView(pf::View *self) { leftAlignForSuperViewOffset(self, 0); }
    static void rightAlignForSuperView(pf::View *self) { rightAlignForSuperViewOffset(self, 0); }
    static void topAlignForSuperView(pf::View *self) { topAlignForSuperViewOffset(self, 0); }
    static void bottomAlignForSuperView(pf::View *self) { bottomAlignForSuperViewOffset(self, 0); }
    static void centerAlignHorizontalForSuperView(pf::View *self, float offset = 0);
    static void centerAlignVerticalForSuperView(pf::View *self, float offset = 0);
    static void centerAlignForSuperview(pf::View *self);

    // Placing beside another view. All truncated.
    static void setFrameOriginYBelowView(pf::View *self, const pf::View *view, float offset = 0);
    static void setFrameOriginYAboveView(pf::View *self, const pf::View *view, float offset = 0);
    static void setFrameOriginXRightOfView(pf::View *self, const pf::View *view, float offset = 0);
    static void setFrameOriginXLeftOfView(pf::View *self, const pf::View *view, float offset = 0);

    // `rect` placed against `reference` by the alignment bits; with `referenceIsSuperView` the
    // reference's origin counts as 0, 0. The result is made integral (origin down, far edges up).
    static QRectF alignRect(const QRectF &rect, const QRectF &reference, int alignment,
                            const pf::EdgeInsets &insets, bool referenceIsSuperView);
    static void alignRelativeToView(pf::View *self, const pf::View *view, int alignment,
                                    const pf::EdgeInsets &insets);
    static void alignRelativeToSuperView(pf::View *self, const pf::View *superview, int alignment,
                                         const pf::EdgeInsets &insets);

    // Stacks `views` vertically in `inView` (top, centred or bottom); hidden views are moved but take no
    // room. With shrinking, the spacing gives way when the stack is taller than the container, never
    // below 0. Returns the height the stack takes (0 when it measured no visible view).
    static float alignVertical(int alignment, const std::vector<pf::View *> &views, float spacing,
                               const pf::View *inView, bool shrinkSpacingToFit);
    // The same with one gap per neighbouring pair (entry i between views i and i + 1; 0 when the list is
    // shorter); shrinking scales every gap by the same factor.
    static float alignVerticalWithSpacingArray(int alignment, const std::vector<pf::View *> &views,
                                               const QList<float> &spacings, const pf::View *inView,
                                               bool shrinkSpacingToFit);

    // False when hidden or at alpha exactly 0; else whether the frame is not empty.
    static bool isViewVisible(const pf::View *view);

    // A mask with each corner rounded by its own radius, made for the current size.
    static void roundCornersTopLeft(pf::View *view, float topLeft, float topRight, float bottomLeft,
                                    float bottomRight);
    // Alpha masks 0 → 1 → 1 → 0 at 0, first, 1 − second and 1 (fractions of the size). The vertical one
    // runs from the bottom up.
    static void setVerticalFadeMaskWithTopOffset(pf::View *view, float topOffset, float bottomOffset);
    static void setHorizontalFadeMaskWithLeftOffset(pf::View *view, float leftOffset, float rightOffset);
    // The mask image roundCornersTopLeft sets (for tests and drawing): `size` in points at `scale`.
    static QImage cornerMaskImage(QSizeF size, qreal scale, float topLeft, float topRight, float bottomLeft,
                                  float bottomRight);

    // A red 1 pt border when `show` is true; showDebugFrame() does nothing.
    static void showDebugFrame(pf::View *view, bool show = false);
    static void hideDebugFrame(pf::View *view);
    static void performInRelease(bool run, const std::function<void()> &block);
    // Never runs its block in this build, so the frame logging below does nothing.
    static void performInDebug(const std::function<void()> &block) { performInRelease(false, block); }
    static void logFrameChanges(pf::View *view);
    static void frameDidChange(pf::View *view);

    // The view holding the keyboard focus in the key window, or null.
    static pf::View *firstResponder();
    // Depth first over the subviews in order; the first first responder found, or null.
    static pf::View *firstResponderInSubviews(const pf::View *view);
    // Direct subviews of type T in order; with `recursive`, each followed by its own matches.
    template <class T> static std::vector<T *> subviewsOfClass(const pf::View *view, bool recursive);
};

template <class T> std::vector<T *> UIViewHelper::subviewsOfClass(const pf::View *view, bool recursive)
{
    std::vector<T *> found;
    if (!view)
        return found;
    for (pf::View *child : view->subviews()) {
        if (auto *typed = dynamic_cast<T *>(child))
            found.push_back(typed);
        if (recursive) {
            auto deeper = subviewsOfClass<T>(child, true);
            found.insert(found.end(), deeper.begin(), deeper.end());
        }
    }
    return found;
}
