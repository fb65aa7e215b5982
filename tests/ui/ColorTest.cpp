// A pattern colour made from a tile: colours made from one tile are equal and the tile keeps its pixel
// ratio; a null tile makes no pattern.
#include "platform/ui/Color.h"

#include <gtest/gtest.h>

using namespace pf;

TEST(ColorPattern, ColoursFromOneTileAreEqualAndTheTileKeepsItsPixelRatio)
{
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    tile.setDevicePixelRatio(2);
    const Color first = Color::pattern(tile);
    EXPECT_TRUE(first.isPattern());
    EXPECT_FALSE(first.isClear());
    EXPECT_EQ(first, Color::pattern(tile));
    EXPECT_FALSE(first == Color::pattern(tile.copy())) << "another tile, even with the same pixels";
    EXPECT_EQ(first.patternImage().cacheKey(), tile.cacheKey());
    EXPECT_EQ(first.patternImage().devicePixelRatio(), 2);
    EXPECT_FALSE(Color::pattern(QImage()).isPattern());
}
