// The card and merchant search: the popular words, the resident's history of five (most recent first,
// the oldest giving way), the results in pages of ten by cursor, and opening a result.
#include "app/merchants/NetCardController.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/search/SearchCardController.h"
#include "app/merchants/search/SearchListController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

class SearchTest : public MerchantFixture {
protected:
    // The results screen's search field, found as it shows.
    pf::TextField *searchField(SearchListController *results) const
    {
        return showntext::onlyShownIn<pf::TextField>(driver(), results->view());
    }
    // The shown table of words right under the caption `caption` ("热门搜索" or "搜索历史").
    pf::TableView *wordsUnder(const QString &caption) const
    {
        const pf::View *shown = driver().findByText(caption);
        pf::TableView *nearest = nullptr;
        for (pf::TableView *table : driver().findAll<pf::TableView>()) {
            if (shown && table->superview() == shown->superview() &&
                table->frame().top() >= shown->frame().bottom() &&
                (!nearest || table->frame().top() < nearest->frame().top()))
                nearest = table;
        }
        return nearest;
    }
    // The search field at the top of the page.
    pf::TextField *field() const { return showntext::onlyShownIn<pf::TextField>(driver(), page->view()); }
    SearchCardController *openSearch()
    {
        page = open<SearchCardController>(QStringLiteral("SearchCardController"));
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return !page->hotArray().isEmpty();
        });
        return page;
    }
    // Types `word` into the page's field and searches it; answers the results list.
    SearchListController *search(const QString &word)
    {
        const qsizetype before = searches().size();
        field()->setText(word);
        page->searchMemberCard();
        waitForSearches(before + 1);
        return dynamic_cast<SearchListController *>(topScreen());
    }
    QList<server::RecordedRequest> searches() const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &r : server.requests())
            if (r.path == u"/1.0/parvel/membercardSearch")
                found << r;
        return found;
    }
    // Until `count` searches were asked and the results on top took the last reply.
    void waitForSearches(qsizetype count)
    {
        testsupport::waitFor([&] {
            clock->advance(0.1);
            auto *results = dynamic_cast<SearchListController *>(topScreen());
            return searches().size() >= count && (!results || !results->isReloading());
        });
        settle();
    }
    void back()
    {
        navigation->popViewController(false);
        settle();
    }

    SearchCardController *page = nullptr;
};

TEST_F(SearchTest, TheHistoryKeepsFiveWithTheMostRecentFirst)
{
    openSearch();
    EXPECT_EQ(page->hotArray().size(), 4);
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("咖啡")));
    for (int i = 0; i < 3; ++i) {
        search(QStringLiteral("咖啡"));
        back();
    }
    EXPECT_EQ(page->historyArray(), QStringList{QStringLiteral("咖啡")});

    page->deleteSearchHistory();
    for (const char *word : {"a", "b", "c", "d", "e"}) {
        search(QString::fromLatin1(word));
        back();
    }
    search(QStringLiteral("f"));
    back();
    EXPECT_EQ(page->historyArray(), (QStringList{"f", "e", "d", "c", "b"}));
    page->deleteSearchHistory();
    for (const char *word : {"a", "b", "c", "d", "e"}) {
        search(QString::fromLatin1(word));
        back();
    }
    search(QStringLiteral("c"));
    back();
    EXPECT_EQ(page->historyArray(), (QStringList{"c", "e", "d", "b", "a"}));

    // Searched again from the results: stored trimmed, sent as typed.
    SearchListController *results = search(QStringLiteral("c"));
    const qsizetype asked = searches().size();
    ASSERT_TRUE(searchField(results));
    searchField(results)->setText(QStringLiteral("  面包 "));
    results->search();
    waitForSearches(asked + 1);
    EXPECT_EQ(searches().last().formValue("skeys"), QStringLiteral("  面包 "));
    EXPECT_EQ(page->historyArray().first(), QStringLiteral("面包"));
    back();

    // A row searches its word and adds nothing.
    const QStringList before = page->historyArray();
    pf::View *row = driver().findByText(QStringLiteral("健身"));
    ASSERT_TRUE(row && wordsUnder(QStringLiteral("热门搜索")) &&
                row->isDescendantOf(wordsUnder(QStringLiteral("热门搜索"))));
    while (!qobject_cast<pf::TableViewCell *>(row))
        row = row->superview();
    driver().tap(row);
    settle();
    EXPECT_TRUE(dynamic_cast<SearchListController *>(topScreen()));
    EXPECT_EQ(page->historyArray(), before);
    back();

    field()->setText(QStringLiteral("  "));
    page->searchMemberCard();
    EXPECT_EQ(waitForMark(), QStringLiteral("请输入搜索内容"));
    EXPECT_EQ(depth(), 2);
}

TEST_F(SearchTest, NobodyLoggedInKeepsNoHistory)
{
    LMUserDetail::updateUserDetail(std::nullopt);
    openSearch();
    search(QStringLiteral("咖啡"));
    back();
    EXPECT_TRUE(page->historyArray().isEmpty());
    pf::TableView *history = wordsUnder(QStringLiteral("搜索历史"));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->numberOfRowsInSection(0), 0);
}

TEST_F(SearchTest, ResultsComeByCursorUntilTheLastPage)
{
    openSearch();
    SearchListController *results = search(QStringLiteral("卡"));
    ASSERT_TRUE(results);
    EXPECT_EQ(searches().first().formValue("last_id"), QStringLiteral("0"));
    EXPECT_EQ(searches().first().formValue("pagesize"), QStringLiteral("10"));
    EXPECT_EQ(results->cardArray().size(), 10);
    EXPECT_EQ(results->lastId(), "10");
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("金桂咖啡金卡")));

    results->loadMoreTableViewDataSource();
    waitForSearches(2);
    EXPECT_EQ(searches().last().formValue("last_id"), QStringLiteral("10"));
    EXPECT_EQ(results->cardArray().size(), 13);
    EXPECT_EQ(results->lastId(), "10"); // "0" ends the list and keeps the cursor
    results->loadMoreTableViewDataSource();
    settle();
    EXPECT_EQ(searches().size(), 2);
    EXPECT_FALSE(results->isReloading());

    // An emptied field asks nothing, and nothing keeps loading.
    ASSERT_TRUE(searchField(results));
    searchField(results)->setText(QString());
    results->reloadTableViewDataSource();
    EXPECT_EQ(waitForMark(), QStringLiteral("请输入搜索内容"));
    settle();
    EXPECT_EQ(searches().size(), 2);
    EXPECT_FALSE(results->isReloading());
}

TEST_F(SearchTest, AResultOpensTheCardOrTheRecommendedCard)
{
    openSearch();
    SearchListController *results = search(QStringLiteral("卡"));
    ASSERT_TRUE(results);
    pf::TableView *table = results->tv();
    table->delegate()->didSelectRowAtIndexPath(table, {0, 0}); // held: 880001
    settle();
    EXPECT_TRUE(dynamic_cast<NetCardController *>(topScreen())) << "the card screen";
    // Its card request answers and its HUD goes before the next step.
    testsupport::waitFor([&] {
        clock->advance(0.2);
        return !envelopes("membercard", "getcardinfo").isEmpty() && !hud();
    });
    settle();
    back();
    table->delegate()->didSelectRowAtIndexPath(table, {0, 1});
    settle();
    auto *recommended = dynamic_cast<RecomandCardController *>(topScreen());
    ASSERT_TRUE(recommended) << topScreen()->metaObject()->className();
    EXPECT_EQ(recommended->delegate(), results);
    back();
    // A join there reloads from the first page.
    results->addMemberCardSuccess();
    waitForSearches(2);
    EXPECT_EQ(searches().last().formValue("last_id"), QStringLiteral("0"));
    EXPECT_EQ(results->cardArray().size(), 10);
}
