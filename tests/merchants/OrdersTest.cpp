// A member's orders at a merchant: the list with every state, the detail with its growing blocks and
// items, and cancelling an order the merchant has not handled.
#include "app/merchants/OrderCell.h"
#include "app/merchants/OrderDetailsCell.h"
#include "app/merchants/OrderDetailsController.h"
#include "app/merchants/OrderListController.h"
#include "app/merchants/OrderState.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Adds helpers that open the order list for one merchant and wait out its server round trips, so
// each test starts from a filled list and can read its rows at once.
class OrdersTest : public MerchantFixture {
protected:
    OrderListController *openList()
    {
        // The shop goes in as a shared BusInfo under the "shop" key, and its bid 30001 is what the
        // first getlist request is expected to carry.
        auto shop = std::make_shared<BusInfo>(
            BusInfo::initWithDic(QJsonObject{{"bid", "30001"}, {"name", "金桂咖啡"}}));
        auto *list = open<OrderListController>("OrderListController", {{"shop", QVariant::fromValue(shop)}});
        waitForLists(list, 1);
        return list;
    }
    void waitForLists(OrderListController *list, int count)
    {
        // count is the running total of getlist requests seen in the test, not the number of new
        // ones; a reload therefore waits for 2, because the opening request is already counted.
        EXPECT_TRUE(waitForEnvelopes("bizorder", "getlist", count));
        // Pending clock tasks run on each poll so deferred reload work can finish; the wait ends
        // only when reloading has stopped and at least one order is held, so an empty reply keeps
        // it waiting.
        testsupport::waitFor([&] {
            clock->runPending();
            return !list->isReloading() && !list->orderMsgData().isEmpty();
        });
        settle();
    }
    OrderDetailsController *openDetail(OrderListController *list, int row)
    {
        // Counts the getinfo requests made so far, so the wait below expects exactly one more even
        // when an earlier detail was opened in the same test.
        const int asked = int(envelopes("bizorder", "getinfo").size());
        EXPECT_TRUE(driver().tap(list->tv()->cellForRowAtIndexPath({0, row})));
        settle();
        // The cast gives null if the tap pushed some other screen; the wait lambda checks detail
        // before using it, and callers assert on the returned pointer.
        auto *detail = dynamic_cast<OrderDetailsController *>(topScreen());
        EXPECT_TRUE(waitForEnvelopes("bizorder", "getinfo", asked + 1));
        // A non-empty orderinfo marks that the getinfo reply has been applied to the screen.
        testsupport::waitFor([&] { return detail && !detail->orderinfo.isEmpty(); });
        settle();
        return detail;
    }
};

} // namespace

TEST_F(OrdersTest, TheListShowsEveryStateAndEndsWithItsOnlyPage)
{
    OrderListController *list = openList();
    // The fixture's list reply holds seven orders, one row each.
    ASSERT_EQ(list->orderMsgData().size(), 7);
    // A first-page request: last_id 0 and a page size of 20.
    EXPECT_EQ(envelopes("bizorder", "getlist").first(),
              QJsonObject({{"bid", "30001"}, {"last_id", "0"}, {"pagesize", "20"}}));
    // The expected status text for each row in order; rows 0 and 6 share the unhandled state.
    const QStringList states = {"状态：未处理", "状态：已确认", "状态：已完成", "状态：已拒绝",
                                "状态：已过期", "状态：已取消", "状态：未处理"};
    for (int row = 0; row < 7; ++row) {
        auto *cell = dynamic_cast<OrderCell *>(list->tv()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->statusLbl()->text(), states.at(row));
    }
    auto *first = dynamic_cast<OrderCell *>(list->tv()->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(first->numLbl()->text(), "NO.DD2026031001");
    EXPECT_EQ(first->amountLbl()->text(), "￥25");
    EXPECT_EQ(first->dateLbl()->text(), "订单时间：03-12 11:05");
    // A state code outside the known set gives an empty status text rather than a fallback.
    EXPECT_EQ(orderstate::listText("9"), "");

    // The only page named no further one.
    list->loadMoreTableViewDataSource();
    settle();
    EXPECT_EQ(envelopes("bizorder", "getlist").size(), 1);
    EXPECT_EQ(list->orderMsgData().size(), 7);

    // A changed order reloads from the first page.
    pf::NotificationCenter::defaultCenter().post("GetOrderDetail", {}, {{"cardId", "20001"}});
    waitForLists(list, 2);
    // last_id 0 shows the reload starts over from the first page, and the unchanged size of 7
    // shows the rows were replaced, not appended.
    EXPECT_EQ(envelopes("bizorder", "getlist").at(1).value("last_id"), "0");
    EXPECT_EQ(list->orderMsgData().size(), 7);
}

TEST_F(OrdersTest, AThreeLineAddressPushesTheBlocksBelowItDown)
{
    OrderListController *list = openList();
    OrderDetailsController *detail = openDetail(list, 0);
    ASSERT_TRUE(detail);
    EXPECT_TRUE(driver().visibleTexts().contains("NO.DD2026031001"));
    EXPECT_TRUE(driver().visibleTexts().contains("合计：25"));
    EXPECT_TRUE(driver().visibleTexts().contains("13800138000"));
    EXPECT_EQ(detail->dateLbl()->text(), "03-12 11:05");
    EXPECT_EQ(detail->statusLbl()->text(), "等待商家处理中");
    pf::View *cancel = driver().findByText("取消订单");
    pf::View *memoCaption = driver().findByText("订单备注");
    pf::Label *address = showntext::beside(driver(), "送货地址");
    pf::Label *reply = showntext::beside(driver(), "商家回复");
    ASSERT_TRUE(cancel && memoCaption && address && reply);

    // 21 is taken as the address label's one-line height, so extra is how far the wrapped text
    // grew past it.
    const qreal extra = address->frame().height() - 21;
    EXPECT_GE(extra, 36); // three lines or more
    // The address's block: the picture behind its text, grown with it.
    pf::View *footer = memoCaption->superview();
    const auto blocks = showntext::shownIn<pf::ImageView>(driver(), footer);
    // The block behind the address is the image whose frame contains the address label's top-left
    // corner.
    const auto behindAddress = std::ranges::find_if(
        blocks, [&](pf::ImageView *v) { return v->frame().contains(address->frame().topLeft()); });
    ASSERT_NE(behindAddress, blocks.end());
    // Each block below the address sits at its base offset plus extra, so all of them move down by
    // the same growth, and the footer's height grows by it too.
    EXPECT_EQ((*behindAddress)->frame().height(), 31 + extra);
    EXPECT_EQ(memoCaption->frame().y(), 50 + extra);
    EXPECT_EQ(reply->frame().y(), 88 + extra);
    EXPECT_EQ(detail->statusLbl()->frame().y(), 124 + extra);
    EXPECT_EQ(cancel->frame().y(), 158 + extra);
    EXPECT_EQ(footer->frame().height(), 210 + extra);

    // Items: "price*quantity"; a long title wraps and its row grows.
    ASSERT_EQ(detail->tv()->numberOfRowsInSection(0), 2);
    auto *item = dynamic_cast<OrderDetailsCell *>(detail->tv()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(item);
    QStringList itemTexts;
    for (const pf::Label *label : showntext::shownIn<pf::Label>(driver(), item))
        itemTexts << label->text();
    // On failure it prints every label text in the cell, joined by '|', to show what the cell did
    // hold.
    EXPECT_TRUE(itemTexts.contains("拿铁")) << itemTexts.join('|').toStdString();
    EXPECT_TRUE(driver().visibleTexts().contains("12.5*2"));
    // The short title keeps the base row height of 35; the second item's long title makes its row
    // taller.
    EXPECT_EQ(detail->heightForRowAtIndexPath(detail->tv(), {0, 0}), 35);
    EXPECT_GT(detail->heightForRowAtIndexPath(detail->tv(), {0, 1}), 35);
}

TEST_F(OrdersTest, OnlyAnUnhandledOrderCancelsAndTheListReloads)
{
    OrderListController *list = openList();
    // Row 4 is the expired order in the list's state order, and its detail shows no cancel button.
    OrderDetailsController *expired = openDetail(list, 4);
    EXPECT_EQ(expired->statusLbl()->text(), "您的订单已经过期");
    EXPECT_FALSE(driver().findByText("取消订单"));
    // Pops without animation and settles, so the list is on top again before the next tap.
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(openDetail(list, 0));
    ASSERT_TRUE(driver().tapText("取消订单"));
    EXPECT_EQ(waitForMark(), "取消成功");
    // The cancel request carries only the id of the order in row 0, 501.
    EXPECT_EQ(envelopes("bizorder", "cancel"), (QList<QJsonObject>{QJsonObject{{"id", "501"}}}));
    // A successful cancel triggers a second getlist, and the list being on top afterwards shows
    // the detail was popped.
    waitForLists(list, 2);
    EXPECT_EQ(topScreen(), list);
    auto *cell = dynamic_cast<OrderCell *>(list->tv()->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(cell->statusLbl()->text(), "状态：已取消");

    // The server refuses a second cancellation; the detail stays as it was.
    OrderDetailsController *again = openDetail(list, 0);
    EXPECT_FALSE(driver().findByText("取消订单"));
    // The handler is called directly because the button is hidden; the server's refusal shows as
    // the mark and the detail stays on top.
    again->cancelOrderClicked();
    EXPECT_EQ(waitForMark(), "该订单已不能取消");
    settle();
    EXPECT_EQ(topScreen(), again);
}

TEST_F(OrdersTest, ADetailWithoutItemsStaysUnfilled)
{
    OrderListController *list = openList();
    // openDetail is not used here because it waits for orderinfo to fill; row 6 is selected
    // through the delegate method instead of a tap.
    list->didSelectRowAtIndexPath(list->tv(), {0, 6});
    settle();
    auto *detail = dynamic_cast<OrderDetailsController *>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(waitForEnvelopes("bizorder", "getinfo", 1));
    settle();
    // No shown text contains "NO.", so no order number was filled in.
    EXPECT_TRUE(driver().visibleTexts().filter("NO.").isEmpty());
    EXPECT_FALSE(driver().findByText("取消订单"));
    EXPECT_EQ(detail->tv()->numberOfRowsInSection(0), 0);
}
