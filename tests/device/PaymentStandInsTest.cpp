#include "platform/device/StandInDevices.h"
#include "platform/device/StandInWeChatSheet.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace pf;

namespace {

struct Answers : UnionPayPluginDelegate {
    // Keeps each result string in the order the plugin answers.
    void returnWithResult(const QString &result) override { results << result; }
    QStringList results;
};

// An order with an escaped ampersand in its merchant name, an order id, an amount and a token; the
// order id and the amount are the texts the plugin's screen must show.
const QString kOrderXml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><upomp application=\"LanchPay.Req\" version=\"1.0.0\">"
    "<merchantName>Halvio物业 &amp; 生活服务</merchantName><merchantOrderId>WY201406010001</merchantOrderId>"
    "<merchantOrderAmt>128.00</merchantOrderAmt><orderToken>0001abc</orderToken></upomp>");

} // namespace

TEST(PaymentStandIns, UnionPayRecordsTheOrderShowsItAndAnswersThroughTheDelegate)
{
    ScopedVirtualScheduler clock;
    StandInUnionPayPlugin plugin;
    Answers answers;
    Window window;
    // startPay returns the screen to show, which becomes the window's root.
    window.setRootViewController(plugin.startPay(0, kOrderXml, &answers));
    ASSERT_EQ(plugin.starts().size(), 1);
    EXPECT_EQ(plugin.starts().first().mode, 0);
    EXPECT_EQ(plugin.starts().first().orderXml, kOrderXml);

    TestDriver driver(&window);
    EXPECT_TRUE(driver.visibleTexts().contains("订单号：WY201406010001"));
    EXPECT_TRUE(driver.visibleTexts().contains("金额：￥128.00"));
    // The token is parsed from the same XML, although it is not shown.
    EXPECT_EQ(UnionPayOrder::fromXml(kOrderXml).token, "0001abc");

    // Cancel answers a failure code; without a gateway set, pay does too.
    EXPECT_TRUE(driver.tapText("取消"));
    EXPECT_TRUE(driver.tapText("确认支付"));
    EXPECT_EQ(answers.results,
              QStringList({StandInUnionPayPlugin::kCancelled, StandInUnionPayPlugin::kCancelled}));

    // answer hands any result text to the delegate exactly as given.
    plugin.answer("<respCode>0000</respCode>");
    EXPECT_EQ(answers.results.last(), "<respCode>0000</respCode>");

    // An absent order is recorded as absent and shows empty fields.
    delete plugin.startPay(0, std::nullopt, &answers);
    EXPECT_FALSE(plugin.starts().last().orderXml.has_value());
}

TEST(PaymentStandIns, WeChatFollowsItsSettingsAndRecordsRequests)
{
    // With nothing stored, both read true; installed false makes isSupported false too; can-pay
    // false leaves it installed but unsupported; and the string "yes" counts as true for both.
    const struct {
        QVariant installed;
        QVariant canPay;
        bool isInstalled;
        bool isSupported;
    } cases[] = {
        {{}, {}, true, true},
        {false, true, false, false},
        {true, false, true, false},
        {"yes", "yes", true, true},
    };
    StandInWeChat weChat;
    for (const auto &c : cases) {
        // Settings are written before each read, so the same object must see every change.
        SettingsStore::standard().setValue(StandInWeChat::kInstalledSetting, c.installed);
        SettingsStore::standard().setValue(StandInWeChat::kCanPaySetting, c.canPay);
        EXPECT_EQ(weChat.isInstalled(), c.isInstalled);
        EXPECT_EQ(weChat.isSupported(), c.isSupported);
    }
    SettingsStore::standard().setValue(StandInWeChat::kInstallUrlSetting, "http://127.0.0.1/wechat");
    EXPECT_EQ(weChat.installUrl(), "http://127.0.0.1/wechat");

    weChat.registerApp("wx0000");
    // Both calls are only recorded here, and the request's timestamp comes back unchanged.
    weChat.sendPayRequest({"1900000109", "wx1", "Sign=WXPay", "n", 1400000000, "S"});
    EXPECT_EQ(weChat.registeredAppIds(), QStringList({"wx0000"}));
    ASSERT_EQ(weChat.payRequests().size(), 1);
    EXPECT_EQ(weChat.payRequests().first().timeStamp, 1400000000);
}

// Told to open, WeChat comes up over the key window as the app leaves and goes as the resident comes
// back; without its gateway the order stays unknown and cannot be paid, only left.
TEST(PaymentStandIns, WeChatOpensItsSheetOverTheAppOnlyOnceToldAndClosesBackToIt)
{
    ScopedVirtualScheduler clock;
    // With no gateway, the sheet cannot load the order, which is why it later shows the error and
    // will not pay.
    SettingsStore::standard().setValue(StandInWeChat::kGatewaySetting, QVariant());
    Window window;
    window.makeKeyAndVisible();
    TestDriver driver(&window);
    // The app's own button where the sheet's "取消" lies.
    auto *underneath = new Button(window.bounds());
    window.addContentView(underneath);
    int appTaps = 0;
    underneath->addTarget(Control::TouchUpInside, [&](Control *) { ++appTaps; });
    StandInWeChat weChat;
    const WeChatPayRequest request{"1900000109", "wx1", "Sign=WXPay", "n", 1400000000, "S"};
    EXPECT_TRUE(weChat.sendPayRequest(request));
    EXPECT_EQ(weChat.sheet(), nullptr) << "recorded only";

    int leaving = 0;
    int returning = 0;
    // openSheets turns on showing the sheet and gives it the leaving and returning callbacks.
    weChat.openSheets({.leaving = [&] { ++leaving; }, .returning = [&] { ++returning; }});
    EXPECT_TRUE(weChat.sendPayRequest(request));
    ASSERT_NE(weChat.sheet(), nullptr);
    EXPECT_EQ(leaving, 1);
    EXPECT_TRUE(driver.visibleTexts().contains(StandInWeChatSheet::kHeading));
    // The second tap of a double tap on the app's pay button comes while the phone switches to WeChat:
    // the sheet's "取消" under it never gets it.
    driver.tapText(StandInWeChatSheet::kCancel);
    // The cancel tap straight after opening is ignored, so the sheet stays open.
    EXPECT_NE(weChat.sheet(), nullptr);
    // Half a second on, the sheet has tried the order and shows the connection error.
    clock->advance(0.5);
    EXPECT_TRUE(driver.visibleTexts().contains("无法连接微信支付，请稍后再试"));
    EXPECT_TRUE(driver.tapText(StandInWeChatSheet::kPay));
    EXPECT_NE(weChat.sheet(), nullptr) << "no order to pay";
    EXPECT_EQ(returning, 0);
    EXPECT_TRUE(driver.tapText(StandInWeChatSheet::kCancel));
    EXPECT_EQ(weChat.sheet(), nullptr);
    // Cancelling closes the sheet and calls returning once.
    EXPECT_EQ(returning, 1);
    EXPECT_FALSE(driver.visibleTexts().contains(StandInWeChatSheet::kHeading));
    // The second tap of a double tap on "取消" comes while the phone switches back: the app never gets it.
    driver.tap(underneath);
    EXPECT_EQ(appTaps, 0);
    clock->advance(0.5);
    // After another half second, the app takes taps again.
    EXPECT_TRUE(driver.tap(underneath));
    EXPECT_EQ(appTaps, 1);

    SettingsStore::standard().setValue(StandInWeChat::kInstalledSetting, false);
    // When WeChat is not installed, the request is refused outright: no sheet opens and leaving is
    // not called.
    EXPECT_FALSE(weChat.sendPayRequest(request));
    EXPECT_EQ(weChat.sheet(), nullptr);
    EXPECT_EQ(leaving, 1);
}

TEST(PaymentStandIns, StorePageLoadsAsScriptedAndReportsItsFinish)
{
    ScopedVirtualScheduler clock;
    StandInStore store;
    for (const bool succeeds : {true, false}) {
        store.setLoadSucceeds(succeeds);
        std::unique_ptr<StoreProductPage> page(store.makeProductPage());
        std::optional<bool> loaded;
        // The load callback runs before loadProduct returns, with the scripted outcome, and the
        // item id is kept either way.
        page->loadProduct("414478124", [&](bool ok) { loaded = ok; });
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, succeeds);
        EXPECT_EQ(page->itemId(), "414478124");
    }
    // Each makeProductPage call is counted.
    EXPECT_EQ(store.pagesMade(), 2);

    Window window;
    auto *page = store.makeProductPage();
    int finished = 0;
    page->setOnFinish([&](StoreProductPage *) { ++finished; });
    window.setRootViewController(page);
    TestDriver driver(&window);
    // Tapping the page's finish button calls onFinish once with the page.
    EXPECT_TRUE(driver.tapText("完成"));
    EXPECT_EQ(finished, 1);
}
