// The shop: goods list paging, the goods detail's sizing and merchant call, the recommended-goods panel,
// the purchase records and their detail, the shop's cashier and its result page.
#include "app/cashier/shop/CartPayWayCell.h"
#include "app/cashier/shop/CartSucceedCell.h"
#include "app/cashier/shop/CartSucceedViewController.h"
#include "app/cashier/shop/GoodDetailCells.h"
#include "app/cashier/shop/GoodsDetailViewController.h"
#include "app/cashier/shop/OrderDetailViewController.h"
#include "app/cashier/shop/OrderViewController.h"
#include "app/cashier/shop/PayWayViewController.h"
#include "app/cashier/shop/ShopListCell.h"
#include "app/cashier/shop/ShopListController.h"
#include "app/cashier/shop/ShopView.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "app/common/MoneyRules.h"
#include "app/common/ShareCache.h"
#include "app/views/NetImageView.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/cashier/CashierFixture.h"
#include "tests/cashier/RecordedTenpayPage.h"
#include "tests/support/ShownPictures.h"

namespace {

class ShopTest : public CashierFixture {
protected:
    void SetUp() override
    {
        CashierFixture::SetUp();
        recordTenpayPage();
    }
    void TearDown() override
    {
        forgetTenpayPage();
        CashierFixture::TearDown();
    }

    // The screen is pushed over an empty root controller, so it has a stack to return to. The
    // result page test relies on that root when it counts one controller left.
    template <class T> T *show(T *screen)
    {
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        navigation->pushViewController(screen, false);
        clock->advance(1);
        return screen;
    }
    // Each poll advances the virtual clock by half a second.
    bool settle(const std::function<bool()> &done)
    {
        return testsupport::waitFor([&] {
            clock->advance(0.5);
            return done();
        });
    }
    pf::AlertView *alert() const
    {
        const std::vector<pf::AlertView *> alerts = driver().findAll<pf::AlertView>();
        // Returns the last alert the driver finds, or null when none is shown.
        return alerts.empty() ? nullptr : alerts.back();
    }
    // The shop cashier for `sn` with the channel of `code` chosen.
    PayWayViewController *cashierFor(const QString &sn, const QString &pay, const QString &code)
    {
        auto *cashier = new PayWayViewController;
        cashier->strSN = sn;
        cashier->strPay = pay;
        // No red packet part is used, so the whole amount is left to the chosen channel.
        cashier->strRedPay = "0";
        show(cashier);
        EXPECT_TRUE(settle([&] { return !cashier->arrPayList().isEmpty(); }));
        // Every row whose code matches is selected directly through the delegate method. When no
        // row matches, nothing is selected.
        for (int row = 0; row < cashier->arrPayList().size(); ++row) {
            if (cashier->arrPayList().at(row).toObject().value("code").toString() == code)
                cashier->didSelectRowAtIndexPath(cashier->tableViewPay(), pf::IndexPath::forRow(row, 0));
        }
        return cashier;
    }
};

} // namespace

TEST_F(ShopTest, GoodsPagesAndAFailedLoadMoreAsksTheSamePageAgain)
{
    // Counts how many times page 3 is asked for. The first ask fails with 500 and every later one
    // returns a single item.
    int thirdPageAsked = 0;
    server.on("GET", "/1.0/goods_cheap?page=3", [&](const server::RecordedRequest &) {
        ++thirdPageAsked;
        if (thirdPageAsked == 1)
            return server::ApiReply::failure(500, "busy");
        return server::ApiReply::json(QJsonObject{
            {"result", 0},
            {"goods",
             QJsonArray{QJsonObject{{"id", "399"},
                                    {"name", "末页商品"},
                                    {"customer_price", 1},
                                    {"goodImgUrl", QString(server.baseUrl() + "/files/goods_last.gif")}}}}});
    });
    auto *list = show(new ShopListController);
    // The first page brings ten goods.
    ASSERT_TRUE(settle([&] { return list->data().size() == 10; }));
    EXPECT_EQ(requestsTo("/1.0/goods_cheap").first().queryValue("community_id"), "1");
    EXPECT_EQ(requestsTo("/1.0/goods_cheap").first().queryValue("type"), "1");
    // The first picture arrives from the server's files before the picture is taken.
    EXPECT_TRUE(settle([&] {
        auto *first =
            dynamic_cast<ShopListCell *>(list->tv()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
        return first && first->Icon()->image() != first->Icon()->placeholderImage();
    }));
    // And the other rows' pictures.
    EXPECT_TRUE(testsupport::waitForPictures(driver(), *clock));
    screenshot("goods-list");
    list->loadMoreTableViewDataSource();
    ASSERT_TRUE(settle([&] { return list->data().size() == 20 && list->page() == 2; }));
    // The load of page 3 fails. The wait ends once it has been asked for and the list is no longer
    // reloading.
    list->loadMoreTableViewDataSource();
    ASSERT_TRUE(settle([&] { return thirdPageAsked == 1 && !list->isReloading(); }));
    clock->advance(2);
    // A failed load leaves the page counter at 2, and the empty mark stays hidden because rows are
    // already shown.
    EXPECT_EQ(list->page(), 2);
    EXPECT_TRUE(list->emptyImageView()->isHidden());
    // Loading more again asks for page 3 once more and appends its one item, giving 21 rows on
    // page 3.
    list->loadMoreTableViewDataSource();
    ASSERT_TRUE(settle([&] { return list->data().size() == 21; }));
    EXPECT_EQ(list->page(), 3);
    // A picture with another extension keeps the placeholder.
    auto *last =
        dynamic_cast<ShopListCell *>(list->cellForRowAtIndexPath(list->tv(), pf::IndexPath::forRow(20, 0)));
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->Icon()->imageURL().isValid());
}

TEST_F(ShopTest, AFailedFirstLoadShowsTheEmptyMark)
{
    server.on("GET", "/1.0/goods_cheap", server::ApiReply::failure(500, "busy"));
    auto *list = show(new ShopListController);
    ASSERT_TRUE(settle([&] { return !requestsTo("/1.0/goods_cheap").isEmpty() && !list->isReloading(); }));
    clock->advance(1);
    // When the very first load fails, there are no rows and the empty mark shows.
    EXPECT_FALSE(list->emptyImageView()->isHidden());
}

TEST_F(ShopTest, DetailRowsGrowWithTheirTexts)
{
    const auto open = [&](const QString &id) {
        auto *detail = new GoodsDetailViewController;
        detail->itemid = id;
        show(detail);
        EXPECT_TRUE(settle([&] { return detail->count() == 4; }));
        return detail;
    };
    GoodsDetailViewController *shortOne = open("301");
    // A row grows by its text's fitted height less 16 when that height is over 16.
    const auto grownBy = [](const QString &text, qreal size) {
        const qreal h = pf::TextMeasurer::shared().heightForWidth(text, pf::Font::systemFont(size), 300);
        return h > 16 ? h - 16 : 0;
    };
    const qreal shortDescription =
        shortOne->heightForRowAtIndexPath(shortOne->tv(), pf::IndexPath::forRow(2, 0));
    const qreal shortAddress = shortOne->heightForRowAtIndexPath(shortOne->tv(), pf::IndexPath::forRow(3, 0));
    // The base heights are 40 for the description row and 81 for the address row; the measured
    // texts are this goods item's own.
    EXPECT_EQ(shortDescription, 40 + grownBy("产地直供，品质保证。", 13));
    EXPECT_EQ(shortAddress, 81 + grownBy("地址：广州市天河区翠湖花园南门商铺1号", 13));
    EXPECT_TRUE(settle([&] {
        auto *top =
            dynamic_cast<GoodCell *>(shortOne->tv()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
        return top && top->goodView->image() != top->goodView->placeholderImage();
    }));
    screenshot("goods-detail");
    delegate->window()->rootViewController()->dismissViewController(false);
    clock->advance(1);

    GoodsDetailViewController *longOne = open("304");
    EXPECT_GT(longOne->heightForRowAtIndexPath(longOne->tv(), pf::IndexPath::forRow(2, 0)), shortDescription);
    // The cell built by this direct call belongs to the test and is deleted by unique_ptr.
    std::unique_ptr<pf::TableViewCell> cell(
        longOne->cellForRowAtIndexPath(longOne->tv(), pf::IndexPath::forRow(3, 0)));
    auto *three = qobject_cast<GoodDetailThr *>(cell.get());
    ASSERT_NE(three, nullptr);
    // Whatever the address row grew by beyond its 81-point base.
    const qreal grown = three->frame().height() - 81;
    EXPECT_GT(grown, 0);
    // The phone row's controls move down by the same amount, the foot line stays at the bottom.
    EXPECT_EQ(three->phoneLabel->frame().y(), 50 + grown);
    EXPECT_EQ(three->cellBnt->frame().y(), 41 + grown);
    EXPECT_EQ(three->footLine->frame().y(), three->frame().height() - 1);
}

TEST_F(ShopTest, CallingTheMerchantAsksFirst)
{
    struct Case {
        const char *name;
        QString goods;
        bool telephone;
        QString hud; // what the HUD says, empty for none
        bool dialled;
    };
    // Goods 302 has no merchant number and gets a HUD without any prompt. Goods 301 has one and
    // always asks first. Only a device able to phone dials after the prompt's button is tapped.
    const Case cases[] = {
        {"no number", "302", true, MerchantCall::kNoPhone, false},
        {"number, telephone", "301", true, {}, true},
        {"number, no telephone", "301", false, MerchantCall::kCannotDial, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        devices->device.setCapability(pf::Capability::Telephone, c.telephone);
        // The count of opened URLs before the call is the baseline that tells whether a dial
        // happened.
        const qsizetype opened = devices->device.openedUrls().size();
        auto *detail = new GoodsDetailViewController;
        detail->itemid = c.goods;
        show(detail);
        ASSERT_TRUE(settle([&] { return detail->count() == 4; }));
        std::unique_ptr<pf::TableViewCell> cell(
            detail->cellForRowAtIndexPath(detail->tv(), pf::IndexPath::forRow(3, 0)));
        qobject_cast<GoodDetailThr *>(cell.get())->cellClick();
        // Only goods with a number show the prompt, and nothing is dialled before its button is
        // tapped.
        if (c.goods != "302") {
            ASSERT_NE(detail->merchantCall()->alert(), nullptr);
            EXPECT_EQ(detail->merchantCall()->alert()->title(), "拨打电话");
            EXPECT_EQ(devices->device.openedUrls().size(), opened);
            driver().tapText("拨打");
        }
        // A tenth of a second lets the HUD appear before its text is read.
        clock->advance(0.1);
        EXPECT_EQ(hud() ? hud()->text() : QString(), c.hud);
        EXPECT_EQ(devices->device.openedUrls().size() > opened, c.dialled);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(3);
    }
}

TEST_F(ShopTest, RecommendedPanelShowsTheCacheFirstAndKeepsItOnAnEmptyAnswer)
{
    const QString key = ShopView::cacheKey();
    // The cache key starts with this literal prefix, %@ included, so the cache seeded below sits
    // under the same key the panel reads.
    EXPECT_TRUE(key.startsWith("SHOPCOMMODITY_%@_"));
    // The cache is seeded before the panel is built, so the panel shows the cached item before any
    // request.
    ShareCache::setArrayCache(QJsonArray{QJsonObject{{"id", "1"}, {"customer_price", "9.90"}}}, key);
    auto *host = show(new pf::ViewController);
    auto *panel = new ShopView(QRectF(0, 64, 320, 210));
    host->view()->addSubview(panel);
    EXPECT_EQ(panel->data().size(), 1);
    // The server answers with an empty goods list.
    server.on("GET", "/1.0/goods_cheap?pagesize=8",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"goods", QJsonArray{}}}));
    panel->loadData();
    ASSERT_TRUE(settle([&] { return !requestsTo("/1.0/goods_cheap").isEmpty(); }));
    clock->advance(1);
    // An empty answer replaces neither the shown item nor the cached one.
    EXPECT_EQ(panel->data().size(), 1);
    EXPECT_EQ(ShareCache::getArrayCacheForKey(key).size(), 1);
}

TEST_F(ShopTest, RecommendedPanelShowsEightGoods)
{
    auto *host = show(new pf::ViewController);
    auto *panel = new ShopView(QRectF(0, 64, 320, 210));
    host->view()->addSubview(panel);
    panel->loadData();
    ASSERT_TRUE(settle([&] { return panel->data().size() == 8; }));
    EXPECT_EQ(panel->grid()->visibleCells().size(), 8u);
    // A full answer of eight goods is both shown and written to the cache.
    EXPECT_EQ(ShareCache::getArrayCacheForKey(ShopView::cacheKey()).size(), 8);
    EXPECT_TRUE(settle([&] {
        auto *first =
            static_cast<ItemCell *>(panel->grid()->cellForItemAtIndexPath(pf::IndexPath::forItem(0, 0)));
        return first && first->itemImage->image() != first->itemImage->placeholderImage();
    }));
    screenshot("recommended-goods");
}

TEST_F(ShopTest, PurchaseRecordsEndAtAPageOfNineOrFewer)
{
    auto *records = show(new OrderViewController);
    ASSERT_TRUE(settle([&] { return records->dataArray().size() == 10; }));
    // A full first page of ten leaves the load-more view on.
    EXPECT_TRUE(records->showLoadView());
    screenshot("purchase-records");
    records->loadMoreTableViewDataSource();
    // The second page brings three records, fewer than ten, so loading ends: the load-more view is
    // off and its footer hidden.
    ASSERT_TRUE(settle([&] { return records->dataArray().size() == 13; }));
    EXPECT_FALSE(records->showLoadView());
    EXPECT_TRUE(records->loadMoreFooterView()->isHidden());
    const qsizetype asked = requestsTo("/1.0/order").size();
    // Once loading has ended, asking for more sends no request.
    records->loadMoreTableViewDataSource();
    clock->advance(2);
    EXPECT_EQ(requestsTo("/1.0/order").size(), asked);
    // A late-December order keeps its calendar year.
    EXPECT_EQ(OrderViewController::timesPutOut("1419955200"), "2014-12-31 00:00");
}

TEST_F(ShopTest, PurchaseDetailAsksBeforeCallingAndShowsItsStatusColour)
{
    // The status reads by its name, whatever its code: a failed purchase is red, one paid under a code
    // other than "1" and "99" green.
    server.on(
        "GET", "/1.0/order/981",
        server::ApiReply::json(QJsonObject{
            {"result", 0}, {"id", "981"}, {"status", "96"}, {"statusName", "支付失败"}, {"shop_Tel", "1"}}));
    server.on(
        "GET", "/1.0/order/982",
        server::ApiReply::json(QJsonObject{
            {"result", 0}, {"id", "982"}, {"status", "2"}, {"statusName", "已发货"}, {"shop_Tel", "1"}}));
    // Each pair says whether that record's status label must be red. Records 981 and 982 are
    // answered above with made-up codes, so colour follows the status name and not the code.
    const std::pair<QString, bool> cases[] = {{"901", true},  {"902", false}, {"903", true}, {"904", true},
                                              {"905", false}, {"981", true},  {"982", false}};
    for (const auto &[id, red] : cases) {
        SCOPED_TRACE(id.toStdString());
        auto *detail = new OrderDetailViewController;
        detail->orderID = id;
        show(detail);
        // The phone button's appearance is taken as the sign that the record has loaded.
        ASSERT_TRUE(settle([&] { return detail->telButton() != nullptr; }));
        auto *status = qobject_cast<pf::Label *>(driver().findByText(detail->record().statusName));
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->textColor() == pf::Color::redColor(), red);
        // Only record 901 tests the call: the prompt appears, no URL is opened, and cancelling
        // opens none.
        if (id == "901") {
            screenshot("purchase-detail");
            const qsizetype opened = devices->device.openedUrls().size();
            detail->telClick();
            ASSERT_NE(detail->merchantCall()->alert(), nullptr);
            EXPECT_EQ(devices->device.openedUrls().size(), opened);
            driver().tapText("取消");
            EXPECT_EQ(devices->device.openedUrls().size(), opened);
        }
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

TEST_F(ShopTest, CashierLimitAndWeChatChecksComeBeforeAnyRequest)
{
    {
        SCOPED_TRACE("500.01 by UnionPay");
        // At 500.01 an alert with the limit message appears and no request for a payment number is
        // sent.
        PayWayViewController *cashier = cashierFor("SP201405200001", "500.01", "unionpay");
        server.clearRequests();
        driver().tap(cashier->btnSure());
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->message(), MoneyRules::kUnionPayLimitMessage);
        EXPECT_TRUE(requestsTo("/1.0/paySN").isEmpty());
        driver().tapText("确定");
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
    {
        SCOPED_TRACE("500 by UnionPay");
        // Exactly 500 passes the limit check, so the limit is inclusive. The cashier then asks
        // /1.0/paySN with the order number and sends the returned number to the unionPay bridge.
        PayWayViewController *cashier = cashierFor("SP201405200001", "500", "unionpay");
        server.clearRequests();
        driver().tap(cashier->btnSure());
        ASSERT_TRUE(settle([&] { return !requestsTo("/1.0/payNew/unionPay").isEmpty(); }));
        EXPECT_EQ(requestsTo("/1.0/paySN").first().queryValue("order_sn"), "SP201405200001");
        EXPECT_EQ(requestsTo("/1.0/payNew/unionPay").first().formValue("pay_sn"), cashier->sn);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
    // WeChat cannot pay in either pass. Not installed gives the alert with tag 101, and installed
    // gives the alert with tag 102. Neither sends any request.
    for (const auto &[installed, tag] : {std::pair<bool, int>{false, 101}, {true, 102}}) {
        SCOPED_TRACE(tag);
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kInstalledSetting, installed);
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kCanPaySetting, false);
        PayWayViewController *cashier = cashierFor("SP201405200001", "35.00", "weixinMobile");
        server.clearRequests();
        driver().tap(cashier->btnSure());
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->tag(), tag);
        EXPECT_TRUE(server.requests().isEmpty());
        driver().tapText("暂不下载");
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

// The shop's cashier shows no loading HUD and WeChat opens no screen of the app, so nothing else holds a
// second pay tap back: one tap asks one payment number until that payment is over.
TEST_F(ShopTest, OnePayTapAsksOnePaymentNumberAndAnEndedPaymentCanBePaidAgain)
{
    // Resets between cases: it dismisses the cashier, lets a second pass, clears the injected
    // fault and clears the recorded requests.
    const auto done = [&] {
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
        server.setFault({});
        server.clearRequests();
    };
    {
        SCOPED_TRACE("WeChat, until the resident comes back from it");
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kInstalledSetting, true);
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kCanPaySetting, true);
        PayWayViewController *cashier = cashierFor("SP201405200001", "35.00", "weixinMobile");
        server.clearRequests();
        const qsizetype handed = devices->weChat.payRequests().size();
        ASSERT_TRUE(driver().tap(cashier->btnSure()));
        ASSERT_TRUE(settle([&] { return devices->weChat.payRequests().size() == handed + 1; }));
        // A second tap while paying sends no second paySN request.
        EXPECT_TRUE(cashier->isPaying());
        driver().tap(cashier->btnSure());
        clock->advance(2);
        EXPECT_EQ(requestsTo("/1.0/paySN").size(), 1);
        // Coming back to the foreground ends the WeChat payment, so the next tap asks a new
        // payment number.
        delegate->applicationWillEnterForeground();
        EXPECT_FALSE(cashier->isPaying());
        ASSERT_TRUE(driver().tap(cashier->btnSure()));
        ASSERT_TRUE(settle([&] { return devices->weChat.payRequests().size() == handed + 2; }));
        EXPECT_EQ(requestsTo("/1.0/paySN").size(), 2);
        done();
    }
    {
        SCOPED_TRACE("UnionPay, cancelled on the plug-in");
        PayWayViewController *cashier = cashierFor("SP201405200001", "35.00", "unionpay");
        server.clearRequests();
        const qsizetype starts = devices->unionPay.starts().size();
        ASSERT_TRUE(driver().tap(cashier->btnSure()));
        ASSERT_TRUE(settle([&] { return navigation->topViewController() != cashier; }));
        const QString firstNumber = cashier->sn;
        // The plug-in's screen closes as it answers, back on the cashier.
        ASSERT_TRUE(driver().tapText("取消"));
        clock->advance(1);
        ASSERT_EQ(navigation->topViewController(), cashier);
        ASSERT_TRUE(driver().tap(cashier->btnSure()));
        // After the cancel, a second tap makes a second start with a new payment number, and the
        // new start's XML carries that number.
        ASSERT_TRUE(settle([&] { return devices->unionPay.starts().size() == starts + 2; }));
        EXPECT_EQ(requestsTo("/1.0/paySN").size(), 2);
        EXPECT_NE(cashier->sn, firstNumber);
        EXPECT_TRUE(devices->unionPay.starts().last().orderXml->contains(cashier->sn));
        done();
    }
    // A request of the payment that fails ends it: the next tap starts again from the payment number.
    const struct {
        const char *failing;
        const char *code;
    } cases[] = {
        {"/1.0/paySN", "unionpay"},
        {"/1.0/payNew/unionPay", "unionpay"},
        {"/1.0/payNew/unionPay", "tenpayWap"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " " + c.code);
        PayWayViewController *cashier = cashierFor("SP201405200001", "35.00", c.code);
        server.clearRequests();
        const QString failing = c.failing;
        // The fault answers 500 only for the chosen path. A nullopt result lets every other
        // request through to the server as usual.
        server.setFault([failing](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
            if (request.path == failing)
                return server::ApiReply::failure(500, "服务器忙", 500);
            return std::nullopt;
        });
        ASSERT_TRUE(driver().tap(cashier->btnSure()));
        ASSERT_TRUE(settle([&] { return !requestsTo(failing).isEmpty() && !cashier->isBusy(); }));
        // After the failure, the payment is over and the cashier is back on top.
        EXPECT_FALSE(cashier->isPaying());
        EXPECT_EQ(navigation->topViewController(), cashier);
        clock->advance(2);
        server.setFault({});
        ASSERT_TRUE(driver().tap(cashier->btnSure()));
        ASSERT_TRUE(settle([&] { return navigation->topViewController() != cashier; }));
        // Two paySN requests prove that the retry started again from the payment number, even when
        // the failure happened later at the bridge.
        EXPECT_EQ(requestsTo("/1.0/paySN").size(), 2);
        done();
    }
}

TEST_F(ShopTest, QuickPayHandsTheShopKindToTheTenpayPage)
{
    PayWayViewController *cashier = cashierFor("SP201405200001", "35.00", "tenpayWap");
    screenshot("shop-cashier");
    // The only channel row, or the last, shows the bottom background.
    auto *last = dynamic_cast<CartPayWayCell *>(cashier->tableViewPay()->cellForRowAtIndexPath(
        pf::IndexPath::forRow(int(cashier->arrPayList().size()) - 1, 0)));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->strBg, "cell_bottom.png");
    driver().tap(cashier->btnSure());
    ASSERT_TRUE(settle(
        [&] { return qobject_cast<RecordedTenpayPage *>(navigation->topViewController()) != nullptr; }));
    pf::ViewController *page = navigation->topViewController();
    // The quick-pay channel hands the Tenpay page payType 9, strType "1" and the full amount.
    EXPECT_EQ(page->property("payType").toInt(), 9);
    EXPECT_EQ(page->property("strType").toString(), "1");
    EXPECT_EQ(page->property("countPayStr").toString(), "35.00");
    EXPECT_EQ(page->property("SN").toString(), cashier->sn);
    // The page receives the payment number the cashier obtained, which starts with "PS" and not
    // with the "SP" of the order.
    EXPECT_TRUE(cashier->sn.startsWith("PS"));
}

TEST_F(ShopTest, ResultPageListsTheCoveredOrdersWithTheirFirstThreePictures)
{
    PayWayViewController *cashier = cashierFor("SP201405200001", "35.00", "unionpay");
    driver().tap(cashier->btnSure());
    ASSERT_TRUE(settle([&] {
        return dynamic_cast<pf::StandInUnionPayScreen *>(navigation->topViewController()) != nullptr;
    }));
    driver().tapText("确认支付");
    CartSucceedViewController *result = nullptr;
    ASSERT_TRUE(settle([&] {
        result = qobject_cast<CartSucceedViewController *>(navigation->topViewController());
        return result && result->tableViewList();
    }));
    EXPECT_TRUE(result->allPaid());
    EXPECT_TRUE(driver().visibleTexts().contains("支付成功："));
    auto *cell = dynamic_cast<CartSucceedCell *>(
        result->tableViewList()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    // The first row shows exactly three pictures, in the order the covered goods list them.
    ASSERT_EQ(cell->pictures().size(), 3);
    EXPECT_TRUE(cell->pictures().at(0)->imageURL().toString().endsWith("goods_1.jpg"));
    EXPECT_TRUE(cell->pictures().at(2)->imageURL().toString().endsWith("goods_3.jpg"));
    // The background image must have caps set.
    EXPECT_TRUE(cell->imageViewBg()->image().hasCaps());
    // The pictures arrive from the server's files.
    EXPECT_TRUE(settle([&] {
        auto *shown = dynamic_cast<CartSucceedCell *>(
            result->tableViewList()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
        return shown && shown->pictures().size() == 3 && !shown->pictures().at(2)->image().isNull();
    }));
    screenshot("shop-result");
    driver().tapText("确认");
    clock->advance(1);
    // Confirming pops everything above the root that show() put under the cashier.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ShopTest, ResultPageOfAnUnpaidNumberSaysSoAndShowsTheStatus)
{
    auto *result = new CartSucceedViewController;
    // This payment number is unpaid in the test data, so the page must say so and not claim
    // success.
    result->strSN = "PS201405200009";
    show(result);
    ASSERT_TRUE(settle([&] { return result->tableViewList() != nullptr; }));
    EXPECT_FALSE(result->allPaid());
    const QStringList texts = driver().visibleTexts();
    EXPECT_FALSE(texts.contains("支付成功："));
    // Nor does the title claim it.
    EXPECT_FALSE(texts.contains("支付成功"));
    EXPECT_TRUE(texts.contains(CartSucceedViewController::kUnpaidTitle));
    EXPECT_TRUE(texts.contains("已下单，待付款"));
    auto *cell = dynamic_cast<CartSucceedCell *>(
        result->tableViewList()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    // An unpaid number's row shows no goods pictures.
    EXPECT_TRUE(cell->pictures().isEmpty());
}
