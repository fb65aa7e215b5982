// The home screen's member-card section: cards by unread count, recommendations, the empty row, the
// swipe menu with favourites and deletion.
#include "app/merchants/records/MemberCardCell.h"
#include "app/merchants/records/SearchCardCell.h"
#include "app/shell/push/HandlePush.h"
#include "app/shell/push/LocalizePush.h"
#include "app/views/PVOverlayView.h"
#include "platform/foundation/Describe.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/home/CardFixture.h"

namespace {

// Adds lookups of the card section's rows to the fixture. Card rows are table section 1, and row n
// sits at index path {1, n}.
class CardSectionTest : public CardFixture {
protected:
    // Reads the ids from the section's model, in display order, rather than from the cells.
    QStringList shownCardIds() const
    {
        QStringList ids;
        for (const auto &card : home->cardSection()->cards())
            ids << replyrecord::text(card->cardid);
        return ids;
    }
    // Returns null when the row has no cell or its cell is not a member-card cell, so callers
    // check the result with ASSERT.
    MemberCardCell *cardCell(int row) const
    {
        return dynamic_cast<MemberCardCell *>(home->tv()->cellForRowAtIndexPath(pf::IndexPath{1, row}));
    }
    // Drags the card row open and lets the menu settle.
    void openMenu(int row)
    {
        MemberCardCell *cell = cardCell(row);
        ASSERT_TRUE(cell);
        const QPointF at = pf::TestDriver::centerInWindow(cell);
        // Drags from 60 points right of the cell's centre to 60 points left of it, in six steps 16
        // ms apart, which is a leftward swipe.
        driver().drag(at + QPointF(60, 0), at - QPointF(60, 0), 6, 0.016);
        // Advancing the clock lets the menu animation finish before the check that the section
        // holds this cell as the open one.
        clock->advance(1);
        flush();
        ASSERT_EQ(home->cardSection()->cellDisplayingMenuOptions(), cell);
    }
    // Answers the delete alert, waits for the success mark, and checks that it starts to fade
    // after one second.
    void confirmDeletion()
    {
        auto *alert = driver().find<pf::AlertView>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), "确定删除会员卡？");
        ASSERT_TRUE(driver().tapText("确定"));
        ASSERT_TRUE(
            testsupport::waitFor([&] { return hud() && hud()->state() == pf::ProgressHud::State::Success; }));
        EXPECT_EQ(hudMark(), std::make_pair(QString("删除成功"), 1.0));
        flush();
    }
};

} // namespace

TEST_F(CardSectionTest, CardsComeInOrderOfUnreadCountWithTheirRowContents)
{
    HomeCardSection *section = openHomeWithCards();
    // The push counters arrive; the section re-sorts on the badge notification.
    HandlePush::fetchPushAmounts();
    ASSERT_TRUE(
        testsupport::waitFor([] { return LocalizePush::shareLocalizePush().getHomeBadgle("20002") > 0; }));
    flush();
    const LocalizePush &counters = LocalizePush::shareLocalizePush();
    // Cards are ordered by unread count, highest first, and 20003 has none.
    ASSERT_GT(counters.getHomeBadgle("20001"), counters.getHomeBadgle("20002"));
    EXPECT_EQ(counters.getHomeBadgle("20003"), 0);
    EXPECT_EQ(shownCardIds(), QStringList({"20001", "20002", "20003"}));
    // All three cards are cached under the resident's key.
    EXPECT_EQ(ShareCache::getArrayCacheForKey("homecards_10001").size(), 3);
    EXPECT_TRUE(section->hasCard());

    showCardSection();
    driver().saveScreenshot(screenshotPath("cards"));
    EXPECT_TRUE(driver().visibleTexts().contains("我的会员卡"));
    struct Row {
        QString balance, discount;
        bool mark, badge;
        QString button;
        bool picture;
    };
    // The favourite mark and the cancel-favourite button image go together, and a badge shows only
    // for a card that has unread items.
    const Row rows[] = {{"￥268.50", "8.5", true, true, "home_cell_collect_cancel.png", true},
                        {"￥50", "0", false, true, "home_cell_collect.png", true},
                        {"￥0", "0", false, false, "home_cell_collect.png", false}}; // a gif is not loaded
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        MemberCardCell *cell = cardCell(row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->tag(), row + 999);
        EXPECT_EQ(cell->cardBalance()->text(), rows[row].balance);
        EXPECT_EQ(cell->cardDiscount()->text(), rows[row].discount);
        EXPECT_EQ(!cell->cardCollectMark()->isHidden(), rows[row].mark);
        EXPECT_EQ(!cell->cardBadge()->isHidden(), rows[row].badge);
        EXPECT_EQ(cell->moreOptionsButton()->imageForState(pf::Control::Normal),
                  pf::Image::named(rows[row].button));
        EXPECT_EQ(cell->cardImage()->imageURL().isValid(), rows[row].picture);
    }
    // The first card's badge shows its counter as a number.
    EXPECT_EQ(cardCell(0)->cardBadge()->badge()->text(), QString::number(counters.getHomeBadgle("20001")));

    // A card row opens its card screen with the card's entry.
    ASSERT_TRUE(driver().tap(cardCell(0)));
    flush();
    ASSERT_EQ(laterName(), "NetCardController");
    // The entry handed on carries the card id as onlinecardid, the type "online", and the
    // merchant's bid.
    EXPECT_EQ(later()->onlineCardCardList->onlinecardid, QJsonValue("20001"));
    EXPECT_EQ(later()->onlineCardCardList->cardtypes, QJsonValue("online"));
    EXPECT_EQ(later()->onlineCardCardList->bid, QJsonValue("30001"));
}

TEST(CardSectionDiscount, ShowsTenthsOnlyStrictlyBetweenZeroAndAHundred)
{
    // The value is read as a number and divided by ten, and it is shown only when it lies strictly
    // between 0 and 100; for example, 85 gives 8.5. A value of 100 or 0, blank or non-numeric
    // text, and a missing value all give "0", and padded strings and plain numbers are read alike.
    const std::pair<QJsonValue, QString> cases[] = {
        {"85", "8.5"}, {" 85 ", "8.5"}, {85, "8.5"},
        {"99", "9.9"}, {"100", "0"},    {"0", "0"},
        {"", "0"},     {"abc", "0"},    {QJsonValue(QJsonValue::Undefined), "0"}};
    for (const auto &[discounts, shown] : cases)
        EXPECT_EQ(HomeCardSection::discountText(discounts), shown) << pf::describe(discounts).toStdString();
}

TEST_F(CardSectionTest, CachedCardsStayWhenTheListFails)
{
    ShareCache::setArrayCache(QJsonArray{QJsonObject{{"cardid", "1"}, {"cardname", "甲"}},
                                         QJsonObject{{"cardid", "2"}, {"cardname", "乙"}}},
                              "homecards_10001");
    server.on("POST", "/1.0/parvel/membercardCardlist", server::ApiReply::failure(500, "down", 500));
    openHomeWithCards();
    // When the list request fails, the cached cards stay on screen, no error mark shows, and no
    // recommendations are requested.
    EXPECT_EQ(shownCardIds(), QStringList({"1", "2"}));
    EXPECT_EQ(hud(), nullptr);
    EXPECT_EQ(requestsTo("/1.0/parvel/membercardRecommendcard"), 0);
}

TEST_F(CardSectionTest, WithoutCardsRecommendationsThenTheEmptyRow)
{
    server.on("POST", "/1.0/parvel/membercardCardlist",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"CardList", QJsonArray()}}));
    HomeCardSection *section = openHomeWithCards();
    // Recommendations are requested only after the empty card list arrives, and five come back.
    ASSERT_TRUE(testsupport::waitFor([&] { return section->recommendations().size() == 5; }));
    flush();
    EXPECT_FALSE(section->hasCard());
    // An empty list removes the card cache instead of storing an empty array.
    EXPECT_FALSE(ShareCache::hasArrayCahceForKey("homecards_10001"));
    EXPECT_EQ(ShareCache::getArrayCacheForKey("recommendcards_10001").size(), 5);
    showCardSection();
    EXPECT_TRUE(waitForCompleteScreen());
    driver().saveScreenshot(screenshotPath("cards-recommendations"));
    EXPECT_TRUE(driver().visibleTexts().contains("推荐商户"));

    // A merchant whose card the user holds opens nothing; another opens its card offer.
    const int depth = stackDepth();
    // Row 3 is a merchant whose card the user already holds, so the stack depth stays the same.
    ASSERT_TRUE(driver().tap(home->tv()->cellForRowAtIndexPath(pf::IndexPath{1, 3})));
    flush();
    EXPECT_EQ(stackDepth(), depth);
    ASSERT_TRUE(driver().tap(home->tv()->cellForRowAtIndexPath(pf::IndexPath{1, 0})));
    flush();
    ASSERT_EQ(laterName(), "RecomandCardController");
    EXPECT_EQ(later()->shop->name, QJsonValue("麦香面包坊"));
    EXPECT_EQ(later()->card->bid, QJsonValue("31001"));
    EXPECT_TRUE(later()->bizCard->frontimageurl.toString().endsWith("/files/card_bakery.jpg"));
    EXPECT_EQ(later()->onlineCardCardList->cardtypes, QJsonValue("online"));
    EXPECT_EQ(later()->onlineCardCardList->cardId, QJsonValue("531001"));
    EXPECT_EQ(later()->subbranchArray.size(), 1);
    // The card offer screen hides the tab bar.
    EXPECT_TRUE(tabs->isTabbarHidden());
    backHome();

    // Nothing to recommend either: one empty row that opens the merchant search.
    ShareCache::removeCacheForKey("recommendcards_10001");
    server.on("POST", "/1.0/parvel/membercardRecommendcard",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"list", QJsonArray()}}));
    // With no cache, this requests recommendations again, so the wait counts two requests: one
    // after the empty list and this one.
    section->recommendCardCache();
    ASSERT_TRUE(testsupport::waitFor([&] {
        return requestsTo("/1.0/parvel/membercardRecommendcard") >= 2 && testsupport::transportQuiet();
    }));
    flush();
    // With nothing to recommend, the section shows a single row 115 points high.
    EXPECT_EQ(section->numberOfRows(), 1);
    EXPECT_EQ(section->heightForRow(), 115);
    // An empty recommendation list also clears its cache.
    EXPECT_FALSE(ShareCache::hasArrayCahceForKey("recommendcards_10001"));
    showCardSection();
    EXPECT_TRUE(waitForCompleteScreen());
    driver().saveScreenshot(screenshotPath("cards-empty"));
    ASSERT_TRUE(driver().tap(home->tv()->cellForRowAtIndexPath(pf::IndexPath{1, 0})));
    flush();
    EXPECT_EQ(QString(topScreen()->metaObject()->className()), "TestScreen");
}

TEST_F(CardSectionTest, SwipeMenuClosesOnTouchesOutsideAndMarksFavourites)
{
    HomeCardSection *section = openHomeWithCards();
    showCardSection();
    // Every reply and picture in first: a later reply reloads the table and closes the menu.
    EXPECT_TRUE(waitForCompleteScreen());
    const int depth = stackDepth();

    // A tap outside the open row only closes the menu; so does a tap on the open row itself.
    openMenu(1);
    driver().saveScreenshot(screenshotPath("cards-menu"));
    ASSERT_TRUE(driver().find<PVOverlayView>()); // the clear overlay over the screen
    // A point near the top of the window, away from the card rows.
    driver().tapAt({160, 40});
    clock->advance(1);
    flush();
    EXPECT_FALSE(section->customEditing());
    EXPECT_FALSE(driver().find<PVOverlayView>());
    openMenu(1);
    // A tap on the name label inside the open row closes the menu and does not open the card
    // screen, as the unchanged stack depth shows.
    driver().tapAt(pf::TestDriver::centerInWindow(cardCell(1)->cardName()));
    clock->advance(1);
    flush();
    EXPECT_TRUE(cardCell(1)->isContextMenuHidden());
    EXPECT_EQ(stackDepth(), depth);

    // The last row (20003, not a favourite): marked, then unmarked.
    for (const auto &[reply, favourite, func] : {std::tuple{"收藏成功", true, "favcard/addfav"},
                                                 std::tuple{"收藏取消", false, "favcard/removefav"}}) {
        SCOPED_TRACE(func);
        openMenu(2);
        ASSERT_TRUE(driver().tap(cardCell(2)->moreOptionsButton()));
        ASSERT_TRUE(
            testsupport::waitFor([&] { return hud() && hud()->state() == pf::ProgressHud::State::Success; }));
        EXPECT_EQ(hudMark(), std::make_pair(QString(reply), 1.0));
        flush();
        EXPECT_EQ(!cardCell(2)->cardCollectMark()->isHidden(), favourite);
        EXPECT_EQ(cardCell(2)->moreOptionsButton()->imageForState(pf::Control::Normal),
                  pf::Image::named(favourite ? "home_cell_collect_cancel.png" : "home_cell_collect.png"));
        EXPECT_EQ(lastCall(func), (QJsonObject{{"cardId", "20003"}, {"cardType", "2"}}));
        // The menu closes by itself after the action.
        EXPECT_TRUE(cardCell(2)->isContextMenuHidden());
    }
}

TEST_F(CardSectionTest, DeletingTwoCardsInARowRemovesEachTappedCard)
{
    HomeCardSection *section = openHomeWithCards();
    showCardSection();
    const QStringList ids = shownCardIds();
    ASSERT_EQ(ids.size(), 3);

    // The middle card first, then the last one: its cell still carries the tag of row 2.
    openMenu(1);
    ASSERT_TRUE(driver().tap(cardCell(1)->deleteButton()));
    confirmDeletion();
    EXPECT_EQ(shownCardIds(), QStringList({ids[0], ids[2]}));
    // The delete call carries only the card's id.
    EXPECT_EQ(lastCall("membercard/removeonlinecard"), (QJsonObject{{"cardId", ids[1]}}));
    // Lets the table reload after the deletion before the next row is used.
    clock->advance(1);
    flush();

    MemberCardCell *last = cardCell(1);
    ASSERT_TRUE(last);
    // Row 1 now shows the card that was last, and the delete must remove this card, as the
    // removeonlinecard check below confirms.
    ASSERT_EQ(replyrecord::text(last->card()->cardid), ids[2]);
    openMenu(1);
    ASSERT_TRUE(driver().tap(last->deleteButton()));
    confirmDeletion();
    EXPECT_EQ(shownCardIds(), QStringList({ids[0]}));
    EXPECT_EQ(lastCall("membercard/removeonlinecard"), (QJsonObject{{"cardId", ids[2]}}));

    // The last card gone: recommendations, from the cache when there is one.
    ShareCache::setArrayCacheWithDays(QJsonArray{QJsonObject{{"bid", "1"}, {"address", "路"}}},
                                      "recommendcards_10001", 1);
    clock->advance(1);
    flush();
    openMenu(0);
    ASSERT_TRUE(driver().tap(cardCell(0)->deleteButton()));
    confirmDeletion();
    // With the last card gone, recommendations come from the one-day cache, so no recommendation
    // request is made.
    EXPECT_FALSE(section->hasCard());
    EXPECT_EQ(section->recommendations().size(), 1);
    EXPECT_EQ(requestsTo("/1.0/parvel/membercardRecommendcard"), 0);
}
