// A drag goes to the innermost scroll view that can scroll along its direction.
#include "ListsFixture.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

using namespace pf;

namespace {

class DragCounter : public ScrollViewDelegate {
public:
    int drags = 0;
    void scrollViewWillBeginDragging(ScrollView *) override { ++drags; }
};

// A vertical page (the outer list) holding a horizontal strip near its top (a banner).
class NestedScrollTest : public ListsFixture {
protected:
    NestedScrollTest()
    {
        outer = new ScrollView(QRectF(0, 0, 320, 568));
        outer->setContentSize({320, 2000});
        window.addSubview(outer);
        strip = new ScrollView(QRectF(0, 0, 320, 130));
        strip->setContentSize({320 * 5, 130});
        outer->addSubview(strip);
    }

    ScrollView *outer;
    ScrollView *strip;
};

} // namespace

TEST_F(NestedScrollTest, EachDragGoesToTheScrollViewOfItsAxis)
{
    struct Case {
        const char *name;
        QPointF from, to;
        QPointF outerOffset, stripOffset;
    };
    const Case cases[] = {
        {"vertical drag on the strip scrolls the page", {160, 100}, {160, 20}, {0, 80}, {0, 0}},
        {"horizontal drag on the strip scrolls the strip", {250, 60}, {150, 60}, {0, 0}, {100, 0}},
        {"vertical drag below the strip scrolls the page", {160, 400}, {160, 300}, {0, 100}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        outer->setContentOffset({0, 0});
        strip->setContentOffset({0, 0});
        dragAndHold(c.from, c.to);
        advance(2);
        EXPECT_EQ(outer->contentOffset(), c.outerOffset);
        EXPECT_EQ(strip->contentOffset(), c.stripOffset);
    }
}

TEST_F(NestedScrollTest, ARecogniserThatDeclinesHandsTheDragUpAndAloneStillTakesIt)
{
    // A view with a pan of its own that refuses every drag: the page behind it scrolls.
    auto *card = new View(QRectF(0, 200, 320, 100));
    int cardPans = 0;
    auto pan = std::make_unique<PanGestureRecognizer>([&](PanGestureRecognizer &) { ++cardPans; });
    pan->setShouldBegin([](const PanGestureRecognizer &) { return false; });
    card->addGestureRecognizer(std::move(pan));
    outer->addSubview(card);
    dragAndHold({160, 280}, {160, 230});
    EXPECT_EQ(cardPans, 0);
    EXPECT_EQ(outer->contentOffset(), QPointF(0, 50));

    // With nothing above willing, a strip that cannot scroll vertically still takes (and bounces) it.
    DragCounter counter;
    strip->setDelegate(&counter);
    outer->setScrollEnabled(false);
    dragAndHold({160, 60}, {160, 20});
    EXPECT_EQ(counter.drags, 1);
    EXPECT_EQ(outer->contentOffset(), QPointF(0, 50));
    strip->setDelegate(nullptr);
}
