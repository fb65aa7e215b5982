// The card cell's swipe menu follows the finger, opens or closes by the drag's place and speed, and
// leaves vertical drags to the list.
#include "app/merchants/records/MemberCardCell.h"

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <QtNumeric>
#include <gtest/gtest.h>

namespace {

class CardList : public pf::TableViewDataSource, public pf::TableViewDelegate, public MemberCardCellDelegate {
public:
    int numberOfRowsInSection(pf::TableView *, int) override { return 12; }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *table, const pf::IndexPath &) override
    {
        auto *cell =
            static_cast<MemberCardCell *>(table->dequeueReusableCellWithIdentifier("MemberCardCell"));
        if (!cell)
            cell = new MemberCardCell;
        cell->setDelegate(this);
        cell->setEditable(editable);
        return cell;
    }
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 70; }
    void didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { ++selections; }

    void contextMenuCellDidSelectMoreOption(MemberCardCell *) override { events << "more"; }
    void contextMenuDidHideInCell(MemberCardCell *) override { events << "didHide"; }
    void contextMenuDidShowInCell(MemberCardCell *) override { events << "didShow"; }
    void contextMenuWillHideInCell(MemberCardCell *) override { events << "willHide"; }
    void contextMenuWillShowInCell(MemberCardCell *) override { events << "willShow"; }
    bool shouldShowMenuOptionsViewInCell(MemberCardCell *) override { return allowMenu; }

    QStringList events;
    bool allowMenu = true;
    bool editable = true;
    int selections = 0;
};

class MemberCardCellTest : public ::testing::Test {
protected:
    MemberCardCellTest()
    {
        window.makeKeyAndVisible();
        table = new pf::TableView(QRectF(0, 0, 320, 568));
        table->setDataSource(&list);
        table->setDelegate(&list);
        window.addSubview(table);
        table->reloadData();
        clock->advance(0.1);
    }
    ~MemberCardCellTest() override
    {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }

    MemberCardCell *firstCell() const
    {
        return static_cast<MemberCardCell *>(table->cellForRowAtIndexPath(pf::IndexPath{0, 0}));
    }
    // The card's face in `cell`, which slides over the menu: the view that holds its "余额" caption.
    pf::View *face(const MemberCardCell *cell) const
    {
        for (pf::View *caption : driver.findAllByText(QStringLiteral("余额"))) {
            if (caption->isDescendantOf(cell))
                return caption->superview();
        }
        return nullptr;
    }
    qreal faceX() const
    {
        const pf::View *shown = face(firstCell());
        return shown ? shown->frame().x() : qQNaN();
    }
    // Drags across the first row from x `from` to x `to` in `steps` of `stepSeconds`; with `hold` the
    // finger rests before it lifts, so the drag ends without speed.
    void swipe(qreal from, qreal to, int steps, double stepSeconds, bool hold = true)
    {
        const qreal y = 35;
        driver.press({from, y});
        for (int i = 1; i <= steps; ++i) {
            clock->advance(stepSeconds);
            driver.move({from + (to - from) * i / steps, y});
        }
        if (hold) {
            clock->advance(0.2);
            driver.move({to, y});
        }
        driver.release({to, y});
        clock->advance(1);
    }

    pf::ScopedVirtualScheduler clock;
    pf::Window window{QRectF(0, 0, 320, 568)};
    pf::TestDriver driver{&window};
    CardList list;
    pf::TableView *table = nullptr;
};

} // namespace

TEST_F(MemberCardCellTest, DragsOpenOrCloseTheMenuByPlaceAndSpeed)
{
    struct Case {
        const char *name;
        bool startOpen;
        qreal from, to;
        int steps;
        double stepSeconds;
        qreal face;
    };
    const Case cases[] = {
        // Slow drags stay under 100 points a second; the flicks go about 600.
        {"slow drag left past half the menu opens", false, 250, 160, 10, 0.15, -140},
        {"slow drag left short of half closes again", false, 250, 190, 10, 0.15, 0},
        {"quick flick left opens from anywhere", false, 250, 220, 3, 0.016, -140},
        {"slow drag right past 42 points from the edge closes", true, 100, 220, 10, 0.15, 0},
        {"slow drag right that stays open", true, 100, 150, 10, 0.15, -140},
        {"quick flick right closes", true, 100, 130, 3, 0.016, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        firstCell()->setMenuOptionsViewHidden(!c.startOpen, false);
        ASSERT_EQ(faceX(), c.startOpen ? -140 : 0);
        swipe(c.from, c.to, c.steps, c.stepSeconds);
        EXPECT_EQ(faceX(), c.face);
        EXPECT_EQ(firstCell()->isContextMenuHidden(), c.face == 0);
    }
}

TEST_F(MemberCardCellTest, TheFaceStaysBetweenTheBounceAndTheRightEdge)
{
    driver.press({300, 35});
    for (int i = 1; i <= 20; ++i) {
        clock->advance(0.05);
        driver.move({300 - 15.0 * i, 35});
    }
    EXPECT_EQ(faceX(), -170); // 140 of menu and 30 of bounce
    driver.release({0, 35});
    clock->advance(1);
    EXPECT_EQ(faceX(), -140);

    swipe(20, 310, 20, 0.05, false);
    EXPECT_EQ(faceX(), 0);
    driver.press({20, 35});
    clock->advance(0.05);
    driver.move({120, 35});
    EXPECT_EQ(faceX(), 0); // never right of its place
    driver.release({120, 35});
    clock->advance(1);
}

TEST_F(MemberCardCellTest, AVerticalDragScrollsTheListAndLeavesTheFace)
{
    driver.press({200, 300});
    for (int i = 1; i <= 10; ++i) {
        clock->advance(0.016);
        driver.move({195, 300 - 20.0 * i});
    }
    driver.release({195, 100});
    clock->advance(2);
    EXPECT_GT(table->contentOffset().y(), 100);
    for (MemberCardCell *cell : driver.findAll<MemberCardCell>()) {
        ASSERT_TRUE(face(cell));
        EXPECT_EQ(face(cell)->frame().x(), 0);
    }
    EXPECT_FALSE(list.events.contains("didShow")); // reused cells only report their menus closed
}

TEST_F(MemberCardCellTest, TellsItsDelegateAndAsksBeforeOpening)
{
    list.allowMenu = false;
    swipe(250, 160, 10, 0.05);
    EXPECT_EQ(faceX(), 0);
    // The start of a leftward drag is reported as a shown menu, a rightward one as a menu about to hide.
    EXPECT_EQ(list.events.first(), "didShow");

    list.allowMenu = true;
    list.events.clear();
    swipe(250, 160, 10, 0.05);
    EXPECT_EQ(list.events, QStringList({"didShow", "didShow"}));
    list.events.clear();
    swipe(100, 210, 10, 0.05);
    EXPECT_EQ(list.events, QStringList({"willHide", "didHide"}));
}

TEST_F(MemberCardCellTest, ButtonsOfTheOpenMenu)
{
    MemberCardCell *cell = firstCell();
    cell->setMenuOptionsViewHidden(false, false);
    EXPECT_EQ(cell->menuOptionButtonWidth(), 140);
    EXPECT_EQ(cell->moreOptionsButton()->frame(), QRectF(180, 0, 70, 70));
    EXPECT_EQ(cell->deleteButton()->frame(), QRectF(250, 0, 70, 70));
    ASSERT_TRUE(driver.tap(cell->moreOptionsButton()));
    // A delegate that does not take the delete button: the tap does nothing.
    ASSERT_TRUE(driver.tap(cell->deleteButton()));
    EXPECT_EQ(list.events.filter("more").size(), 1);

    // Tapping the face of an open cell neither highlights nor selects it.
    driver.press({60, 35});
    EXPECT_FALSE(cell->isHighlighted());
    driver.release({60, 35});
    EXPECT_FALSE(cell->isSelected());

    cell->setMenuOptionsViewHidden(true, false);
    cell->setEditable(false);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->contextMenuWidth(), 70);
    EXPECT_EQ(cell->menuOptionButtonWidth(), 70);
    EXPECT_EQ(cell->deleteButton(), nullptr);
    EXPECT_EQ(cell->moreOptionsButton()->frame(), QRectF(250, 0, 35, 70));
}
