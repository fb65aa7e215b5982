// A card's detail table: the card rows with their formats and badges, the merchant rows, the branches
// shown by "isshow" however often the messages load, the header's message and count, calls, and the page
// shown without messages when the first load fails.
#include "app/merchants/CardBagMsgController.h"
#include "app/merchants/CardDetailCells.h"
#include "app/merchants/CardDetailHeaderView.h"
#include "app/merchants/CardDetailView.h"
#include "app/merchants/Cell5.h"
#include "app/merchants/NetCardController.h"
#include "platform/ui/NavigationController.h"
#include "server/ApiReply.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

class CardDetailTest : public MerchantFixture {
protected:
    // A member's detail page of card 20001 of merchant 30001 with `card` and `shop` fields, and branches.
    CardDetailView *makeDetail(const QJsonObject &card, const QJsonObject &shop,
                               const QJsonArray &branches = {}, bool design = true)
    {
        auto cardInfo = std::make_shared<CardInfo>(CardInfo::initWithDic(card));
        auto busInfo = std::make_shared<BusInfo>(BusInfo::initWithDic(shop));
        auto bizCard =
            design ? std::make_shared<BizCardInfo>(BizCardInfo::initWithDic({{"bid", "30001"}})) : nullptr;
        auto *detail = new CardDetailView(QRectF(0, 64, 320, 416), navigation, cardInfo, busInfo, bizCard,
                                          true, branches);
        root->view()->addSubview(detail);
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return !detail->tv()->isHidden();
        });
        return detail;
    }
    // Whether `header` shows the newest message's area, found by its title.
    bool showsMessageArea(const pf::View *header) const
    {
        // Restricts the search to this header, because other detail views may be in the window at
        // the same time.
        for (const pf::View *title : driver().findAllByText(QStringLiteral("商家最新消息"))) {
            if (title->isDescendantOf(header))
                return true;
        }
        return false;
    }
    static QJsonObject goldCard(const QString &discounts)
    {
        return {{"cardid", "20001"},
                {"cid", "880001"},
                {"amounts", "268.50"},
                {"points", "120"},
                {"discounts", discounts}};
    }
    static QJsonObject goldShop(const QString &intro = QString(), const QString &tel = "020-8888-1234")
    {
        return {{"bid", "30001"}, {"name", "金桂咖啡"},     {"tel", tel},    {"address", "华夏路 16 号"},
                {"intro", intro}, {"memo", "会员日八五折"}, {"website", ""}, {"logourl", ""}};
    }
    // Asks the view's data source directly for a cell. The cast yields null for a different cell
    // type, and the tests take ownership of the result through unique_ptr.
    template <class Cell> Cell *cellAt(CardDetailView *detail, int section, int row)
    {
        return dynamic_cast<Cell *>(detail->cellForRowAtIndexPath(detail->tv(), {section, row}));
    }
};

} // namespace

TEST_F(CardDetailTest, DiscountsShowInTenthsOrNoneAndBadgesSumTheirKinds)
{
    struct Case {
        const char *discounts;
        const char *shown;
    };
    // Discounts are in tenths and always show one decimal, so "85" gives 8.5 and "90" gives 9.0.
    // The values 100, 0 and empty all show none.
    for (const Case &c :
         {Case{"85", "8.5折"}, Case{"100", "无"}, Case{"0", "无"}, Case{"", "无"}, Case{"90", "9.0折"}}) {
        CardDetailView *detail = makeDetail(goldCard(c.discounts), goldShop());
        std::unique_ptr<Cell3> row(cellAt<Cell3>(detail, 0, 2));
        EXPECT_EQ(row->lblContent()->text(), c.shown) << c.discounts;
        EXPECT_TRUE(row->imgArrow()->isHidden());
        // Each view is deleted before the next case, so only one is in the window at a time.
        delete detail;
    }
    // Counters c3 and c11, each at 1, add up to the badge of 2 on the balance row.
    setCardCounters("20001", {"c3", "c11"}, 1);
    CardDetailView *detail = makeDetail(goldCard("85"), goldShop());
    std::unique_ptr<Cell3> balance(cellAt<Cell3>(detail, 0, 0));
    EXPECT_EQ(balance->lblContent()->text(), "￥268.50");
    EXPECT_EQ(balance->lblBadge()->text(), "2");
    // The badge narrows the balance text to 178 points, while the points row, which has no badge,
    // keeps 210.
    EXPECT_EQ(balance->lblContent()->frame().width(), 178);
    std::unique_ptr<Cell3> points(cellAt<Cell3>(detail, 0, 1));
    EXPECT_TRUE(points->lblBadge()->isHidden());
    EXPECT_EQ(points->lblContent()->frame().width(), 210);
}

TEST_F(CardDetailTest, BranchesShowByIsshowOnceHoweverOftenMessagesLoad)
{
    // "isshow" given as the string "1" and as the number 1 both count as shown, and "0" hides the
    // branch, so two of the three branches show.
    const QJsonArray branches{
        QJsonObject{{"name", "天河店"}, {"tel", "020-1"}, {"addr", "天河路"}, {"isshow", "1"}},
        QJsonObject{{"name", "筹备店"}, {"tel", "020-2"}, {"addr", "新港路"}, {"isshow", "0"}},
        QJsonObject{{"name", "体育西店"}, {"tel", ""}, {"addr", "体育西路"}, {"isshow", 1}}};
    CardDetailView *detail = makeDetail(goldCard("85"), goldShop("金桂咖啡创立于 2008 年。"), branches);
    EXPECT_EQ(detail->sections(),
              (QList<CardDetailView::Section>{CardDetailView::CardSection, CardDetailView::MerchantSection,
                                              CardDetailView::BranchSection}));
    EXPECT_EQ(detail->numberOfRowsInSection(detail->tv(), 1), 4) << "an introduction adds a row";
    // The messages are reloaded three times, and the branch list still has two entries rather than
    // growing with each load.
    for (int load = 0; load < 3; ++load) {
        detail->cardMsgFeed()->refresh();
        settle();
    }
    EXPECT_EQ(detail->subbranchShop().size(), 2);
    EXPECT_EQ(detail->numberOfRowsInSection(detail->tv(), 2), 2);
    std::unique_ptr<Cell1> second(cellAt<Cell1>(detail, 2, 1));
    EXPECT_EQ(second->lblName()->text(), "体育西店");
    // The second shown branch's map button carries tag 101.
    EXPECT_EQ(second->btnMap()->tag(), 101);

    // Without shown branches the section and its title go; a blank introduction leaves three rows.
    CardDetailView *plain = makeDetail(goldCard("85"), goldShop(), {branches[1]});
    EXPECT_EQ(plain->sections().size(), 2);
    EXPECT_EQ(plain->numberOfRowsInSection(plain->tv(), 1), 3);
}

TEST_F(CardDetailTest, TheMessageListMadeAtSetUpHandsOverEveryPageAndIsTheListShown)
{
    CardDetailView *detail = makeDetail(goldCard("85"), goldShop());
    // Counts the message-page requests sent so far.
    const auto pages = [&] { return envelopes("bizmessage", "getonlinecardmsg2").size(); };
    EXPECT_EQ(pages(), 1);
    detail->goToCardMsg();
    settle();
    auto *list = dynamic_cast<CardBagMsgController *>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->delegate(), detail);
    // The list shows the 20 rows from the page loaded at setup, without asking the server again.
    EXPECT_EQ(list->numberOfRowsInSection(list->tv(), 0), 20);
    EXPECT_EQ(pages(), 1) << "showing the list asks nothing more";

    // A page the list loads reaches the page's header through the list.
    server.on("POST", "/1.0/parvel/businessagentRequest",
              {{"module", "bizmessage"}, {"func", "getonlinecardmsg2"}},
              QJsonObject{{"bid", "30001"}, {"last_id", "0"}},
              server::ApiReply::json(QJsonObject{
                  {"result", 0},
                  {"last_id", "0"},
                  {"last_datetime", "0"},
                  {"CardList",
                   QJsonArray{QJsonObject{{"tid", "9001"}, {"msg_type", "msg"}, {"content", "新品上市"}}}}}));
    list->reloadTableViewDataSource();
    // The reloaded page reaches the detail's header through the list's delegate.
    auto *header = dynamic_cast<CardDetailHeaderView *>(detail->tv()->tableHeaderView());
    ASSERT_TRUE(header);
    EXPECT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return header->lblMsg()->text() == "新品上市";
    }));

    // Once the stack released it, the row shows a new list of the same messages.
    navigation->popViewController(false);
    settle();
    detail->goToCardMsg();
    settle();
    auto *again = dynamic_cast<CardBagMsgController *>(navigation->topViewController());
    ASSERT_NE(again, nullptr);
    // The new list shows the single message from the reloaded page.
    EXPECT_EQ(again->numberOfRowsInSection(again->tv(), 0), 1);
    EXPECT_EQ(again->delegate(), detail);
}

TEST_F(CardDetailTest, TheHeaderShowsTheNewestMessageAndTheCardsCount)
{
    // Three counters at 1 on card 20001 give the count of three shown in the header badge.
    setCardCounters("20001", {"c1", "c14", "c15"}, 1);
    CardDetailView *detail = makeDetail(goldCard("85"), goldShop());
    auto *header = dynamic_cast<CardDetailHeaderView *>(showntext::tableHeader(driver(), detail));
    ASSERT_TRUE(header);
    EXPECT_TRUE(showsMessageArea(header));
    EXPECT_EQ(header->lblMsg()->text(), "第1期投票：您最想要哪款新品？");
    EXPECT_EQ(header->lblBadge()->text(), "3条促销信息");
    EXPECT_FALSE(header->lblBadge()->isHidden());
    // A vote has no picture, so the message text starts at x 10.
    EXPECT_TRUE(header->imgLogo()->isHidden()) << "a vote has no picture";
    EXPECT_EQ(header->lblMsg()->frame().x(), 10);

    // A merchant without messages: the message area goes and the header is the promotion alone.
    CardDetailView *quiet =
        new CardDetailView(QRectF(0, 64, 320, 416), navigation,
                           std::make_shared<CardInfo>(CardInfo::initWithDic(goldCard("85"))),
                           std::make_shared<BusInfo>(BusInfo::initWithDic(goldShop())), nullptr, true, {});
    root->view()->addSubview(quiet);
    auto *quietHeader = dynamic_cast<CardDetailHeaderView *>(showntext::tableHeader(driver(), quiet));
    ASSERT_TRUE(quietHeader);
    EXPECT_FALSE(showsMessageArea(quietHeader));
    // The header is exactly as tall as the promotion image.
    EXPECT_EQ(quietHeader->frame().height(), quietHeader->imgPromotion()->frame().height());
}

TEST_F(CardDetailTest, AFailedFirstLoadStillShowsThePageWithoutMessages)
{
    // Makes the first message page fail with an error reply.
    server.on("POST", "/1.0/parvel/businessagentRequest",
              {{"module", "bizmessage"}, {"func", "getonlinecardmsg2"}},
              QJsonObject{{"bid", "30001"}, {"last_id", "0"}}, server::ApiReply::failure(1, "消息服务繁忙"));
    CardDetailView *detail = makeDetail(goldCard("85"), goldShop());
    EXPECT_FALSE(detail->tv()->isHidden());
    const pf::View *header = showntext::tableHeader(driver(), detail);
    ASSERT_TRUE(header);
    EXPECT_FALSE(showsMessageArea(header));
    // The card section keeps its three rows even though the messages failed to load.
    EXPECT_EQ(detail->numberOfRowsInSection(detail->tv(), 0), 3);
}

TEST_F(CardDetailTest, CallsDialWithoutDashesAndNoNumberSaysSo)
{
    CardDetailView *detail = makeDetail(goldCard("85"), goldShop());
    // The alert shows the number with its dashes removed, and tapping its dial button opens a tel:
    // URL with that number.
    detail->goToCall();
    auto *alert = driver().find<pf::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "拨打电话");
    EXPECT_EQ(alert->message(), "02088881234");
    ASSERT_TRUE(driver().tapText("拨打"));
    EXPECT_EQ(delegate->devices().device.openedUrls().value(0), QUrl("tel:02088881234"));

    // With an empty phone number, no alert appears and a mark is shown instead.
    CardDetailView *silent = makeDetail(goldCard("85"), goldShop(QString(), ""));
    clock->advance(1);
    silent->goToCall();
    EXPECT_EQ(waitForMark(), "该商户暂时不支持客服电话");
}
