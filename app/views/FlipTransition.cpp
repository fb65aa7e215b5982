/*
 * Runs the card turn as two chained half-length animations. The first eases the container's
 * transform into a fold at one edge. Its completion exchanges the two tagged subviews and jumps
 * the transform to a fold at the opposite edge. The second then eases back to the identity
 * transform before running done. A QPointer stops the chain if the container is destroyed between
 * the halves.
 */
#include "app/views/FlipTransition.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <algorithm>

namespace fliptransition {

namespace {

// Only direct children are searched, and the first one with the tag wins.
pf::View *directSubview(pf::View *container, int tag)
{
    for (pf::View *child : container->subviews()) {
        if (child->tag() == tag)
            return child;
    }
    return nullptr;
}

// Gives the child's position in the subview order. It is called only with children already found.
int indexOf(pf::View *container, pf::View *child)
{
    const auto &children = container->subviews();
    return int(std::find(children.begin(), children.end(), child) - children.begin());
}

// Folded flat against one edge: no width, moved by half the width towards that edge.
pf::ViewTransform folded(pf::View *container, bool towardsLeft)
{
    const qreal half = container->bounds().width() / 2;
    return {{towardsLeft ? -half : half, 0}, 0.001, 1, 0};
}

} // namespace

void exchangeSubviews(pf::View *container, int firstTag, int secondTag)
{
    pf::View *first = directSubview(container, firstTag);
    pf::View *second = directSubview(container, secondTag);
    if (!first || !second)
        return;
    const int firstIndex = indexOf(container, first);
    const int secondIndex = indexOf(container, second);
    // For example, with order [a, F, b, c, S, d], F is lower at index 1. Inserting F above S gives
    // [a, b, c, S, F, d]; inserting S at 1 then gives [a, S, b, c, F, d], so the two have traded
    // places.
    pf::View *lower = firstIndex < secondIndex ? first : second;
    pf::View *upper = lower == first ? second : first;
    const int lowerIndex = std::min(firstIndex, secondIndex);
    container->insertSubviewAbove(lower, upper);
    container->insertSubview(upper, lowerIndex);
}

void flip(pf::View *container, From from, double seconds, int frontTag, int backTag,
          std::function<void()> done)
{
    if (!container)
        return;
    QPointer<pf::View> alive(container);
    // Turning from the right, the right edge comes forward: the view folds away to the left and the other
    // side opens from the right.
    const bool towardsLeft = from == From::Right;
    pf::Animation::animate(
        seconds / 2,
        [container, towardsLeft] { container->setViewTransform(folded(container, towardsLeft)); },
        [alive, towardsLeft, seconds, frontTag, backTag, done](bool) {
            // If the container was destroyed, the chain stops here and done never runs.
            if (!alive)
                return;
            exchangeSubviews(alive, frontTag, backTag);
            // The second half starts folded at the opposite edge, so the view seems to open from
            // there.
            alive->setViewTransform(folded(alive, !towardsLeft));
            pf::Animation::animate(
                seconds / 2, [alive] { alive->setViewTransform({}); },
                [done](bool) {
                    if (done)
                        done();
                },
                0, pf::Animation::Curve::EaseOut);
        },
        0, pf::Animation::Curve::EaseIn);
}

} // namespace fliptransition
