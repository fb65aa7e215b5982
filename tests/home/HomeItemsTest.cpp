// The banner slide over virtual time, the items of the banners, grid and activity block opening in each
// variant, and the grid and activity layouts.
#include "HomeFixture.h"
#include "app/home/ActivityCell.h"
#include "app/home/AppCell.h"
#include "app/home/HomeItemOpener.h"
#include "app/home/MoreViewController.h"
#include "app/views/NetImageView.h"
#include "platform/ui/PageControl.h"

#include <QJsonArray>
#include <algorithm>

namespace {

QString picture(const QJsonObject &item)
{
    return item.value("img").toString().section('/', -1);
}

class HomeItemsTest : public HomeFixture {
protected:
    // Lists the slide's pages in order, including the copies it adds at either end, so a test can
    // check how the loop is built.
    QStringList pagePictures() const
    {
        QStringList names;
        for (const QJsonObject &item : home->slide()->pageItems())
            names << picture(item);
        return names;
    }
    // The banner's paging scroll view, as shown on the home screen.
    qreal bannerX() const
    {
        // Returns -1 when no paging view is found, after the EXPECT has already recorded the
        // failure.
        const pf::ScrollView *pages = showntext::pagesIn(driver(), home->view());
        EXPECT_NE(pages, nullptr);
        return pages ? pages->contentOffset().x() : -1;
    }
    // The banner's page dots, the home's one page control (hidden or not).
    pf::PageControl *dots() const
    {
        // Null unless exactly one page control is found, so dot() and numberOfPages() checks
        // depend on the screen having just the banner's dots.
        const auto all = driver().findAll<pf::PageControl>(false);
        return all.size() == 1 ? all.front() : nullptr;
    }
    int dot() const { return dots()->currentPage(); }
    // The app grid as shown: the collection view whose cell shows "社区公告".
    pf::CollectionView *grid() const
    {
        // Walks up from each view showing the text to its nearest collection view ancestor; the
        // first such ancestor found is taken as the grid.
        for (pf::View *entry : driver().findAllByText("社区公告")) {
            for (pf::View *view = entry; view; view = view->superview()) {
                if (auto *grid = dynamic_cast<pf::CollectionView *>(view))
                    return grid;
            }
        }
        return nullptr;
    }
    // A drag whose finger rests before it lifts, so it ends without speed.
    void dragAndHold(const QPointF &from, const QPointF &to)
    {
        // Ten moves of 16 ms each cover the path, then the finger rests 0.2 s before release, so
        // the scroll settles where the finger left it and does not fling on.
        pf::TestDriver d = driver();
        d.press(from);
        for (int i = 1; i <= 10; ++i) {
            clock->advance(0.016);
            d.move(from + (to - from) * (i / 10.0));
        }
        clock->advance(0.2);
        d.move(to);
        d.release(to);
    }
    // Answers the configuration with `banners` pictures from now on.
    void serveBanners(const QStringList &names)
    {
        // Every banner's picture is served from /files/ and every banner opens the same notice
        // page; only replies sent after this call change, so the screen sees them on its next
        // configuration load.
        QJsonArray adlist;
        for (const QString &name : names)
            adlist.append(QJsonObject{{"img", QString(server.baseUrl() + "/files/" + name)},
                                      {"act", "url"},
                                      {"url", QString(server.baseUrl() + "/files/notice.html")}});
        server.on("POST", "/1.0/setAble/getData",
                  server::ApiReply::json({{"result", 0}, {"adlist", adlist}}));
    }
};

} // namespace

TEST_F(HomeItemsTest, ThreeBannersLoopOnePageEveryThreeSeconds)
{
    storeResident();
    openHome();
    // Three banners make five pages: a copy of C first, then A, B and C, then a copy of A.
    EXPECT_EQ(pagePictures(),
              QStringList({"banner_c.jpg", "banner_a.jpg", "banner_b.jpg", "banner_c.jpg", "banner_a.jpg"}));
    EXPECT_EQ(dots()->numberOfPages(), 3);
    // The screen is 320 wide, so offset 320 is page 1, the real A.
    EXPECT_EQ(bannerX(), 320);
    EXPECT_EQ(dot(), 0);

    struct Step {
        qreal x;
        int dot;
    };
    // B, C, the copy of A, then a jump to A and on to B.
    const Step steps[] = {{640, 1}, {960, 2}, {1280, 0}, {640, 1}};
    // The extra half second offsets each check: the moves start at 3, 6, 9 and 12 s, so the checks
    // land at 3.1 s and 3.5 s, then 6.1 s and 6.5 s, and so on.
    clock->advance(0.5);
    for (const Step &step : steps) {
        // At 2.6 s into each period the move is under way; 0.4 s later it has landed and the slide
        // is still again.
        clock->advance(2.6);
        EXPECT_TRUE(home->slide()->isSlideScrolling());
        clock->advance(0.4);
        EXPECT_NEAR(bannerX(), step.x, 0.01);
        EXPECT_EQ(dot(), step.dot);
        EXPECT_FALSE(home->slide()->isSlideScrolling());
    }
}

TEST_F(HomeItemsTest, OneBannerStandsStillAndOpensItsItem)
{
    serveBanners({"banner_d.jpg"});
    storeResident();
    openHome();
    // A single banner gets no copies, so there is one page and nothing to loop to.
    EXPECT_EQ(pagePictures(), QStringList({"banner_d.jpg"}));
    EXPECT_EQ(dots()->numberOfPages(), 1);
    EXPECT_FALSE(home->slide()->isTimerRunning());
    // Ten seconds cover three slide periods, and the offset stays at 0 because no timer was
    // started.
    clock->advance(10);
    EXPECT_EQ(bannerX(), 0);

    // The banner variant: the tab bar goes first and the page gets no tab frame.
    driver().tapAt(QPointF(160, 120));
    // The tap pushes the page onto the home's navigation stack, so it is the top screen.
    auto *page = dynamic_cast<TestPage *>(topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->myurl, QString(server.baseUrl() + "/files/notice.html"));
    EXPECT_TRUE(tabs->isTabbarHidden());
    EXPECT_EQ(page->tabBarScreen(), nullptr);
}

TEST_F(HomeItemsTest, ABannerWithoutAPictureShowsThePlaceholderAndOpensItsItem)
{
    const QString files = server.baseUrl() + "/files/";
    const auto item = [&](const QString &page) {
        return QJsonObject{{"act", "url"}, {"url", QString(files + page)}};
    };
    // The first item has a picture, the second has no "img" and the third has a blank "img"; all
    // three still count as banners.
    QJsonObject first = item("a.html");
    first.insert("img", QString(files + "banner_a.jpg"));
    QJsonObject blank = item("c.html");
    blank.insert("img", "  ");
    server.on("POST", "/1.0/setAble/getData",
              server::ApiReply::json({{"result", 0}, {"adlist", QJsonArray{first, item("b.html"), blank}}}));
    storeResident();
    openHome();
    // Three banners give five pages, the same looped layout as with three pictured banners.
    ASSERT_EQ(home->slide()->pageCount(), 5);

    // The slide stops on each in turn: B (no "img"), then C (a blank one).
    for (const QString page : {"b.html", "c.html"}) {
        SCOPED_TRACE(page.toStdString());
        // Each 3.5 s wait takes the slide one page on from A, so the first pass stops on B and the
        // second on C.
        clock->advance(3.5);
        const NetImageView *shown = nullptr;
        // The page being shown is the image view whose x lies within 1 point of the scroll offset.
        for (pf::View *view : showntext::pagesIn(driver(), home->view())->subviews()) {
            auto *page = dynamic_cast<const NetImageView *>(view);
            if (page && qAbs(page->frame().x() - bannerX()) < 1)
                shown = page;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->imageURL().isEmpty()) << "the placeholder shows";
        driver().tapAt(QPointF(160, 120));
        auto *opened = dynamic_cast<TestPage *>(topScreen());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->myurl, QString(files + page));
        // Pops without animation so the next pass starts on the home screen with the slide still
        // running.
        homeNavigation()->popToRootViewController(false);
        clock->advance(0.5);
    }
}

TEST_F(HomeItemsTest, DraggingFromTheFirstBannerToTheLeftLandsOnTheLast)
{
    storeResident();
    openHome();
    // The finger moves 240 to the right, pulling the offset from 320 back to 80; the nearest page
    // is 0, the copy of C, and the test expects the slide then to stand on the real C at 960.
    dragAndHold({60, 130}, {300, 130});
    clock->advance(1);
    EXPECT_NEAR(bannerX(), 960, 0.01);
    EXPECT_EQ(dot(), 2);
    // The slide moves on 3 s after the drag settled.
    clock->advance(3.5);
    // Once the drag has settled, 3.5 s is enough for one regular move, from 960 on to 1280, the
    // copy of A.
    EXPECT_NEAR(bannerX(), 1280, 0.01);
}

TEST_F(HomeItemsTest, AVerticalDragOnTheBannersScrollsTheTable)
{
    storeResident();
    openHome();
    // A 90-point upward drag that starts inside the banner moves the table, while the banner keeps
    // its offset of 320.
    dragAndHold({160, 170}, {160, 80});
    EXPECT_GT(home->tv()->contentOffset().y(), 30);
    EXPECT_EQ(bannerX(), 320);
}

TEST_F(HomeItemsTest, AConfigurationArrivingMidSlideWaitsAndLosesNoBanner)
{
    storeResident();
    openHome();
    // At 3 s the first regular move has just begun.
    clock->advance(3); // the slide is moving
    ASSERT_TRUE(home->slide()->isSlideScrolling());
    serveBanners({"banner_d.jpg", "banner_a.jpg"});
    // Counting first lets the wait below see this load's request instead of the ones made at
    // start.
    const int before = requestsTo("/1.0/setAble/getData");
    home->loadOnlineConfigData();
    ASSERT_TRUE(testsupport::waitFor([&] { return requestsTo("/1.0/setAble/getData") > before; }));
    EXPECT_TRUE(
        testsupport::waitFor([&] { return home->configData().value("adlist").toArray().size() == 2; }));
    // Asked again while still moving: still one postponed rebuild, over the same banners.
    home->slide()->reloadSlide();
    EXPECT_EQ(pagePictures().size(), 5);
    // Once the move has finished, the postponed rebuild runs over the new banners D and A.
    clock->advance(2.1);
    // Two banners give four pages: a copy of A, D, A, then a copy of D; offset 320 is the real D.
    EXPECT_EQ(pagePictures(), QStringList({"banner_a.jpg", "banner_d.jpg", "banner_a.jpg", "banner_d.jpg"}));
    EXPECT_EQ(dots()->numberOfPages(), 2);
    EXPECT_EQ(bannerX(), 320);
}

TEST_F(HomeItemsTest, ItemsOpenInEachVariantOrLeaveTheScreenAsItWas)
{
    storeResident();
    openHome();
    struct Case {
        const char *name;
        HomeItemOpener::Variant variant;
        QJsonObject item;
        const char *opens; // class name, or null for nothing
        bool tabBarHidden;
        bool tabFrame;
        QString title;
        QString url;
    };
    // Only a banner keeps its address untrimmed and its title; More trims the address and drops
    // the title; only the grid variant hides the tab bar for a screen; any unknown, non-base,
    // missing, blank or other action opens nothing.
    const Case cases[] = {
        {"banner page",
         HomeItemOpener::kBanner,
         {{"act", "url"}, {"url", " http://h/a "}, {"title", "公告"}},
         "TestPage",
         true,
         false,
         "公告",
         " http://h/a "},
        {"grid page without title",
         HomeItemOpener::kGrid,
         {{"act", "url"}, {"url", "http://h/b"}},
         "TestPage",
         false,
         true,
         "",
         "http://h/b"},
        {"More page",
         HomeItemOpener::kMore,
         {{"act", "url"}, {"url", " http://h/c "}, {"title", "x"}},
         "TestPage",
         false,
         true,
         "",
         "http://h/c"},
        {"grid screen",
         HomeItemOpener::kGrid,
         {{"act", "proto"}, {"proto", "MoreViewController"}},
         "MoreViewController",
         true,
         true,
         {},
         {}},
        {"More screen",
         HomeItemOpener::kMore,
         {{"act", "proto"}, {"proto", "MyQRController"}},
         "TestScreen",
         false,
         true,
         {},
         {}},
        {"unknown class",
         HomeItemOpener::kGrid,
         {{"act", "proto"}, {"proto", "NewFeatureController"}},
         nullptr,
         false,
         false,
         {},
         {}},
        {"not a base screen",
         HomeItemOpener::kBanner,
         {{"act", "proto"}, {"proto", "PlainController"}},
         nullptr,
         false,
         false,
         {},
         {}},
        {"no class", HomeItemOpener::kGrid, {{"act", "proto"}}, nullptr, false, false, {}, {}},
        {"blank address",
         HomeItemOpener::kBanner,
         {{"act", "url"}, {"url", "  "}},
         nullptr,
         false,
         false,
         {},
         {}},
        {"other action",
         HomeItemOpener::kGrid,
         {{"act", "tel"}, {"url", "http://h"}},
         nullptr,
         false,
         false,
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the home screen alone, and the assert checks that the previous
        // case left the tab bar shown.
        backHome();
        ASSERT_FALSE(tabs->isTabbarHidden());
        const bool opened = HomeItemOpener::open(c.item, home, c.variant);
        EXPECT_EQ(opened, c.opens != nullptr);
        // A refused item must push nothing and must leave the tab bar as it was.
        if (!c.opens) {
            EXPECT_EQ(stackDepth(), 1);
            EXPECT_FALSE(tabs->isTabbarHidden());
            continue;
        }
        auto *screen = dynamic_cast<PVBaseViewController *>(topScreen());
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(screen->metaObject()->className(), c.opens);
        EXPECT_EQ(tabs->isTabbarHidden(), c.tabBarHidden);
        EXPECT_EQ(screen->tabBarScreen() == tabs, c.tabFrame);
        if (auto *page = dynamic_cast<TestPage *>(screen)) {
            EXPECT_EQ(page->mytitle, c.title);
            EXPECT_EQ(page->myurl, c.url);
        }
    }
}

TEST_F(HomeItemsTest, GridEntriesOpenWhenTapped)
{
    storeResident();
    openHome();
    ASSERT_TRUE(tapCellShowing("更多服务"));
    EXPECT_NE(dynamic_cast<MoreViewController *>(topScreen()), nullptr);
    backHome();
    ASSERT_TRUE(tapCellShowing("社区公告"));
    auto *page = dynamic_cast<TestPage *>(topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mytitle, "社区公告");
    EXPECT_EQ(page->tabBarScreen(), tabs);
    backHome();
    // The grid has thirteen entries: its last row ends in three empty positions, which open nothing.
    ASSERT_TRUE(grid());
    // Thirteen entries padded to whole rows of four make 16 positions.
    ASSERT_EQ(grid()->numberOfItemsInSection(0), 16);
    // Position 15 is the last padding cell; tapping it must push nothing.
    driver().tap(grid()->cellForItemAtIndexPath(pf::IndexPath::forItem(15, 0)));
    EXPECT_EQ(stackDepth(), 1);
}

TEST_F(HomeItemsTest, ActivityPicturesOpenWhenTapped)
{
    storeResident();
    openHome();
    // The activity block is below the grid's four rows.
    pf::TableView *table = home->tv();
    // Scrolls to the bottom, clamped at 0 when the content is shorter than the table, so the
    // activity cells are on screen before they are tapped.
    table->setContentOffset(
        QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    clock->advance(0.5);
    ASSERT_TRUE(tapCellShowing("邻里市集"));
    auto *page = dynamic_cast<TestPage *>(topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mytitle, "邻里市集");
    EXPECT_EQ(page->tabBarScreen(), tabs);
    EXPECT_FALSE(tabs->isTabbarHidden());
    backHome();
    // An entry without "title" opens its page with an empty title.
    ASSERT_TRUE(tapCellShowing("亲子阅读"));
    page = dynamic_cast<TestPage *>(topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mytitle, "");
}

TEST_F(HomeItemsTest, TheGridPadsItsLastRowAndLoadsOnlyJpegAndPngIcons)
{
    // Thirteen entries, the third with a gif icon and the fourth with a jpeg one.
    QJsonArray entries;
    for (int i = 0; i < 13; ++i) {
        // Entry 2 gets a gif icon, entry 3 a jpeg and every other entry a png.
        const QString icon = i == 2 ? "icon_party.gif" : i == 3 ? "activity_1.jpg" : "icon_notice.png";
        // Entry 0 is named "社区公告" so grid() can find the collection view.
        entries.append(QJsonObject{{"name", i == 0 ? QString("社区公告") : QString("项%1").arg(i)},
                                   {"img", QString(server.baseUrl() + "/files/" + icon)},
                                   {"act", "url"},
                                   {"url", QString(server.baseUrl() + "/files/notice.html")}});
    }
    // The reply carries only the grid entries, so the banners and activity block fall back to
    // whatever the screen does without them.
    server.on("POST", "/1.0/setAble/getData", server::ApiReply::json({{"result", 0}, {"queryCls", entries}}));
    storeResident();
    openHome();
    ASSERT_TRUE(grid());
    // The static_cast assumes every grid cell is an AppCell.
    auto cell = [&](int i) {
        return static_cast<AppCell *>(grid()->cellForItemAtIndexPath(pf::IndexPath::forItem(i, 0)));
    };
    EXPECT_EQ(cell(0)->lblName()->text(), "社区公告");
    EXPECT_FALSE(cell(0)->itemImage()->imageURL().isEmpty());
    EXPECT_FALSE(cell(3)->itemImage()->imageURL().isEmpty());
    // The gif icon keeps the placeholder.
    EXPECT_EQ(cell(2)->lblName()->text(), "项2");
    EXPECT_TRUE(cell(2)->itemImage()->imageURL().isEmpty());
    // The gif is skipped before any request is made, not loaded and then discarded.
    EXPECT_EQ(requestsTo("/files/icon_party.gif"), 0);
    EXPECT_EQ(cell(12)->lblName()->text(), "项12");
    // Position 13 is the first padding cell and shows no name.
    EXPECT_TRUE(cell(13)->lblName()->text().isEmpty());

    struct Case {
        int entries, positions;
    };
    // Counts round up to a multiple of four: 1 gives 4, 5 gives 8, 9 gives 12, and 0 stays 0.
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{9, 12}})
        EXPECT_EQ(AppViewModel::paddedCount(c.entries), c.positions) << c.entries;
}

TEST(ActivityLayout, TheLayoutNumberFollowsModelAndSelect)
{
    struct Case {
        QJsonObject block;
        unsigned layout;
    };
    // Model 4 with select 1 or 2 gives 5 or 6, model 3 with select 1 or 2 gives 3 or 4, model 3
    // without select gives 3, model 2 gives 2 whatever the select, numbers given as strings count,
    // and any other pair, empty block or unknown model gives 1.
    const Case cases[] = {
        {{{"model", 4}, {"select", 2}}, 6},
        {{{"model", 4}, {"select", 1}}, 5},
        {{{"model", "3"}, {"select", "2"}}, 4},
        {{{"model", 3}, {"select", 1}}, 3},
        {{{"model", 3}}, 3},
        {{{"model", 2}, {"select", 7}}, 2},
        {{{"model", 3}, {"select", 5}}, 1},
        {{{"model", 4}, {"select", 3}}, 1},
        {{}, 1},
        {{{"model", 9}}, 1},
    };
    // On failure the message prints the block as JSON, to show which case broke.
    for (const Case &c : cases)
        EXPECT_EQ(ActivityCell::layoutFor(c.block), c.layout)
            << QJsonDocument(c.block).toJson().toStdString();
}

TEST_F(HomeItemsTest, TheActivityBlockLaysOutRowsAndMosaics)
{
    QJsonArray attr;
    // Five items are enough for the mosaics and fill the first row of layout 5 with one left over.
    for (int i = 0; i < 5; ++i)
        attr.append(QJsonObject{{"bname", QString::number(i)}});
    // Each layout gets a fresh 320 × 110 cell, so no frames carry over from the previous layout.
    auto frames = [&](unsigned layout) {
        ActivityCell cell;
        cell.setFrame(QRectF(0, 0, 320, 110));
        cell.setup(layout, {{"title", "活动"}, {"leftbg", "blue"}, {"attr", attr}});
        cell.layoutIfNeeded();
        // The strip of pictures, the title, and the marker: the label level with the title at the left edge.
        const auto strips = cell.subviewsOfType<pf::CollectionView>();
        const auto labels = cell.contentView()->subviewsOfType<pf::Label>(false);
        const auto title =
            std::ranges::find_if(labels, [](pf::Label *label) { return label->text() == "活动"; });
        const auto marker = std::ranges::find_if(labels, [&](pf::Label *label) {
            return title != labels.end() && label->frame().x() == 0 &&
                   label->frame().y() == (*title)->frame().y() &&
                   label->frame().right() < (*title)->frame().x();
        });
        // Returning an empty list makes the frame comparisons below fail as well, after this
        // message.
        if (strips.size() != 1 || marker == labels.end()) {
            ADD_FAILURE() << "no single strip, no title or no marker";
            return QList<QRectF>();
        }
        pf::CollectionViewLayout *l = strips.front()->collectionViewLayout();
        // The layout is prepared explicitly so the item attributes exist without the strip having
        // to be drawn.
        l->prepareLayout();
        QList<QRectF> found;
        for (int i = 0; i < 5; ++i)
            found << l->layoutAttributesForItemAtIndexPath(pf::IndexPath::forItem(i, 0)).frame;
        // The marker is the unnamed label at the left edge of the title's row; its colour is
        // checked here, once per layout.
        EXPECT_EQ((*marker)->backgroundColor(), pf::Color::orangeColor());
        return found;
    };
    // Mosaic blocks are 80 × 40; every picture is inset 2 at the top and sides.
    EXPECT_EQ(frames(3).mid(0, 4),
              QList<QRectF>({{2, 2, 156, 78}, {162, 2, 156, 38}, {162, 42, 156, 38}, {2, 82, 76, 38}}));
    // Layout 4 puts the double-height picture second: block x 160 plus the inset 2 gives 162, and
    // 80 − 2 gives a height of 78.
    EXPECT_EQ(frames(4).mid(0, 3), QList<QRectF>({{2, 2, 156, 38}, {162, 2, 156, 78}, {2, 42, 156, 38}}));
    // Layout 6 splits the lower right block into two single pictures at x 162 and 242, each 80 − 4
    // = 76 wide.
    EXPECT_EQ(frames(6).mid(0, 4),
              QList<QRectF>({{2, 2, 156, 78}, {162, 2, 156, 38}, {162, 42, 76, 38}, {242, 42, 76, 38}}));
    // Layout 5 is four 76 × 80 pictures to a row.
    EXPECT_EQ(frames(5).at(3).size(), QSizeF(76, 80));
    // Picture 4 starts the second row, 2 below the bottom of the first row.
    EXPECT_EQ(frames(5).at(4).y(), frames(5).at(0).bottom() + 2);
}
