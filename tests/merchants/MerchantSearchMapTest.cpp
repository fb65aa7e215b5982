// The merchant search map against the local server: one keyword search of 20 within 10 000 m around the
// community, the hits as a list (a row opens the merchant as the nearby tab does), blank terms, no hits
// and failures, the per-user history under the field, and the flip to the map with its pins and callouts.
#include "app/merchants/NetCardController.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/nearby/CustomAnnotationView.h"
#include "app/merchants/nearby/NearbyCallout.h"
#include "app/merchants/nearby/SearchSurroundController.h"
#include "app/merchants/nearby/UserAnnotationGuide.h"
#include "platform/device/MapView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "server/MerchantRoutes.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/merchants/NearbyLook.h"
#include "tests/support/ShownText.h"

namespace {

const QJsonObject kSearchHome{{"bid", "50001"},
                              {"name", "翠湖花园"},
                              {"address", "广州市天河区天河路 1 号"},
                              {"latitude", "23.135530"},
                              {"longitude", "113.334420"}};

} // namespace

// Fixture for the merchant search page. Each helper reads the page that `openSearch` stored and
// finds its views by shown text, by tag or by type. The requests the page made are read back from
// the local server as "community"/"searchbygis4open" envelopes.
class MerchantSearchMapTest : public MerchantFixture {
protected:
    // Every other helper dereferences `page`, so each test calls this first. The community is
    // always `kSearchHome`, even when a different bid is passed, as the map test with bid "0"
    // does.
    SearchSurroundController *openSearch(const QString &bid = "50001")
    {
        page = open<SearchSurroundController>(QStringLiteral("SearchSurroundController"),
                                              {{"bid", bid}, {"community", kSearchHome}});
        return page;
    }
    // Every search envelope recorded so far, in order. Tests compare its size before and after an
    // action to tell whether a request went out.
    QList<QJsonObject> searches() const { return envelopes("community", "searchbygis4open"); }
    // Types `term` and taps the search button; waits for the answer when a request goes out.
    void search(const QString &term)
    {
        // Counted first so the wait knows which request is the new one: with 3 recorded, it waits
        // until there are 4.
        const qsizetype before = searches().size();
        // Emptied first so the typed term does not follow whatever the field held from an earlier
        // search.
        field()->setText(QString());
        driver().typeText(field(), term);
        driver().tapText("搜索");
        waitForSearch(before + 1);
    }
    // Until `count` searches were asked and the last was answered.
    void waitForSearch(qsizetype count)
    {
        // Each round moves the test clock 0.1 s so timers and replies can run. The wait ends once
        // the count is reached and the HUD is absent, off screen or no longer spinning, as happens
        // when it turns into a message.
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return searches().size() >= count && (!hud() || !hud()->isVisibleOnScreen() ||
                                                  hud()->state() != pf::ProgressHud::State::Spinning);
        });
        // Run once more after the condition holds, so the screen has caught up with the reply
        // before the test reads it.
        settle();
    }
    // Scripts a successful reply (result 0 with `shops` as the shop list) for search requests
    // whose keyword equals `keyword`. Other keywords get whatever else the server answers.
    void scriptHits(const QString &keyword, const QJsonArray &shops)
    {
        server.on("POST", server::MerchantRoutes::kEnvelopePath,
                  {{"module", "community"}, {"func", "searchbygis4open"}}, QJsonObject{{"keyword", keyword}},
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"shoplist", shops}}));
    }
    // Delegates to `nearbylook`, which keeps only `UserAnnotationGuide` annotations, so the
    // community's pin is not among them.
    std::vector<UserAnnotationGuide *> merchantPins() const
    {
        return nearbylook::merchantPins(driver(), page->view());
    }
    // The search field over the results.
    pf::TextField *field() const { return showntext::onlyShownIn<pf::TextField>(driver(), page->view()); }
    // The table of past terms under the field, shown or hidden: the screen's table that is not the hit list.
    pf::TableView *historyList() const
    {
        // Takes every table the page holds, shown or not, and drops the hit list. Null unless
        // exactly one table remains, so an unexpected extra table fails the test instead of being
        // picked at random.
        std::vector<pf::TableView *> tables;
        for (pf::TableView *table : showntext::heldIn<pf::TableView>(driver(), page->view()))
            if (table != hitList())
                tables.push_back(table);
        return tables.size() == 1 ? tables.front() : nullptr;
    }
    // Taps the table row or the button showing `text`.
    bool tapRow(const QString &text)
    {
        // Climbs from the view showing `text` to its nearest table cell or button and taps that. A
        // label inside a cell therefore taps the cell. Returns false when the text is not found or
        // has no such ancestor.
        for (pf::View *v = driver().findByText(text); v; v = v->superview())
            if (qobject_cast<pf::TableViewCell *>(v) || qobject_cast<pf::Button *>(v))
                return driver().tap(v);
        return false;
    }
    // The list of hits and the map's area, found on the screen by their tags, hidden or not.
    pf::View *tagged(int tag) const
    {
        pf::View *view = driver().findByTag(tag);
        // `findByTag` searches the whole screen. Keeping only descendants of this page stops a
        // view with the same tag on another screen from being taken.
        return view && view->isDescendantOf(page->view()) ? view : nullptr;
    }
    pf::TableView *hitList() const
    {
        // Null when nothing carries the list tag or when the tagged view is not a table.
        return dynamic_cast<pf::TableView *>(tagged(SearchSurroundController::kListTag));
    }
    pf::View *mapArea() const { return tagged(SearchSurroundController::kMapContainerTag); }
    void flip()
    {
        // The switch reads either 地图 or 列表, so this one helper turns the page both ways.
        driver().tap(nearbylook::mapSwitch(driver(), page->view()));
        settle();
    }

    // Null until `openSearch` runs.
    SearchSurroundController *page = nullptr;
};

TEST_F(MerchantSearchMapTest, AKeywordListsTheHitsOfOneRequest)
{
    openSearch();
    // The list and the map area both exist before any search, and the list stays hidden until
    // there are hits.
    ASSERT_TRUE(hitList() && mapArea());
    EXPECT_TRUE(hitList()->isHidden());
    // The term is padded with spaces. The request below must carry it trimmed.
    search(QStringLiteral(" 麦田 "));
    ASSERT_EQ(searches().size(), 1);
    const QJsonObject asked = searches().last();
    // Every parameter is sent as a string: the trimmed keyword, the page's bid, a 10 000 m radius,
    // 20 per page, the first page (skip 0) and industry 0.
    for (const auto &[key, value] : std::vector<std::pair<QString, QString>>{{"keyword", "麦田"},
                                                                             {"bid", "50001"},
                                                                             {"radius", "10000"},
                                                                             {"limit", "20"},
                                                                             {"skip", "0"},
                                                                             {"industryid", "0"}})
        EXPECT_EQ(asked.value(key).toString(), value) << key.toStdString();
    ASSERT_FALSE(page->merchantArray().empty());
    ASSERT_TRUE(hitList());
    EXPECT_FALSE(hitList()->isHidden());
    // One row per hit held in `merchantArray`.
    EXPECT_EQ(hitList()->numberOfRowsInSection(0), int(page->merchantArray().size()));
    const QStringList texts = driver().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("麦田面包1号店")));
    // "60m" is a hit's distance as the row shows it. The other merchant's name must be absent
    // because it does not match the keyword.
    EXPECT_TRUE(texts.contains(QStringLiteral("60m")));
    EXPECT_FALSE(texts.contains(QStringLiteral("川味小馆1号店")));

    // Scrolling the list loads nothing more.
    driver().scroll(hitList(), QPointF(0, -400));
    // Scrolling the list up must not trigger a second request.
    settle();
    EXPECT_EQ(searches().size(), 1);
}

TEST_F(MerchantSearchMapTest, BlankTermsNoHitsAndFailuresSayWhy)
{
    openSearch();
    search(QStringLiteral("麦田"));
    ASSERT_FALSE(page->merchantArray().empty());

    // A term of spaces only is treated as blank: a message shows, no request goes out, and the
    // earlier hits are dropped.
    field()->setText(QStringLiteral("   "));
    driver().tapText("搜索");
    EXPECT_EQ(waitForMark(), QStringLiteral("请输入搜索内容"));
    EXPECT_EQ(searches().size(), 1);
    EXPECT_TRUE(page->merchantArray().empty()); // the hits are cleared first
    // Two seconds on the clock let the message go before the next one is awaited.
    clock->advance(2);
    settle();

    // No reply is scripted for this keyword, and the page shows its no-hits message with the list
    // hidden.
    field()->setText(QStringLiteral("无此商户"));
    driver().tapText("搜索");
    EXPECT_EQ(waitForMark(), QStringLiteral("没有找到相关商户"));
    EXPECT_TRUE(hitList() && hitList()->isHidden());
    clock->advance(2);
    settle();

    // A failure reply with code 1: the message shown is the server's own text, and no hits are
    // kept.
    server.on("POST", server::MerchantRoutes::kEnvelopePath,
              {{"module", "community"}, {"func", "searchbygis4open"}}, QJsonObject{{"keyword", "悦心"}},
              server::ApiReply::failure(1, "服务繁忙"));
    field()->setText(QStringLiteral("悦心"));
    driver().tapText("搜索");
    EXPECT_EQ(waitForMark(), QStringLiteral("服务繁忙"));
    EXPECT_TRUE(page->merchantArray().empty());
}

TEST_F(MerchantSearchMapTest, TheHistoryShowsUnderTheFieldAndSearchesAgain)
{
    openSearch();
    // Three searches in a row fill the per-user history. It reads newest first below.
    for (const char *term : {"麦田", "川味", "悦心"})
        search(QString::fromUtf8(term));
    // Called directly, as when the field gains focus, to bring up the history list.
    page->textFieldDidBeginEditing(field());
    settle();
    EXPECT_EQ(page->historyArray(), (QStringList{"悦心", "川味", "麦田"}));
    EXPECT_FALSE(historyList()->isHidden());
    EXPECT_EQ(historyList()->frame().height(), 176);
    // History rows show the term after four spaces, so the text to tap includes them. The field
    // then receives the bare term.
    ASSERT_TRUE(tapRow(QStringLiteral("    麦田")));
    // The history tap is the fourth search request.
    waitForSearch(4);
    EXPECT_TRUE(historyList()->isHidden());
    EXPECT_EQ(field()->text(), QStringLiteral("麦田"));
    EXPECT_EQ(searches().last().value("keyword").toString(), QStringLiteral("麦田"));
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("麦田面包1号店")));

    page->textFieldDidBeginEditing(field());
    settle();
    // The clear row empties the page's list, hides the table and also empties the stored record.
    ASSERT_TRUE(tapRow(QStringLiteral("清空搜索历史")));
    settle();
    EXPECT_TRUE(page->historyArray().isEmpty());
    EXPECT_TRUE(historyList()->isHidden());
    EXPECT_TRUE(LocalData::getMerchantSearchOfHistoryRecord().toArray().isEmpty());
}

TEST_F(MerchantSearchMapTest, ARowOpensTheMerchantAsTheNearbyTabDoes)
{
    // Three hits that take different routes when tapped: one with a card id and cardnum 1, one
    // with cardnum 0, and one with an empty bid.
    scriptHits(QStringLiteral("卡"), {QJsonObject{{"bid", "32001"},
                                                  {"cardid", "632001"},
                                                  {"cardnum", "1"},
                                                  {"name", "持卡商户"},
                                                  {"distance", "60"},
                                                  {"latitude", "23.136"},
                                                  {"longitude", "113.335"}},
                                      QJsonObject{{"bid", "32002"},
                                                  {"cardnum", "0"},
                                                  {"name", "未持卡商户"},
                                                  {"distance", "160"},
                                                  {"latitude", "23.137"},
                                                  {"longitude", "113.336"}},
                                      QJsonObject{{"bid", ""},
                                                  {"cardnum", "0"},
                                                  {"name", "无编号商户"},
                                                  {"distance", "260"},
                                                  {"latitude", "23.138"},
                                                  {"longitude", "113.337"}}});
    openSearch();
    search(QStringLiteral("卡"));
    ASSERT_EQ(page->merchantArray().size(), 3u);

    // The merchant holding a card opens a `NetCardController`.
    ASSERT_TRUE(tapRow(QStringLiteral("持卡商户")));
    settle();
    auto *card = dynamic_cast<NetCardController *>(topScreen());
    ASSERT_TRUE(card);
    // Waits for the HUD of the card screen's loading to go before popping.
    testsupport::waitFor([&] {
        clock->advance(0.25);
        return !hud() || !hud()->isVisibleOnScreen();
    });
    // Popped without animation. The 2 s on the clock let any pending message expire.
    navigation->popViewController(false);
    clock->advance(2);
    settle();

    // cardnum 0 leads to a `RecomandCardController`. It is awaited because the push does not
    // happen at once.
    ASSERT_TRUE(tapRow(QStringLiteral("未持卡商户")));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return dynamic_cast<RecomandCardController *>(topScreen()) != nullptr;
    }));
    navigation->popViewController(false);
    clock->advance(2);
    settle();

    // With an empty bid nothing is pushed, so the stack depth is unchanged.
    const int before = depth();
    ASSERT_TRUE(tapRow(QStringLiteral("无编号商户")));
    settle();
    EXPECT_EQ(depth(), before);
}

TEST_F(MerchantSearchMapTest, TheMapShowsTheHitsAsPinsWithCallouts)
{
    openSearch();
    search(QStringLiteral("面包"));
    // The pin count below is checked against this hit count.
    const size_t hits = page->merchantArray().size();
    ASSERT_GT(hits, 0u);
    flip();
    EXPECT_TRUE(page->mapShown());
    ASSERT_TRUE(mapArea());
    EXPECT_FALSE(mapArea()->isHidden());
    // Being the last subview of their shared parent puts the map area in front of the list.
    EXPECT_EQ(mapArea()->superview()->subviews().back(), mapArea()); // in front of the list
    ASSERT_TRUE(nearbylook::mapIn(driver(), page->view()));
    EXPECT_EQ(nearbylook::mapIn(driver(), page->view())->annotations().size(),
              hits + 1); // the community's pin too
    const std::vector<UserAnnotationGuide *> pins = merchantPins();
    ASSERT_EQ(pins.size(), hits);
    // Merchant pin tags start at 10, so the first hit's pin is tag 10.
    EXPECT_EQ(pins.front()->tag(), 10);

    auto *pinView = qobject_cast<CustomAnnotationView *>(
        nearbylook::pinView(driver(), page->view(), pins.front()->tag()));
    ASSERT_TRUE(pinView);
    // Tapping the pin opens its callout, which shows the first hit's name.
    driver().tap(pinView);
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("麦田面包1号店")));
    const NearbyCallout *callout = showntext::onlyShownIn<NearbyCallout>(driver(), pinView);
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->frame().size(), QSizeF(200, 105)); // the callout with its pointer
    // The callout's 详情 button opens the merchant's recommendation screen.
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return dynamic_cast<RecomandCardController *>(topScreen()) != nullptr;
    }));
    navigation->popViewController(false);
    clock->advance(2);
    settle();

    // Back to the list; a new screen starts with the list whatever the last one showed.
    flip();
    EXPECT_FALSE(page->mapShown());
    EXPECT_TRUE(mapArea() && mapArea()->isHidden());
    // Flipped to the map once more before leaving, so the reopened page below is seen starting
    // from the list even after the map was last shown.
    flip();
    navigation->popViewController(false);
    settle();
    openSearch();
    EXPECT_FALSE(page->mapShown());
    EXPECT_TRUE(mapArea() && mapArea()->isHidden());
}

// Bid "0" stands for no community here. The map switch shows a load-failure message and the page
// stays on the list.
TEST_F(MerchantSearchMapTest, TheMapNeedsTheCommunity)
{
    openSearch(QStringLiteral("0"));
    driver().tap(nearbylook::mapSwitch(driver(), page->view()));
    EXPECT_EQ(waitForMark(), QStringLiteral("数据加载失败"));
    EXPECT_FALSE(page->mapShown());
    EXPECT_TRUE(mapArea() && mapArea()->isHidden());
}
