// The card screen against the sample cards: 20001 (goods and a QR code), 20002 (no switches: the second
// request gives three buttons), 20003 (no "p2p": the code stays hidden). Its bar, badges, hints, code,
// share and goods page.
#include "app/common/Defaults.h"
#include "app/common/LocalData.h"
#include "app/common/ScanHosts.h"
#include "app/merchants/BadgeLabel.h"
#include "app/merchants/CardDetailView.h"
#include "app/merchants/MemberFeedbackController.h"
#include "app/merchants/NetCardController.h"
#include "app/merchants/OrderListController.h"
#include "app/net/ApiSupport.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/device/CodeReader.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "server/ApiReply.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

class CardScreenTest : public MerchantFixture {
protected:
    // Builds the card-list entry the screen is opened with, then waits until its second page, the
    // bar or the production switch, and no HUD, are present.
    NetCardController *openCard(const QString &cardId, const QString &bid, bool needCoupon = true)
    {
        auto entry = std::make_shared<OnlineCardCardList>();
        entry->onlinecardid = cardId;
        entry->cardtypes = "online";
        entry->bid = bid;
        auto *screen =
            open<NetCardController>("NetCardController", {{"onlineCardCardList", QVariant::fromValue(entry)},
                                                          {"needCoupon", needCoupon}});
        // The bar can be missing when production is known, so either condition ends the wait; the
        // HUD must be gone so that taps reach the screen.
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return secondPage(screen) && (bottomBar(screen) || screen->production().isEmpty() == false) &&
                   !hud();
        });
        settle();
        return screen;
    }
    static QString decode(const pf::Image &image)
    {
        // A scan finding zero or several symbols yields an empty string, so any comparison with
        // the link fails.
        const QList<pf::DecodedSymbol> read = pf::CodeReader::qrOnly().scan(image.qimage());
        return read.size() == 1 ? read.first().text : QString();
    }
    // The card's second page, with the merchant's details.
    CardDetailView *secondPage(NetCardController *screen) const
    {
        return showntext::onlyShownIn<CardDetailView>(driver(), screen->view());
    }
    // The bar of buttons under the second page: the bar its first button stands on.
    pf::View *bottomBar(NetCardController *screen) const
    {
        // The button tagged `kFirstButtonTag` stands on the bar, so its superview is the bar
        // itself.
        for (pf::Button *button : showntext::shownIn<pf::Button>(driver(), screen->view())) {
            if (button->tag() == NetCardController::kFirstButtonTag)
                return button->superview();
        }
        return nullptr;
    }
    // The badge over the bottom bar's button `tag` (hidden or not), found where it stands.
    static BadgeLabel *badgeOver(NetCardController *screen, int tag)
    {
        // This is null when the bar has no such button, as for 1004 on a three-button card.
        pf::Button *button = screen->bottomButton(tag);
        if (!button)
            return nullptr;
        // Badges are siblings of their button, not children. A badge belongs to the button whose
        // span [left, right) holds its centre x.
        for (BadgeLabel *badge : button->superview()->subviewsOfType<BadgeLabel>(false)) {
            const qreal x = badge->frame().center().x();
            if (x >= button->frame().left() && x < button->frame().right())
                return badge;
        }
        return nullptr;
    }
    // The badge beside the title bar's "优惠券".
    BadgeLabel *barCouponBadge() const
    {
        // If no view carries the text, no badge is returned.
        pf::View *button = driver().findByText("优惠券");
        const auto badges =
            button ? button->superview()->subviewsOfType<BadgeLabel>(false) : std::vector<BadgeLabel *>();
        // Zero or several badges beside the button both count as not found.
        return badges.size() == 1 ? badges.front() : nullptr;
    }
    // Pages the scroll view by a person's swipe.
    void swipe(NetCardController *screen, qreal dx)
    {
        // A negative `dx` drags left, toward page two; 250 points is enough to turn a full
        // 320-point page.
        driver().drag(cardPages(screen), QPointF(dx, 0));
        // Half a second lets the paging settle before offsets or views are read.
        clock->advance(0.5);
    }
};

} // namespace

TEST_F(CardScreenTest, AMerchantWithGoodsHasFiveButtonsAndTheCodeReadsAtBothSizes)
{
    auto *screen = openCard("20001", "30001");
    EXPECT_EQ(envelopes("membercard", "getcardinfo").size(), 1) << "the production switch came at once";
    EXPECT_EQ(showntext::barTitle(driver(), screen->topBarImageView()), "金桂咖啡");
    // Five buttons, each 64 points wide, fill the 320-point bar; 1005 spans x 256 to 320.
    for (int i = 0; i < 5; ++i) {
        pf::Button *button = screen->bottomButton(1001 + i);
        ASSERT_TRUE(button) << i;
        EXPECT_EQ(button->frame(), QRectF(i * 64, 0, 64, 50));
    }
    ASSERT_TRUE(badgeOver(screen, 1001) && badgeOver(screen, 1004));
    // A badge sits 14 points left of its button's right edge: 1001 ends at 64, giving 50, and 1004
    // ends at 256, giving 242.
    EXPECT_EQ(badgeOver(screen, 1001)->frame().x(), 64 - 14);
    EXPECT_EQ(badgeOver(screen, 1004)->frame().x(), 4 * 64 - 14);
    ASSERT_TRUE(bottomBar(screen));
    // The bar lies on the second 320-point page and starts just below the pages' height, so on
    // page one it sits out of view.
    EXPECT_EQ(bottomBar(screen)->frame(), QRectF(320, cardPages(screen)->frame().height(), 320, 50));

    // `B` carries the merchant id.
    const QString link = "http://" + ScanHosts::memberCardDomain() + "/?B=30001&C=10001";
    EXPECT_EQ(screen->qrText(), link);
    EXPECT_FALSE(cardFace(screen)->qrcode()->isHidden());
    EXPECT_EQ(cardFace(screen)->qrcode()->image().size(), QSizeF(108, 108));
    // Decoding the drawn image, not only reading `qrText`, checks that the picture itself encodes
    // the link.
    EXPECT_EQ(decode(cardFace(screen)->qrcode()->image()), link);
    // The small frame is kept so that shrinking back can be compared with it exactly.
    const QRectF small = cardFace(screen)->qrcode()->frame();
    ASSERT_TRUE(driver().tap(cardFace(screen)->qrcode()));
    // 0.3 seconds lets the enlarge animation finish before frames are read.
    clock->advance(0.3);
    EXPECT_TRUE(screen->isCodeEnlarged());
    const qreal face = cardFace(screen)->topView()->frame().height();
    // Enlarged, the code is 300 points square, 10 in from the left and 20 below a square of 320
    // raised from the face's bottom; its image is redrawn at 280.
    EXPECT_EQ(cardFace(screen)->qrcode()->frame(), QRectF(10, face - 320 + 20, 300, 300));
    EXPECT_EQ(cardFace(screen)->qrcode()->image().size(), QSizeF(280, 280));
    EXPECT_EQ(decode(cardFace(screen)->qrcode()->image()), link);
    ASSERT_TRUE(driver().tap(cardFace(screen)->qrcode()));
    clock->advance(0.3);
    EXPECT_EQ(cardFace(screen)->qrcode()->frame(), small);
    EXPECT_EQ(cardFace(screen)->qrcode()->image().size(), QSizeF(108, 108));
}

TEST_F(CardScreenTest, WithoutSwitchesTheSecondRequestGivesThreeButtonsAndAHiddenCode)
{
    auto *screen = openCard("20002", "30002");
    const QList<QJsonObject> requests = envelopes("membercard", "getcardinfo");
    ASSERT_EQ(requests.size(), 2);
    // The second request asks by `cardType` "online" and `cardID` 880002, not by the opened card's
    // id.
    EXPECT_EQ(requests[1], (QJsonObject{{"cardType", "online"}, {"cardID", "880002"}}));
    EXPECT_EQ(screen->production(), "0");
    // Three buttons share the bar at 106 points each, so 1003 starts at 212.
    EXPECT_EQ(screen->bottomButton(1003)->frame(), QRectF(212, 0, 106, 50));
    EXPECT_FALSE(screen->bottomButton(1004));
    ASSERT_TRUE(badgeOver(screen, 1002));
    // On the three-button bar the badge sits 34 points inside its button's right edge: 212 − 34 =
    // 178.
    EXPECT_EQ(badgeOver(screen, 1002)->frame().x(), 2 * 106 - 34);
    // No "p2p": the code is made but stays hidden.
    EXPECT_TRUE(cardFace(screen)->qrcode()->isHidden());
    EXPECT_TRUE(cardFace(screen)->qrcodeBg()->isHidden());
    // The code text is made even though the code is not shown.
    EXPECT_FALSE(screen->qrText().isEmpty());

    // Share sits on 1003: nine channels in order, with their parts.
    swipe(screen, -250);
    // The bar is tappable only after the swipe brings page two into view.
    ASSERT_TRUE(driver().tap(screen->bottomButton(1003)));
    // The share kit records each share request instead of presenting it.
    pf::ShareKit &kit = delegate->devices().shareKit;
    ASSERT_EQ(kit.shares().size(), 1);
    const pf::ShareKit::Share share = kit.shares().first();
    using Channel = pf::ShareKit::Channel;
    EXPECT_EQ(share.channels, (QList<Channel>{Channel::SinaWeibo, Channel::TencentWeibo, Channel::SohuWeibo,
                                              Channel::QZone, Channel::QQ, Channel::WeChatSession,
                                              Channel::WeChatTimeline, Channel::Mail, Channel::SMS}));
    const QString link = "http://" + ScanHosts::shortLinkHost() + "/w/30002/10001";
    const QString slogan = "一卡在手，优惠我有！还等什么？一叶茶舍会员火热招募中……";
    // The text shared is the invitation, then the slogan, then the short link.
    EXPECT_EQ(share.content, "一叶茶舍邀请您立刻加入！" + slogan + link);
    EXPECT_EQ(share.url, link);
    EXPECT_TRUE(share.title.isEmpty() && share.imagePath.isEmpty());
    EXPECT_EQ(share.mediaKind, "text");
    EXPECT_EQ(share.parts.value(Channel::QZone).summary, slogan);
    EXPECT_EQ(share.parts.value(Channel::Mail).title, "一叶茶舍邀请您立刻加入");
    EXPECT_EQ(share.parts.value(Channel::Mail).text, slogan + link);
    EXPECT_FALSE(share.parts.value(Channel::Mail).html);
    EXPECT_EQ(share.parts.value(Channel::SMS).text, share.content);
    // Sina Weibo gets no channel-specific part.
    EXPECT_FALSE(share.parts.contains(Channel::SinaWeibo));
    EXPECT_TRUE(share.statusBarTips);
    // Log lines written from here on are captured for the check below.
    pf::LogCapture log;
    // Answering the share as failed logs the retry message.
    kit.answerShare(false);
    EXPECT_TRUE(log.contains("分享失败,请重试。"));
}

TEST_F(CardScreenTest, BadgesFollowTheShownCardsCountersAndClearWhenOpened)
{
    // The keys feed different badges: c7 the feedback button, c16 the order button, c13 the title
    // bar's coupon badge. Card 20002's coupon count must not leak in.
    setCardCounters("20001", {"c7"}, 2);
    setCardCounters("20001", {"c16"}, 3);
    setCardCounters("20001", {"c13"}, 1);
    setCardCounters("20002", {"c13"}, 5);
    auto *screen = openCard("20001", "30001");
    BadgeLabel *feedback = badgeOver(screen, 1001);
    BadgeLabel *book = badgeOver(screen, 1002);
    BadgeLabel *order = badgeOver(screen, 1004);
    ASSERT_TRUE(feedback && book && order && barCouponBadge());
    EXPECT_EQ(feedback->text(), "2");
    EXPECT_FALSE(feedback->isHidden());
    // A zero count still sets the text but hides the badge.
    EXPECT_EQ(book->text(), "0");
    EXPECT_TRUE(book->isHidden());
    EXPECT_EQ(order->text(), "3");
    EXPECT_EQ(barCouponBadge()->text(), "1");
    // A coupon notification for another card must leave the shown card's badge as it is.
    pf::NotificationCenter::defaultCenter().post("getCoupon", {}, {{"cardId", "20002"}});
    EXPECT_EQ(barCouponBadge()->text(), "1") << "the shown card's own count";

    // Opening feedback clears its counter and hides its badge at once.
    screen->bottomButtonClick(1001);
    settle();
    EXPECT_EQ(cardCounters("20001", {"c7"}), 0);
    EXPECT_TRUE(feedback->isHidden());
    ASSERT_TRUE(dynamic_cast<MemberFeedbackController *>(topScreen()));
    navigation->popViewController(false);
    settle();

    // The order counter is checked only after coming back from the order list, and the other
    // card's coupon count must survive.
    screen->bottomButtonClick(1004);
    settle();
    auto *orders = dynamic_cast<OrderListController *>(topScreen());
    ASSERT_TRUE(orders);
    orders->backPressed(nullptr);
    settle();
    EXPECT_EQ(cardCounters("20001", {"c16"}), 0);
    EXPECT_TRUE(order->isHidden());
    EXPECT_EQ(cardCounters("20002", {"c13"}), 5);
}

TEST_F(CardScreenTest, TheSecondHintShowsOnlyOnTheFirstVisitAndTheBarRisesOnPageTwo)
{
    auto *screen = openCard("20001", "30001");
    EXPECT_TRUE(driver().findByText("可向右滑动"));
    EXPECT_FALSE(driver().findByText("可向左滑动"));
    // The first hint disappears once `kHintSeconds` have passed.
    clock->advance(NetCardController::kHintSeconds);
    EXPECT_FALSE(driver().findByText("可向右滑动"));

    const qreal height = cardPages(screen)->frame().height();
    swipe(screen, -250);
    // One 250-point drag turns a full 320-point page.
    ASSERT_EQ(cardPages(screen)->contentOffset().x(), 320);
    EXPECT_TRUE(driver().findByText("可向左滑动"));
    ASSERT_TRUE(bottomBar(screen));
    // On page two the 50-point bar rises into view inside the pages.
    EXPECT_EQ(bottomBar(screen)->frame().y(), height - 50);
    swipe(screen, 250);
    ASSERT_EQ(cardPages(screen)->contentOffset().x(), 0);
    EXPECT_FALSE(driver().findByText("可向左滑动"));
    // Back on page one it drops below the visible area again.
    EXPECT_EQ(bottomBar(screen)->frame().y(), height);
    swipe(screen, -250);
    // The left hint is shown on the first visit to page two only.
    EXPECT_FALSE(driver().findByText("可向左滑动")) << "shown only the first time";
}

TEST_F(CardScreenTest, TheGoodsPageKeepsItsSchemeAndSendsTheTokenOnlyToTheCardHost)
{
    auto *screen = openCard("20001", "30001");
    const QString token = LocalData::getUserToken();
    // The token is escaped for use in the URL query.
    EXPECT_EQ(screen->shopListAddress(),
              "http://" + ScanHosts::memberCardDomain() +
                  "/production/index.html?bid=30001&token=" + api::pathValue(token));
    // The goods address takes its scheme and host from the stored API base.
    defaults::setValue(ScanHosts::kMemberCardApiBaseKey,
                       QString("https://" + ScanHosts::memberCardDomain() + "/v1/"));
    EXPECT_TRUE(screen->shopListAddress().startsWith("https://")) << "not turned into plain HTTP";
    // With a base on another host, the token is left out and only `bid` is sent.
    defaults::setValue(ScanHosts::kMemberCardApiBaseKey, "https://elsewhere.test/v1/");
    EXPECT_EQ(screen->shopListAddress(), "https://elsewhere.test/production/index.html?bid=30001");

    // On the five-button card, 1003 opens the goods page.
    screen->bottomButtonClick(1003);
    settle();
    auto *page = dynamic_cast<StandInScreen *>(topScreen());
    ASSERT_TRUE(page && page->madeAs == "AgreementController");
    EXPECT_TRUE(page->isShop);
    EXPECT_EQ(page->navTitle, "金桂咖啡");
}

TEST_F(CardScreenTest, AFailedCardKeepsOnlyTheTitleBarAndNoCouponHidesTheButton)
{
    // Only `getcardinfo` for card 20001 fails, with the message shown below.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "membercard"}, {"func", "getcardinfo"}},
              QJsonObject{{"cardID", "20001"}}, server::ApiReply::failure(1, "会员卡已停用"));
    auto entry = std::make_shared<OnlineCardCardList>();
    entry->onlinecardid = "20001";
    entry->cardtypes = "online";
    // Opened directly, so the helper's wait for a second page does not apply.
    auto *failed =
        open<NetCardController>("NetCardController", {{"onlineCardCardList", QVariant::fromValue(entry)}});
    EXPECT_EQ(waitForMark(), "会员卡已停用");
    // After the failure no card pages are built; only the title bar remains.
    EXPECT_FALSE(cardPages(failed));
    // Two seconds let the first mark go before the next one is read.
    clock->advance(2);
    // The title bar's coupon button remains and, for a card that failed to load, shows the network
    // error mark.
    ASSERT_TRUE(driver().tapText("优惠券"));
    EXPECT_EQ(waitForMark(), "网络连接失败");

    clock->advance(2);
    // Card 20003 is opened with no merchant id and `needCoupon` false.
    auto *plain = openCard("20003", "", false);
    EXPECT_FALSE(driver().findByText("优惠券"));
    EXPECT_TRUE(plain->topBarImageView()->subviewsOfType<BadgeLabel>().empty())
        << "no coupon badge left in the title bar";
    EXPECT_TRUE(plain->qrText().isEmpty()) << "no code without a merchant id";
}
