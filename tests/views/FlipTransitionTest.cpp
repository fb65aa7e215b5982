// A flip turns its container over in the given time: the two tagged subviews change places halfway, the
// others keep theirs, and only the container's transform moves.
#include "app/views/FlipTransition.h"

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

TEST(FlipTransition, ExchangesTheTaggedSubviewsHalfwayThrough)
{
    pf::ScopedVirtualScheduler scheduler;
    pf::View container(QRectF(0, 0, 320, 400));
    auto *map = new pf::View(container.bounds());
    map->setTag(101);
    auto *list = new pf::View(container.bounds());
    list->setTag(100);
    auto *menu = new pf::View(QRectF(0, 0, 320, 245));
    container.addSubview(map);
    container.addSubview(list);
    container.addSubview(menu);

    bool done = false;
    fliptransition::flip(&container, fliptransition::From::Right, 1.0, 100, 101, [&] { done = true; });
    scheduler->advance(0.4);
    EXPECT_EQ(container.subviews(), (std::vector<pf::View *>{map, list, menu}));
    EXPECT_LT(container.viewTransform().scaleX, 1);
    scheduler->advance(0.2);
    EXPECT_EQ(container.subviews(), (std::vector<pf::View *>{list, map, menu}));
    EXPECT_FALSE(done);
    scheduler->advance(0.5);
    EXPECT_TRUE(done);
    EXPECT_TRUE(container.viewTransform().isIdentity());
    EXPECT_EQ(container.frame(), QRectF(0, 0, 320, 400));

    fliptransition::exchangeSubviews(&container, 100, 101);
    EXPECT_EQ(container.subviews(), (std::vector<pf::View *>{map, list, menu}));
    fliptransition::exchangeSubviews(&container, 100, 7); // one missing: nothing moves
    EXPECT_EQ(container.subviews(), (std::vector<pf::View *>{map, list, menu}));
}
