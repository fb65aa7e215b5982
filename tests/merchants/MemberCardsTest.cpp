// The full card list: its rows, the swipe menu (another row touched while a menu is open, favourites) and
// deletions that remove exactly the cards asked for, the list handed over by the home screen.
#include "app/merchants/MemberCardController.h"
#include "app/merchants/NetCardController.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Builds a shared card for test row n. Its card id is 20000 + n and its merchant id 30000 + n, so
// a request can be traced back to its row: n = 3 sends "20003". The balance is always "10".
// Discount, badge count and favourite flag come in as the strings the list reads.
std::shared_ptr<MemberCard> listCard(int n, const QString &discounts, const QString &pushcount = "0",
                                     const QString &isfav = "0")
{
    auto card = std::make_shared<MemberCard>(
        MemberCard::initWithMemberCard({{"cardid", QString::number(20000 + n)},
                                        {"cardname", QStringLiteral("卡%1").arg(n)},
                                        {"amounts", "10"},
                                        {"discounts", discounts},
                                        {"isfav", isfav},
                                        {"cardtypes", "online"},
                                        {"bid", QString::number(30000 + n)},
                                        {"frontimageurl", ""}}));
    // Set on the record after it is built, not passed through the map. The badge test expects a
    // count of "3" to show and "0" to hide the badge.
    card->pushcount = pushcount; // the home screen's count
    return card;
}

class MemberCardsTest : public MerchantFixture {
protected:
    // Pushes the list screen with `cards` under "cardsArray" and returns it once it has settled.
    // `open` casts with dynamic_cast, so the result is null if the registry makes some other
    // screen.
    MemberCardController *openList(const QList<std::shared_ptr<MemberCard>> &cards)
    {
        return open<MemberCardController>("MemberCardController",
                                          {{"cardsArray", QVariant::fromValue(cards)}});
    }
    // Null when the table gives back no MemberCardCell for row n.
    MemberCardCell *row(MemberCardController *list, int n)
    {
        return dynamic_cast<MemberCardCell *>(list->tv()->cellForRowAtIndexPath({0, n}));
    }
    // A quick leftward flick of 120 points through the row's centre: 6 steps of 0.016 s. Then a
    // second for the menu to finish opening. The ASSERTs end only this helper, so a caller goes on
    // after a failure here.
    void openMenu(MemberCardController *list, int n)
    {
        MemberCardCell *cell = row(list, n);
        ASSERT_TRUE(cell);
        const QPointF at = pf::TestDriver::centerInWindow(cell);
        driver().drag(at + QPointF(60, 0), at - QPointF(60, 0), 6, 0.016);
        clock->advance(1);
        ASSERT_EQ(list->menu().cellDisplayingMenuOptions(), cell);
    }
    // Opens row n's menu, taps delete and confirms the alert. It then ticks the clock 0.1 s at a
    // time until the list holds one card fewer, and waits another 1.5 s for the row to leave.
    // `before` is read after the confirmation, so it still counts the card being removed.
    void deleteRow(MemberCardController *list, int n)
    {
        openMenu(list, n);
        ASSERT_TRUE(driver().tap(row(list, n)->deleteButton()));
        ASSERT_TRUE(answerAlert("确定删除会员卡？", "确定"));
        const int before = int(list->cardsArray.size());
        ASSERT_TRUE(testsupport::waitFor([&] {
            clock->advance(0.1);
            return list->cardsArray.size() == before - 1;
        }));
        clock->advance(1.5);
    }
    // Collects the row names in order, taking the row count from the controller rather than from
    // the table.
    QStringList names(MemberCardController *list)
    {
        QStringList shown;
        for (int i = 0; i < list->numberOfRowsInSection(list->tv(), 0); ++i)
            shown << row(list, i)->cardName()->text();
        return shown;
    }
};

} // namespace

// A discount of "85" shows as "8.5". "100", "0", "" and "abc" each show "0". A pushcount of "3"
// shows the badge and "0" hides it. The "no card" picture appears only in the empty list.
TEST_F(MemberCardsTest, RowsShowDiscountsInTenthsAndBadgesFromOneAndAnEmptyListItsPicture)
{
    auto *list = openList({listCard(1, "85", "3", "1"), listCard(2, "100"), listCard(3, "0"), listCard(4, ""),
                           listCard(5, "abc")});
    EXPECT_EQ(row(list, 0)->cardDiscount()->text(), "8.5");
    for (int n = 1; n < 5; ++n)
        EXPECT_EQ(row(list, n)->cardDiscount()->text(), "0") << n;
    EXPECT_EQ(row(list, 0)->cardBadge()->badge()->text(), "3");
    EXPECT_FALSE(row(list, 0)->cardBadge()->isHidden());
    EXPECT_TRUE(row(list, 1)->cardBadge()->isHidden());
    EXPECT_FALSE(row(list, 0)->cardCollectMark()->isHidden());
    EXPECT_EQ(row(list, 0)->cardBalance()->text(), "￥10");
    const pf::Image noCard = pf::Image::named(QStringLiteral("home_no_card_bg.png"));
    EXPECT_FALSE(showntext::picture(driver(), list->view(), noCard));

    auto *empty = openList({});
    EXPECT_TRUE(showntext::picture(driver(), empty->view(), noCard));
}

TEST_F(MemberCardsTest, AnotherRowTouchedWhileAMenuIsOpenOnlyClosesItAndFavouritesToggle)
{
    auto *list = openList({listCard(1, "85"), listCard(2, "90"), listCard(3, "95")});
    // The stack depth is kept to prove that a tap on another row while a menu is open pushes no
    // screen.
    const int depth = this->depth();
    openMenu(list, 0);
    ASSERT_TRUE(list->menu().overlay() && list->menu().overlay()->superview());
    driver().tapAt(pf::TestDriver::centerInWindow(row(list, 2)->cardName()));
    clock->advance(1);
    EXPECT_FALSE(list->menu().customEditing());
    EXPECT_EQ(this->depth(), depth) << "nothing opened";

    openMenu(list, 1);
    // Row 1 holds listCard(2), so the addfav request must name card "20002" with cardType "2". The
    // row's favourite mark then shows.
    ASSERT_TRUE(driver().tap(row(list, 1)->moreOptionsButton()));
    EXPECT_EQ(waitForMark(), "收藏成功");
    EXPECT_EQ(envelopes("favcard", "addfav").value(0), (QJsonObject{{"cardId", "20002"}, {"cardType", "2"}}));
    EXPECT_EQ(list->cardsArray[1]->isfav, "1");
    EXPECT_FALSE(row(list, 1)->cardCollectMark()->isHidden());
    clock->advance(1.5);
    EXPECT_FALSE(list->menu().customEditing()) << "the menu closes after the answer";

    // With no menu open, the same tap on row 2 now opens the card screen for card 20003.
    driver().tapAt(pf::TestDriver::centerInWindow(row(list, 2)->cardName()));
    settle();
    auto *card = dynamic_cast<NetCardController *>(topScreen());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->onlineCardCardList->onlinecardid, "20003");
}

TEST_F(MemberCardsTest, DeletingTheThirdOfFiveThenAnotherRemovesExactlyThoseCards)
{
    int added = 0;
    QObject observer;
    // Counts "addMemberSuccess" notifications. Each of the two deletions is expected to post one.
    pf::NotificationCenter::defaultCenter().addObserver(&observer, "addMemberSuccess",
                                                        [&](const pf::Notification &) { ++added; });
    auto *list = openList(
        {listCard(1, "85"), listCard(2, "85"), listCard(3, "85"), listCard(4, "85"), listCard(5, "85")});
    // Row 2 is the third card, 20003. After it goes, row 1 still holds card 20002.
    deleteRow(list, 2);
    EXPECT_EQ(names(list), (QStringList{"卡1", "卡2", "卡4", "卡5"}));
    EXPECT_EQ(envelopes("membercard", "removeonlinecard").value(0).value("cardId"), "20003");
    // The server removes only cards the resident holds: 20001 to 20003 of the sample.
    deleteRow(list, 1);
    EXPECT_EQ(names(list), (QStringList{"卡1", "卡4", "卡5"}));
    EXPECT_EQ(envelopes("membercard", "removeonlinecard").value(1).value("cardId"), "20002");
    EXPECT_EQ(added, 2);
}
