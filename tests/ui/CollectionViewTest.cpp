/*
 * Checks a collection view under a flow layout and a mosaic layout, fed by one `Items` object that
 * serves as data source, selection delegate, flow delegate and mosaic delegate. The fixture's
 * `make` registers the cell and header classes, wires `items`, adds the view to the fixture's
 * window and reloads, so each test only sets `items` fields and a layout first. `frames` reads the
 * cell frames back from the layout's attributes, and the driver taps and finds cells by their
 * label text. The tests cover line wrapping and spreading, headers, first-fit mosaic placement,
 * selection on a padded grid and cell recycling while scrolling.
 */
#include "platform/ui/CollectionView.h"

#include "ListsFixture.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewMosaicLayout.h"
#include "platform/ui/Label.h"

using namespace pf;

namespace {

// A cell whose only content is a label; `Items` writes "item N" into it, which is what the driver
// later finds and taps.
class NamedCell : public CollectionViewCell {
public:
    explicit NamedCell(const QRectF &frame) : CollectionViewCell(frame)
    {
        name = new Label;
        contentView()->addSubview(name);
    }
    Label *name;

protected:
    // The base layout runs first, then the label is stretched over the whole cell at each layout
    // pass, so a resized cell keeps its text covering it.
    void layoutSubviews() override
    {
        CollectionViewCell::layoutSubviews();
        name->setFrame(QRectF(QPointF(), frame().size()));
    }
};

// Adds nothing to its base; it is registered under the section-header kind as the "Supple" view.
class Header : public CollectionReusableView {
public:
    using CollectionReusableView::CollectionReusableView;
};

// Items named by their position, with a grid that pads the count to whole rows of four, as the home
// screen's app grid does.
class Items : public CollectionViewDataSource,
              public CollectionViewDelegate,
              public CollectionViewDelegateFlowLayout,
              public CollectionViewMosaicLayoutDelegate {
public:
    // The number of real items; with `padToRows` the section reports more positions than this.
    int count = 0;
    bool padToRows = false;
    bool header = false;
    // Block size for each item in the mosaic layout, by item index; items past the end of this
    // list get a 1×1 block.
    std::vector<QSize> blocks;
    QStringList selected;
    int cellsMade = 0;

    int numberOfItemsInSection(CollectionView *, int) override
    {
        // Rounds the count up to a whole row of four when padding: 5 gives (5 + 3) / 4 * 4 = 8, 4
        // stays 4 and 0 stays 0.
        return padToRows ? (count + 3) / 4 * 4 : count;
    }
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *view, const IndexPath &path) override
    {
        // The cast holds because `make` registers `NamedCell` under "Item" before any reload.
        auto *cell = static_cast<NamedCell *>(view->dequeueReusableCellWithReuseIdentifier("Item", path));
        // Padding positions past `count` get an empty label, so they carry no text the driver
        // could find.
        cell->name->setText(path.item() < count ? QString("item %1").arg(path.item()) : QString());
        return cell;
    }
    CollectionReusableView *viewForSupplementaryElementOfKind(CollectionView *view, const QString &kind,
                                                              const IndexPath &path) override
    {
        // With the header off this returns null, so the view gets no supplementary view.
        return header ? view->dequeueReusableSupplementaryViewOfKind(kind, "Supple", path) : nullptr;
    }
    void didSelectItemAtIndexPath(CollectionView *, const IndexPath &path) override
    {
        // Taps on padding positions are ignored, so `selected` only ever names real items.
        if (path.item() < count)
            selected << QString("item %1").arg(path.item());
    }
    QSize blockSizeForItemAtIndexPath(CollectionView *, CollectionViewMosaicLayout *,
                                      const IndexPath &path) override
    {
        return path.item() < int(blocks.size()) ? blocks[size_t(path.item())] : QSize(1, 1);
    }
    EdgeInsets insetsForItemAtIndexPath(CollectionView *, CollectionViewMosaicLayout *,
                                        const IndexPath &) override
    {
        // Every mosaic cell is shrunk by 2 at the top, left and right and not at the bottom, which
        // the mosaic test mirrors with `adjusted(2, 2, -2, 0)`.
        return {2, 2, 0, 2};
    }
};

class CollectionViewTest : public ListsFixture {
protected:
    // Classes are registered and the data source and delegate set before `reloadData`, since the
    // reload dequeues cells and headers through them. The view is put in the window, and tests
    // that build several views delete each one themselves.
    CollectionView *make(std::unique_ptr<CollectionViewLayout> layout, qreal height = 400)
    {
        auto *view = new CollectionView(QRectF(0, 0, 320, height), std::move(layout));
        view->registerClassForCellWithReuseIdentifier<NamedCell>("Item");
        view->registerClassForSupplementaryViewOfKind<Header>(CollectionView::kElementKindSectionHeader,
                                                              "Supple");
        view->setDataSource(&items);
        view->setDelegate(&items);
        window.addSubview(view);
        view->reloadData();
        return view;
    }
    // Keeps only cell attributes, in the order the layout lists them, so headers never appear in
    // the compared frames.
    static std::vector<QRectF> frames(CollectionView *view)
    {
        std::vector<QRectF> all;
        for (const auto &a : view->collectionViewLayout()->allAttributes()) {
            if (a.category == CollectionViewLayoutAttributes::Category::Cell)
                all.push_back(a.frame);
        }
        return all;
    }

    Items items;
};

// A flow layout with a 2-point inset on every side, no minimum gap between items and 2 points
// between lines.
std::unique_ptr<CollectionViewFlowLayout> stripLayout(QSizeF itemSize)
{
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->setItemSize(itemSize);
    layout->setSectionInset({2, 2, 2, 2});
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(2);
    return layout;
}

} // namespace

TEST_F(CollectionViewTest, FlowLayoutWrapsLinesAndSpreadsItemsToTheEdges)
{
    // One item size and count with the cell frames expected in order, for a 320-wide view.
    struct Case {
        QSizeF item;
        int count;
        std::vector<QRectF> expected;
    };
    // For 156-wide items: 316 points lie inside the insets, two items take 312, and the spare 4
    // goes between them, giving x = 2 and 162. The lone third item is centred at (320 - 156) / 2 =
    // 82, on the next line at y = 2 + 80 + 2 = 84. For 76-wide items four fit with gaps of 4, and
    // the fifth is centred at 122.
    const Case cases[] = {
        {{316, 80}, 2, {{2, 2, 316, 80}, {2, 84, 316, 80}}},
        {{156, 80}, 3, {{2, 2, 156, 80}, {162, 2, 156, 80}, {82, 84, 156, 80}}},
        {{76, 80},
         5,
         {{2, 2, 76, 80}, {82, 2, 76, 80}, {162, 2, 76, 80}, {242, 2, 76, 80}, {122, 84, 76, 80}}},
    };
    for (const Case &c : cases) {
        items.count = c.count;
        CollectionView *view = make(stripLayout(c.item));
        // The item width is printed with a failure to tell which case broke.
        EXPECT_EQ(frames(view), c.expected) << c.item.width();
        // Each case has two lines: top inset 2, two rows of 80, one line gap of 2 and bottom inset
        // 2, or 166.
        EXPECT_EQ(view->contentSize(), QSizeF(320, 2 + 80 * 2 + 2 + 2));
        delete view;
    }
}

TEST_F(CollectionViewTest, FlowLayoutHeaderSpansTheWidthAboveTheItems)
{
    items.count = 4;
    items.header = true;
    auto layout = stripLayout({80, 70});
    // With the inset cleared, the header sits at the very top and the first item starts right
    // under its 45 points.
    layout->setSectionInset({});
    layout->setHeaderReferenceSize({320, 45});
    CollectionView *view = make(std::move(layout));
    auto *header = view->supplementaryViewForElementKind(CollectionView::kElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), QRectF(0, 0, 320, 45));
    EXPECT_EQ(frames(view).front(), QRectF(0, 45, 80, 70));
}

TEST_F(CollectionViewTest, MosaicPlacesBlocksInTheFirstFreePlace)
{
    struct Case {
        std::vector<QSize> blocks;
        // A block unit is 80 wide (a quarter of 320) and 40 high, so a 2×1 block is 160×40.
        std::vector<QRectF> cells; // before the insets (2, 2, 0, 2)
    };
    const Case cases[] = {
        // Layout 3: 2×2, then two 2×1 beside it, then 1×1 in the next row.
        {{{2, 2}, {2, 1}, {2, 1}}, {{0, 0, 160, 80}, {160, 0, 160, 40}, {160, 40, 160, 40}, {0, 80, 80, 40}}},
        // Layout 4: 2×1, 2×2 beside it, 2×1 fills the hole below the first.
        {{{2, 1}, {2, 2}, {2, 1}}, {{0, 0, 160, 40}, {160, 0, 160, 80}, {0, 40, 160, 40}, {0, 80, 80, 40}}},
        // Layout 6: 2×2, 2×1, then 1×1 items fill the row under the 2×1 first.
        {{{2, 2}, {2, 1}, {1, 1}},
         {{0, 0, 160, 80}, {160, 0, 160, 40}, {160, 40, 80, 40}, {240, 40, 80, 40}}},
    };
    for (const Case &c : cases) {
        // Four items but three block sizes, so the fourth item is always 1×1.
        items.count = 4;
        items.blocks = c.blocks;
        auto layout = std::make_unique<CollectionViewMosaicLayout>();
        layout->setDelegate(&items);
        CollectionView *view = make(std::move(layout));
        std::vector<QRectF> expected;
        for (const QRectF &cell : c.cells)
            expected.push_back(cell.adjusted(2, 2, -2, 0));
        EXPECT_EQ(frames(view), expected);
        delete view;
    }
}

TEST_F(CollectionViewTest, PaddedGridSelectsOnlyRealItems)
{
    // Five real items padded to eight positions.
    items.count = 5;
    items.padToRows = true;
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->setItemSize({80, 70});
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    // 80×70 items with no gaps fill four per row, so the 140-high view shows both rows and all
    // eight cells are visible.
    CollectionView *view = make(std::move(layout), 140);
    EXPECT_EQ(view->visibleCells().size(), 8u);
    driver.tapText("item 4");
    EXPECT_EQ(items.selected, QStringList({"item 4"}));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 4}}));
    // Position 7 is padding with an empty label, so it is tapped by index rather than by text.
    driver.tap(view->cellForItemAtIndexPath({0, 7}));
    EXPECT_EQ(items.selected, QStringList({"item 4"})) << "a padding position does nothing";
}

TEST_F(CollectionViewTest, ScrollingRecyclesCells)
{
    // 400 items at four per 76-wide line make 100 rows, far taller than the 400-point view.
    items.count = 400;
    CollectionView *view = make(stripLayout({76, 80}));
    const int visible = int(view->visibleCells().size());
    // Scrolls down in 50-point steps up to the largest offset, so cells leave the top and new ones
    // are needed below.
    for (qreal y = 0; y < view->maximumContentOffset().y(); y += 50)
        view->setContentOffset({0, y});
    // The number of cells alive stays near the number first visible, which holds only if
    // scrolled-off cells are reused instead of newly made.
    EXPECT_LE(view->numberOfLiveCells(), visible + 8);
    // The last item still gets a cell with its text after the scroll.
    EXPECT_TRUE(driver.findByText("item 399"));
}
