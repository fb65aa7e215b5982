/*
 * Checks the view tree and its geometry: the order of subviews and how restacking, removal,
 * re-adding and deletion change it, tag and type lookup, frames against bounds and point
 * conversion, when layout runs, which view a hit test returns, and how tap recognisers and the
 * test driver's cover query answer. Each test builds its own root or Window on the stack and adds
 * subviews made with new, which stay with their parent. The deletion test shows that deleting a
 * parent also destroys its subviews. Expected points and rectangles are traced by hand from the
 * frames each test sets.
 */
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// Returned by value, so each comparison checks the order as it stood at that call, whatever
// happens to the tree later.
std::vector<View *> order(const View &parent)
{
    return parent.subviews();
}

} // namespace

TEST(ViewTree, SubviewOrderFollowsAddInsertAndRestacking)
{
    View root(QRectF(0, 0, 100, 100));
    auto *a = new View;
    auto *b = new View;
    auto *c = new View;
    root.addSubview(a);
    root.addSubview(b);
    // Index 0 is the back, so c goes below both a and b, giving c, a, b.
    root.insertSubview(c, 0);
    EXPECT_EQ(order(root), (std::vector<View *>{c, a, b}));
    root.bringSubviewToFront(c);
    EXPECT_EQ(order(root), (std::vector<View *>{a, b, c}));
    // sendSubviewToBack moves b to index 0 while the others keep their order: from a, b, c to b,
    // a, c.
    root.sendSubviewToBack(b);
    EXPECT_EQ(order(root), (std::vector<View *>{b, a, c}));
    // insertSubviewAbove(b, a) puts b directly above a, so b, a, c becomes a, b, c.
    root.insertSubviewAbove(b, a);
    EXPECT_EQ(order(root), (std::vector<View *>{a, b, c}));
    // insertSubviewBelow(c, a) puts c directly below a, so a, b, c becomes c, a, b.
    root.insertSubviewBelow(c, a);
    EXPECT_EQ(order(root), (std::vector<View *>{c, a, b}));
    // Stacking on the scene follows the same order.
    EXPECT_LT(c->zValue(), a->zValue());
    EXPECT_LT(a->zValue(), b->zValue());

    // Removal clears the superview link and closes the gap in root's order.
    a->removeFromSuperview();
    EXPECT_EQ(order(root), (std::vector<View *>{c, b}));
    EXPECT_EQ(a->superview(), nullptr);
    // A removed view can be added again, elsewhere.
    b->addSubview(a);
    EXPECT_EQ(a->superview(), b);
    // a is now two levels below root, through b.
    EXPECT_TRUE(a->isDescendantOf(&root));
}

TEST(ViewTree, RefusesCyclesAndMovesBetweenParents)
{
    View root(QRectF(0, 0, 100, 100));
    auto *child = new View;
    auto *grandchild = new View;
    root.addSubview(child);
    child->addSubview(grandchild);
    // Both calls would make a view its own ancestor and are refused: no superview or subview list
    // changes.
    grandchild->addSubview(&root); // would make a cycle
    child->addSubview(child);
    EXPECT_EQ(root.superview(), nullptr);
    EXPECT_TRUE(grandchild->subviews().empty());

    // Adding a view that already has a parent moves it, so child's list empties and root holds
    // child and grandchild, two in all.
    root.addSubview(grandchild);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(root.subviews().size(), 2u);
}

TEST(ViewTree, DeletingAViewDetachesItAndItsSubviews)
{
    View root(QRectF(0, 0, 100, 100));
    auto *child = new View;
    auto *grandchild = new View;
    // A QPointer turns null once its View is destroyed, which shows whether the grandchild went
    // with its parent.
    QPointer<View> watch = grandchild;
    root.addSubview(child);
    child->addSubview(grandchild);
    // root lives on the stack and stays valid, but child and its own subview are gone.
    delete child;
    EXPECT_TRUE(root.subviews().empty());
    EXPECT_TRUE(watch.isNull());
}

TEST(ViewTree, TagLookupIncludesSelfAndSearchesDepthFirst)
{
    View root;
    root.setTag(7);
    auto *a = new View;
    auto *deep = new View;
    auto *b = new View;
    deep->setTag(3);
    b->setTag(3);
    root.addSubview(a);
    a->addSubview(deep);
    root.addSubview(b);
    // The receiver's own tag counts, so root finds itself before any subview.
    EXPECT_EQ(root.viewWithTag(7), &root);
    // deep and b both carry tag 3. deep wins because a's subtree is searched before b, even though
    // b is closer to root.
    EXPECT_EQ(root.viewWithTag(3), deep);
    EXPECT_EQ(root.viewWithTag(99), nullptr);
    // None of the views added so far is a Label, and adding one raises the count to one.
    EXPECT_EQ(root.subviewsOfType<Label>().size(), 0u);
    root.addSubview(new Label);
    EXPECT_EQ(root.subviewsOfType<Label>().size(), 1u);
}

TEST(ViewGeometry, FractionalFramesAndBoundsOriginShiftSubviews)
{
    Window window(QRectF(0, 0, 320, 568));
    auto *outer = new View(QRectF(10, 20, 100.5, 200.25));
    auto *inner = new View(QRectF(5, 5, 10, 10));
    window.addSubview(outer);
    outer->addSubview(inner);
    EXPECT_EQ(outer->frame(), QRectF(10, 20, 100.5, 200.25));
    EXPECT_EQ(outer->bounds(), QRectF(0, 0, 100.5, 200.25));
    // Converting to nullptr gives top-level coordinates: inner's (5, 5) plus outer's origin (10,
    // 20) is (15, 25).
    EXPECT_EQ(inner->convertPointTo(QPointF(0, 0), nullptr), QPointF(15, 25));

    // A bounds origin of (0, 50) shows the content 50 points further down, as a scrolled view does.
    outer->setBoundsOrigin(QPointF(0, 50));
    EXPECT_EQ(inner->frame(), QRectF(5, 5, 10, 10));
    // The bounds origin shifts what outer shows: 25 − 50 = −25, while inner's frame stays as set.
    EXPECT_EQ(inner->convertPointTo(QPointF(0, 0), nullptr), QPointF(15, -25));
    // The reverse way: (15, 25) less outer's origin (10, 20) is (5, 5), plus the bounds origin
    // gives (5, 55).
    EXPECT_EQ(outer->convertPointFrom(QPointF(15, 25), nullptr), QPointF(5, 55));
    // inner's frame is already in outer's bounds coordinates, so only its origin is added: (1, 1)
    // + (5, 5) = (6, 6).
    EXPECT_EQ(inner->convertRectTo(QRectF(1, 1, 2, 2), outer), QRectF(6, 6, 2, 2));

    outer->setCenter(QPointF(100, 100));
    // setCenter keeps the size, so x = 100 − 100.5 / 2 = 49.75.
    EXPECT_DOUBLE_EQ(outer->frame().x(), 100 - 100.5 / 2);
}

TEST(ViewGeometry, LayoutRunsOnceAfterSizeChangesWhenAskedOrQueued)
{
    // Counts calls to layoutSubviews, so each step shows whether a layout ran.
    struct Counting : View {
        int layouts = 0;
        void layoutSubviews() override { ++layouts; }
    };
    Counting view;
    // A new view starts out needing layout, so the first layoutIfNeeded runs it once.
    view.layoutIfNeeded();
    EXPECT_EQ(view.layouts, 1);
    view.setFrame(QRectF(5, 5, 0, 0)); // moving alone does not need a layout
    view.layoutIfNeeded();
    EXPECT_EQ(view.layouts, 1);
    // A new size plus setNeedsLayout gives one layout, and the second layoutIfNeeded finds nothing
    // pending.
    view.setFrame(QRectF(0, 0, 50, 50));
    view.setNeedsLayout();
    view.layoutIfNeeded();
    view.layoutIfNeeded();
    EXPECT_EQ(view.layouts, 2);
    view.setNeedsLayout();
    // A pending layout also runs from the event loop, with no layoutIfNeeded call.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.layouts, 3);
}

TEST(ViewHitTest, SkipsHiddenTransparentAndNonInteractiveViews)
{
    Window window(QRectF(0, 0, 320, 568));
    auto *back = new View(QRectF(0, 0, 100, 100));
    auto *front = new View(QRectF(0, 0, 100, 100));
    window.addSubview(back);
    window.addSubview(front);
    // Both views cover (50, 50), and front, added later, wins.
    const QPointF p(50, 50);
    EXPECT_EQ(window.hitTest(p), front);

    struct Case {
        const char *what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const std::vector<Case> cases = {
        {"hidden", [&] { front->setHidden(true); }, [&] { front->setHidden(false); }},
        {"alpha 0", [&] { front->setAlpha(0); }, [&] { front->setAlpha(1); }},
        {"interaction off", [&] { front->setUserInteractionEnabled(false); },
         [&] { front->setUserInteractionEnabled(true); }},
    };
    // Each change is undone before the next case, so every case tests one change alone.
    for (const Case &c : cases) {
        c.change();
        EXPECT_EQ(window.hitTest(p), back) << c.what;
        c.undo();
    }
    front->setAlpha(0.01);
    EXPECT_EQ(window.hitTest(p), front) << "a nearly transparent view still takes touches";
    // A subview outside its superview's bounds is not reached through it.
    auto *outside = new View(QRectF(150, 150, 20, 20));
    front->addSubview(outside);
    // (160, 160) lies outside front's 100 × 100 bounds, so the window itself answers.
    EXPECT_EQ(window.hitTest(QPointF(160, 160)), &window);
}

TEST(ViewHitTest, AnOverrideMayRedirectOrPassTheTouchThrough)
{
    Window window(QRectF(0, 0, 320, 568));
    auto *under = new View(QRectF(0, 0, 320, 568));
    auto *overlay = new View(QRectF(0, 0, 320, 568));
    auto *target = new View(QRectF(0, 0, 10, 10));
    window.addSubview(under);
    window.addSubview(overlay);
    under->addSubview(target);
    // The override gets the point and the view the usual search found. Returning another view
    // redirects the touch, and returning nullptr passes it to the views below.
    overlay->setHitTestOverride([&](const QPointF &point, View *usual) -> View * {
        if (point.y() < 100)
            return target;
        if (point.y() < 200)
            return nullptr;
        return usual;
    });
    EXPECT_EQ(window.hitTest(QPointF(50, 50)), target);
    // For y from 100 to under 200 the overlay declines, so under, the next view down, takes the
    // touch.
    EXPECT_EQ(window.hitTest(QPointF(50, 150)), under);
    // From y 200 the usual answer stands, and since the overlay has no subviews that answer is the
    // overlay.
    EXPECT_EQ(window.hitTest(QPointF(50, 300)), overlay);
}

TEST(ViewTouches, TapRecognisersFireOnTheNearestViewAndRespectInteraction)
{
    Window window(QRectF(0, 0, 320, 568));
    TestDriver driver(&window);
    auto *card = new View(QRectF(0, 0, 200, 200));
    auto *photo = new View(QRectF(10, 10, 50, 50));
    window.addSubview(card);
    card->addSubview(photo);
    QStringList taps;
    card->addTapAction([&] { taps << "card"; });
    photo->setUserInteractionEnabled(false);
    photo->addTapAction([&] { taps << "photo"; }); // switches interaction on
    EXPECT_TRUE(photo->isUserInteractionEnabled());

    // tap reports whether a recogniser fired. photo's own recogniser comes before card's.
    EXPECT_TRUE(driver.tap(photo));
    EXPECT_TRUE(driver.tap(card));
    EXPECT_EQ(taps, (QStringList{"photo", "card"}));

    // A drag is no tap; a disabled recogniser hands the tap to the next one up.
    driver.drag(QPointF(30, 30), QPointF(30, 90));
    // With photo's only recogniser disabled the touch still lands on photo, but the tap goes up to
    // card's recogniser.
    photo->gestureRecognizers().front()->setEnabled(false);
    driver.tap(photo);
    EXPECT_EQ(taps, (QStringList{"photo", "card", "card"}));

    card->setUserInteractionEnabled(false);
    // Interaction off on card also shuts out its subview, so tap reports false and no action runs.
    EXPECT_FALSE(driver.tap(photo));
    EXPECT_EQ(taps.size(), 3);
}

TEST(ViewTouches, WhatCoversATouchNamesTheViewOverThePointAskedOfTheView)
{
    Window window(QRectF(0, 0, 320, 568));
    const TestDriver driver(&window);
    auto *page = new View(QRectF(20, 40, 200, 200));
    auto *hud = new View(QRectF(120, 40, 100, 200));
    window.addSubview(page);
    window.addSubview(hud);

    // Points in the page's own points: its left half is clear, its right half under the other view.
    EXPECT_EQ(driver.whatCoversAt(page, QPointF(50, 10)), QString());
    // The covering view's class name is returned: page point (150, 10) is window point (170, 50),
    // inside hud, which starts at x 120.
    EXPECT_EQ(driver.whatCoversAt(page, QPointF(150, 10)), QStringLiteral("pf::View"));
    hud->setHidden(true);
    EXPECT_EQ(driver.whatCoversAt(page, QPointF(150, 10)), QString());
    page->setHidden(true);
    // A hidden page is reported as not on screen rather than as uncovered.
    EXPECT_EQ(driver.whatCoversAt(page, QPointF(50, 10)), QStringLiteral("not on screen"));
}
