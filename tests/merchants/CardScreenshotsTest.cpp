// Pictures of the card screen (both code sizes, five and three actions), its message list, an activity, a
// vote after voting, the full card list with a menu open, the takeover and the personal code, on the
// taller window, for looking at.
#include "app/merchants/ActivityController.h"
#include "app/merchants/CardBagMsgController.h"
#include "app/merchants/CardDetailView.h"
#include "app/merchants/FakeViewController.h"
#include "app/merchants/MemberCardController.h"
#include "app/merchants/MyQRController.h"
#include "app/merchants/NetCardController.h"
#include "app/merchants/VoteDetailController.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

#include <QImage>

namespace {

class CardScreenshots : public MerchantFixture {
protected:
    NetCardController *openCard(const QString &cardId, const QString &bid)
    {
        auto entry = std::make_shared<OnlineCardCardList>();
        entry->onlinecardid = cardId;
        entry->cardtypes = "online";
        entry->bid = bid;
        auto *card = open<NetCardController>("NetCardController",
                                             {{"onlineCardCardList", QVariant::fromValue(entry)}});
        // Waits until the bar's first button and the second page's table are shown, so pictures
        // are not taken of a half-built screen.
        waitUntil([&] {
            CardDetailView *page = showntext::onlyShownIn<CardDetailView>(driver(), card->view());
            return card->bottomButton(NetCardController::kFirstButtonTag) && page && !page->tv()->isHidden();
        });
        // The card front must have replaced its placeholder image before any picture is taken.
        waitUntil([&] {
            return cardFace(card)->cardFront()->image() != cardFace(card)->cardFront()->placeholderImage();
        });
        return card;
    }
};

} // namespace

TEST_F(CardScreenshots, CardScreensMessagesAndList)
{
    // Restarts on a window 568 points tall.
    restartAt(568);
    // The counters give the badges numbers to show in the pictures.
    setCardCounters("20001", {"c1"}, 2);
    setCardCounters("20001", {"c7"}, 1);
    setCardCounters("20001", {"c13"}, 1);
    NetCardController *card = openCard("20001", "30001");
    clock->advance(4);
    shoot("card-front");
    ASSERT_TRUE(driver().tap(cardFace(card)->qrcode()));
    clock->advance(0.5);
    shoot("card-front-code-enlarged");
    // A 250-point left drag turns to the second page.
    driver().drag(cardPages(card), QPointF(-250, 0));
    clock->advance(4);
    shoot("card-detail-five");
    ASSERT_TRUE(showntext::onlyShownIn<CardDetailView>(driver(), card->view()));
    // The message list is opened from the second page's own action.
    showntext::onlyShownIn<CardDetailView>(driver(), card->view())->goToCardMsg();
    settle();
    auto *messages = dynamic_cast<CardBagMsgController *>(topScreen());
    ASSERT_TRUE(messages);
    shoot("card-messages");
    back();

    // Card 20002 gives the three-button bar.
    NetCardController *three = openCard("20002", "30002");
    driver().drag(cardPages(three), QPointF(-250, 0));
    clock->advance(4);
    shoot("card-detail-three");
    back();

    // An `is_join` of 3 is an activity not yet answered.
    auto activityMsg = fixtureJson(R"({"msg_extinfo": {"is_join": "3", "info": {"id": "e1",
        "intro": "周末咖啡品鉴会：会员免费参加，名额有限，欢迎携友同来。", "joinmembers": "12"}}})");
    open<ActivityController>("ActivityController", {{"msg", activityMsg}});
    shoot("activity");
    back();

    auto voteMsg = fixtureJson(R"({"msg_extinfo": {"is_join": "0", "voted_item": [],
        "info": {"voted_users": "8", "bid": "30001", "id": "v5", "option_type": "radio", "intro": "您希望会员日安排在什么时间？"},
        "item": [{"id": "i1", "item_name": "上午", "votes": "5"}, {"id": "i2", "item_name": "下午", "votes": "3"},
                 {"id": "i3", "item_name": "晚上", "votes": "2"}]}})");
    // A radio vote not yet joined, with three options, so a real vote can be cast on screen.
    auto *vote = open<VoteDetailController>("VoteDetailController", {{"msg", voteMsg}});
    ASSERT_TRUE(driver().tap(vote->btnOption(0)));
    ASSERT_TRUE(driver().tapText("投票"));
    // The picture is taken only after the server's reply marks the vote joined.
    waitUntil([&] { return vote->isJoin() == 1; });
    clock->advance(4);
    shoot("vote-after-voting");
    back();

    QList<std::shared_ptr<MemberCard>> cards;
    const char *names[] = {"金桂咖啡金卡", "一叶茶舍会员卡", "花间小馆"};
    for (int i = 0; i < 3; ++i) {
        // Three cards: the first is the favourite, with discount 85, a push count of 3 and a JPEG
        // front; the others use a PNG front.
        auto entry = std::make_shared<MemberCard>(MemberCard::initWithMemberCard(
            {{"cardid", QString::number(20001 + i)},
             {"cardname", QString::fromUtf8(names[i])},
             {"amounts", "268.50"},
             {"discounts", QString(i == 0 ? "85" : "100")},
             {"isfav", QString(i == 0 ? "1" : "0")},
             {"frontimageurl", QString(server.baseUrl() +
                                       QString(i == 0 ? "/files/card_gold.jpg" : "/files/card_tea.png"))}}));
        entry->pushcount = QString(i == 0 ? "3" : "0");
        cards << entry;
    }
    auto *list =
        open<MemberCardController>("MemberCardController", {{"cardsArray", QVariant::fromValue(cards)}});
    clock->advance(3);
    settle();
    // Row 1 is the second card.
    auto *cell = dynamic_cast<MemberCardCell *>(list->tv()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    const QPointF at = pf::TestDriver::centerInWindow(cell);
    // A leftward drag of 120 points, in 6 steps of 0.016 seconds, opens the row's menu.
    driver().drag(at + QPointF(60, 0), at - QPointF(60, 0), 6, 0.016);
    clock->advance(1);
    shoot("card-list-menu");
    back();

    // Opened with new and old card info, so the picture shows both the previous and the current
    // amounts, points and discounts.
    open<FakeViewController>(
        "FakeViewController",
        {{"fakeBid", "5"},
         {"fakeTcid", "6"},
         {"tempMemberInfo", QVariant::fromValue(std::make_shared<TempMemberInfo>(TempMemberInfo::initWithDic(
                                fixtureJson(R"({"membername": "张三", "mobile": "13800138000"})"))))},
         {"tempCardInfo", QVariant::fromValue(std::make_shared<TempCardInfo>(TempCardInfo::initWithDic(
                              fixtureJson(R"({"amounts": "100", "points": "20", "discounts": "90"})"))))},
         {"oldCardInfo", QVariant::fromValue(std::make_shared<TempCardInfo>(TempCardInfo::initWithDic(
                             fixtureJson(R"({"amounts": "10", "points": "5", "discounts": "95"})"))))}});
    shoot("takeover");
    back();

    open<MyQRController>("MyQRController");
    shoot("personal-code");
}
