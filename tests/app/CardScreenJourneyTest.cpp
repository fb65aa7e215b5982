// A held card from the home list: its two pages, its messages, a vote that shows in its row at once, and
// leaving the list clearing that card's message counters; a prepared card taken over from its scanned
// code, after which the home list loads again.
#include "app/merchants/CardBagMsgController.h"
#include "app/merchants/CardDetailHeaderView.h"
#include "app/merchants/CardDetailView.h"
#include "app/merchants/FakeViewController.h"
#include "app/merchants/NetCardController.h"
#include "app/merchants/VoteDetailController.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/support/ShownText.h"

#include <QJsonDocument>

namespace {

// Fixture for the card journeys. It counts server requests by form fields or by path, and sums a
// card's locally stored message counters.
class CardScreenJourneyTest : public HomeJourneyFixture {
protected:
    // Counts the recorded requests whose "module" and "func" form values both match. Each
    // comparison adds 0 or 1.
    int requestsOf(const QString &module, const QString &func) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests())
            count += request.formValue("module") == module && request.formValue("func") == func;
        return count;
    }
    int cardListLoads() const
    {
        int count = 0;
        // Every request to the card list path counts as one load of the home list, whatever its
        // parameters.
        for (const server::RecordedRequest &request : server.requests())
            count += request.path == u"/1.0/parvel/membercardCardlist";
        return count;
    }
    // Sums the card's counters of kinds c1, c14 and c15. toInt gives 0 for a kind that is absent
    // or not a number.
    int messageCounters(const QString &card) const
    {
        int sum = 0;
        for (const QString kind : {"c1", "c14", "c15"})
            sum += LocalizePush::shareLocalizePush().getAmountCardId(card, kind).toInt();
        return sum;
    }
};

} // namespace

TEST_F(CardScreenJourneyTest, OpenACardVoteFromItsMessagesAndLeaveWithItsCountersCleared)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    HomeCardSection *section = home()->cardSection();
    // The sample account holds three cards. The loop keeps the last row whose cardid is "20001",
    // and row stays −1 if none matches.
    ASSERT_TRUE(testsupport::waitFor([&] { return section->cards().size() == 3; }));
    int row = -1;
    for (int i = 0; i < section->cards().size(); ++i) {
        if (section->cards().at(i)->cardid == QJsonValue("20001"))
            row = i;
    }
    ASSERT_GE(row, 0);
    // Unread card messages of the card, as a push would have counted them.
    PushItem counters;
    counters.cardid = "20001";
    counters.setCounter("c1", "2");
    counters.setCounter("c15", "1");
    LocalizePush::shareLocalizePush().updatePushArray(QList<PushItem>{counters});
    ASSERT_EQ(messageCounters("20001"), 3);
    // Scrolls the card section to the top, so the row's cell exists when cellForRowAtIndexPath is
    // asked for it.
    home()->tv()->setContentOffset(QPointF(0, home()->tv()->rectForSection(HomeCardSection::kSection).top()));
    settle();
    ASSERT_TRUE(driver().tap(home()->tv()->cellForRowAtIndexPath({HomeCardSection::kSection, row})));
    auto *card = waitForTop<NetCardController>();
    ASSERT_TRUE(card);
    // The card's detail page is ready once its table is shown. The wait advances the clock while
    // the card loads.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        CardDetailView *page = showntext::onlyShownIn<CardDetailView>(driver(), card->view());
        return page && !page->tv()->isHidden();
    }));
    settle();

    // A drag of 250 points to the left settles on the second page at offset 320, a full page
    // width.
    driver().drag(showntext::pagesIn(driver(), card->view()), QPointF(-250, 0));
    settle();
    ASSERT_EQ(showntext::pagesIn(driver(), card->view())->contentOffset().x(), 320);
    auto *header = dynamic_cast<CardDetailHeaderView *>(
        showntext::tableHeader(driver(), showntext::onlyShownIn<CardDetailView>(driver(), card->view())));
    ASSERT_TRUE(header);
    // lblMsg in the detail header opens the card's messages. The sample data gives 20 rows.
    ASSERT_TRUE(driver().tap(header->lblMsg()));
    auto *messages = waitForTop<CardBagMsgController>();
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->numberOfRowsInSection(messages->tv(), 0), 20);
    ASSERT_TRUE(driver().tap(messages->tv()->cellForRowAtIndexPath({0, 0})));
    auto *vote = waitForTop<VoteDetailController>();
    ASSERT_TRUE(vote);
    // Votes for option 1. isJoin turns to 1 only after the server accepts the vote.
    ASSERT_TRUE(driver().tap(vote->btnOption(1)));
    ASSERT_TRUE(driver().tapText("投票"));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return vote->isJoin() == 1;
    }));
    // A longer settle, so the vote's follow-up work is done before leaving the vote screen.
    settle(4);
    vote->backPressed(nullptr);
    settle();
    ASSERT_EQ(top(), messages);
    EXPECT_TRUE(driver().visibleTexts().contains("已投票"));

    // The count is taken before leaving the messages. Only a report sent on leaving makes it grow.
    const int reports = requestsOf("bizmessage", "checkmsgupdate");
    messages->backPressed(nullptr);
    settle();
    EXPECT_EQ(top(), card);
    // Leaving the messages screen resets every counter of card 20001 to zero.
    EXPECT_EQ(messageCounters("20001"), 0);
    EXPECT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return requestsOf("bizmessage", "checkmsgupdate") > reports;
    })) << "the cleared counts are reported";
}

TEST_F(CardScreenJourneyTest, TakeOverAPreparedCardFromItsCodeAndSeeTheListReload)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(testsupport::waitFor([&] { return home()->cardSection()->cards().size() == 3; }));
    // Home list loads counted before the scan. The takeover must trigger at least one more.
    const int loads = cardListLoads();
    // Scanning the "card-take" code opens the takeover screen for the prepared card.
    scan("card-take");
    auto *takeover = waitForTop<FakeViewController>();
    ASSERT_TRUE(takeover);
    EXPECT_EQ(showntext::besideText(driver(), "会员姓名"), "张三");
    // showntext::cell reads the "余额" value under each column: the new card holds 100, the existing
    // one 10.
    EXPECT_EQ(showntext::cell(driver(), "余额", "新领卡"), "100");
    EXPECT_EQ(showntext::cell(driver(), "余额", "现有卡"), "10");
    ASSERT_TRUE(driver().tapText("领  卡"));
    // The takeover must be confirmed in an alert saying the existing card will be replaced by the
    // new one.
    confirmAlert("‘现有卡’信息将会被‘新领卡’信息替代");
    EXPECT_EQ(waitForMark(), "已领卡");
    settle(2);
    // After the "已领卡" mark, the stack returns to home, and the wait below sees the list requested
    // again.
    EXPECT_EQ(top(), home());
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return cardListLoads() > loads;
    }));
}
