// Scanned texts reach the home screen and open the screen their kind calls for, with the values that
// screen needs, or say why not.
#include "app/home/ScanDispatch.h"

#include "app/common/NotificationNames.h"
#include "app/common/ScanHosts.h"
#include "app/home/OtherViewController.h"
#include "tests/home/CardFixture.h"

namespace {

// Adds a scan helper that drives the dispatch the way a scanner does and waits for whichever
// outcome comes first, and a reader for the generic page that shows unrecognised text.
class ScanDispatchTest : public CardFixture {
protected:
    // Posts the text as a scanner does and waits for a screen or a message.
    void scan(const QString &text)
    {
        // The depth is taken before posting so the wait can tell a newly pushed screen from the
        // one already on top.
        const int depth = stackDepth();
        // The scan reaches the dispatch only through this notification, with the raw text as its
        // payload, so each case also covers the home screen's subscription.
        pf::NotificationCenter::defaultCenter().post(AppNotification::kQrCodeScanSuccess, text);
        EXPECT_TRUE(testsupport::waitFor([&] {
            // Either outcome ends the wait. A deeper stack means a screen opened. A HUD that
            // exists and has left its spinning state means a message is showing. A HUD still
            // spinning means a lookup is still out, so the wait goes on.
            return stackDepth() > depth || (hud() && hud()->state() != pf::ProgressHud::State::Spinning);
        }));
        flush();
    }
    QString shownPage() const
    {
        // Only the generic page is an OtherViewController. Any other top screen gives an empty
        // string, so comparing it with the scanned text fails when some other screen opened.
        auto *page = dynamic_cast<OtherViewController *>(topScreen());
        return page ? page->result() : QString();
    }
};

// Hosts come from ScanHosts rather than literals, so every case follows the hosts the app is built
// with.
QString link(const QString &host, const QString &rest)
{
    return "http://" + host + rest;
}

} // namespace

// The query is cut at both '&' and '?' before percent-decoding. A repeated key keeps its last
// value. A pair with no '=' or with a second '=' is dropped. '+' decodes to a space, and a value
// that is not UTF-8 yields no entry.
TEST(ScanQuery, SplitsBeforeDecodingAndKeepsTheLastOfAKey)
{
    using Params = QMap<QString, QString>;
    const std::pair<const char *, Params> cases[] = {
        {"http://x/?a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"http://x/p?a=1?b=2", {{"a", "1"}, {"b", "2"}}},
        {"http://x/?B=1&B=2", {{"B", "2"}}},
        {"http://x/?a=1=2&b&c=3", {{"c", "3"}}},
        {"http://x/?a=x+y%20z", {{"a", "x y z"}}},
        {"http://x/?v=a%26b%3Dc", {{"v", "a&b=c"}}}, // an escaped separator stays inside its value
        {"http://x/?n=%E5%BC%A0", {{"n", "张"}}},
        {"http://x/?a=%FF", {}}, // not UTF-8
        {"http://x/path", {}},
    };
    // Each failure is tagged with its input text, so a broken case can be found in the table.
    for (const auto &[text, params] : cases)
        EXPECT_EQ(ScanDispatch::getUrlParameters(text), params) << text;
}

// A scan ends in exactly one of three ways: the generic page, a named later screen holding the
// values it was handed, or a HUD message with its duration. Every outcome is also checked against
// the envelope call it should, or should not, have made.
TEST_F(ScanDispatchTest, EachKindOfCodeOpensItsScreenOrSaysWhyNot)
{
    openHomeWithCards();
    const QString door = ScanHosts::doorHost();
    const QString card = ScanHosts::memberCardDomain();
    const QString partner = ScanHosts::partnerHost();

    // A case names one outcome. The screen is "page" for the generic page, a later screen's class
    // name, or empty when only a message is expected. The call, if named, is checked against the
    // last request of that kind.
    struct Case {
        QString text{};
        QString screen{};                           // a later screen's class name, "page", or empty
        std::function<void(LaterScreen *)> check{}; // what the screen was handed
        QString message{};                          // or the error shown …
        double seconds = 0;                         // … for this long
        QString call{};                             // the envelope call made, "module/func"
        QJsonObject params{};                       // with these params
    };
    // Reply fields reach the screens as JSON values, and replyrecord turns them into text that can
    // be compared with a string.
    const auto text = [](const QJsonValue &v) { return replyrecord::text(v); };
    // The table covers several rules. The door host matches in upper case, and an empty door id is
    // refused. Without C the shop lookup sends recommendId -1. A repeated B uses its last value. A
    // non-numeric id or a blank sid or COUPON is "unrecognised". An extra unknown key falls back
    // to the generic page.
    const Case cases[] = {
        {"你好 world", "page"},
        {link(door.toUpper(), "/DR/AB12"), "EntranceGuardOpenController",
         [](LaterScreen *s) { EXPECT_EQ(s->doorID, "AB12"); }},
        {link(door, "/dr/"), "", {}, "门禁二维码无效", 1.0},
        {link(card, "/?B=31001"),
         "ShopViewController",
         [&](LaterScreen *s) {
             // The screen is handed "0" even though the request sent recommendId "-1".
             EXPECT_EQ(s->recommendId, "0");
             EXPECT_EQ(s->cardInfo, nullptr);
             EXPECT_EQ(text(s->bizInfo->name), "麦香面包坊");
             EXPECT_EQ(text(s->bizCardInfo->cardid), "531001");
         },
         "",
         0,
         "membercard/getshopinfov3",
         {{"bid", "31001"}, {"recommendId", "-1"}}},
        {link(card, "/?B=31001&C=456"),
         "ShopViewController",
         [](LaterScreen *s) { EXPECT_EQ(s->recommendId, "456"); },
         "",
         0,
         "membercard/getshopinfov3",
         {{"bid", "31001"}, {"recommendId", "456"}}},
        {link(card, "/?B=1&B=30001"),
         "NetCardController",
         [&](LaterScreen *s) {
             // B=1&B=30001 is read as 30001, as the request params below show, and that shop opens
             // the online-card screen instead of the shop screen.
             EXPECT_EQ(text(s->onlineCardCardList->onlinecardid), "20001");
             EXPECT_EQ(text(s->onlineCardCardList->cardtypes), "online");
         },
         "",
         0,
         "membercard/getshopinfov3",
         {{"bid", "30001"}, {"recommendId", "-1"}}},
        {link(card, "/?B=12a"), "", {}, "无法识别", 1.0},
        {link(card, "/?B=1&C=2&SN=3"), "page"},
        {link(card, "/pvshare/10001"), "page"},
        {link(card, "/?B=123&COUPON=9"), "GetCouponController",
         [](LaterScreen *s) {
             EXPECT_EQ(s->bid, "123");
             EXPECT_EQ(s->couponId, "9");
         }},
        {link(card, "/?B=123&COUPON=a%26b"), "GetCouponController",
         [](LaterScreen *s) { EXPECT_EQ(s->couponId, "a&b"); }},
        {link(card, "/?B=123&COUPON=%20"), "", {}, "无法识别", 1.0},
        {link(card, "/?B=123&COUPON=9&X=1"), "page"},
        {link(card, "/?T=88"),
         "PayViewController",
         [&](LaterScreen *s) {
             EXPECT_EQ(s->transType, "T");
             EXPECT_EQ(s->kind, "36.00");
             EXPECT_EQ(text(s->transInfo->busInfo.name), "金桂咖啡");
             EXPECT_EQ(text(s->cardInfo->cardid), "20001");
         },
         "",
         0,
         "transaction/trsinfobytnum",
         {{"tnum", "88"}}},
        {link(card, "/?Q=88"),
         "PayViewController",
         [](LaterScreen *s) { EXPECT_EQ(s->transType, "T"); },
         "",
         0,
         "transaction/qrtrsrequest",
         {{"tnum", "88"}}},
        {link(card, "/?T=89"),
         "",
         {},
         "该交易已完成，无须重复交易",
         1.0,
         "transaction/trsinfobytnum",
         {{"tnum", "89"}}},
        {link(card, "/?P=77"),
         "PayViewController",
         [](LaterScreen *s) {
             EXPECT_EQ(s->transType, "P");
             EXPECT_EQ(s->transno, "77");
             EXPECT_EQ(s->kind, "50");
         },
         "",
         0,
         "pointstransaction/trsinfobytnum",
         {{"tnum", "77"}}},
        {link(card, "/?I=5&F=6"),
         "FakeViewController",
         [&](LaterScreen *s) {
             // The temporary-card screen is handed the ids from the link, and the member and both
             // cards from the reply.
             EXPECT_EQ(s->fakeBid, "5");
             EXPECT_EQ(s->fakeTcid, "6");
             EXPECT_EQ(text(s->tempMemberInfo->membername), "张三");
             EXPECT_EQ(text(s->tempCardInfo->cardid), "20009");
             ASSERT_TRUE(s->oldCardInfo);
             EXPECT_EQ(text(s->oldCardInfo->cardid), "20008");
         },
         "",
         0,
         "membercard/gettempcardinfo",
         {{"bid", "5"}, {"tcid", "6"}}},
        {link(card, "/?I=5&F=7"),
         "",
         {},
         "此卡已经被领走",
         2.0,
         "membercard/gettempcardinfo",
         {{"bid", "5"}, {"tcid", "7"}}},
        {link(card, "/?I=5&F=x"), "", {}, "无法识别", 1.0},
        {link(partner, "/pay?sid=s1"),
         "AgreementController",
         [&](LaterScreen *s) { EXPECT_EQ(s->websiteStr, link(partner, "/pay?sid=s1&uid=u-778899")); },
         "",
         0,
         "corp/qrcode",
         {{"sid", "s1"}, {"bid", ""}}},
        {link(partner, "/pay?sid=s1&bid=42"),
         "AgreementController",
         {},
         "",
         0,
         "corp/qrcode",
         {{"sid", "s1"}, {"bid", "42"}}},
        {link(partner, "/pay?sid=%20"), "", {}, "无法识别", 1.0},
        {link(partner, "/pay?sid=s1&bid=4x"), "", {}, "无法识别", 1.0},
        {link(partner, "/pay?x=1"), "page"},
        // A foreign link that only mentions the partner's host is not a partner code: no uid leaves.
        {"http://evil.example/" + partner + "/pay?sid=s1&next=" + partner, "page"},
        {"   ", "", {}, "扫描结果为空", 1.0},
    };
    // Every case starts with a cleared request log and ends with the HUD dismissed and home
    // restored, so nothing one case leaves behind is read by the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        server.clearRequests();
        scan(c.text);
        // A text sent to the generic page also hides the tab bar. Only the first case waits for a
        // complete screen and saves a screenshot.
        if (c.screen == "page") {
            EXPECT_EQ(shownPage(), c.text);
            if (c.text == cases[0].text) {
                EXPECT_TRUE(waitForCompleteScreen());
                driver().saveScreenshot(screenshotPath("scan-other-page"));
            }
            EXPECT_TRUE(tabs->isTabbarHidden());
        } else if (!c.screen.isEmpty()) {
            // This is an ASSERT so that a check written for one screen never reads the fields of
            // another; a mismatch ends the whole test.
            ASSERT_EQ(laterName(), c.screen);
            if (c.check)
                c.check(later());
        } else {
            // Message and duration are compared as one pair, so a right message shown for the
            // wrong time still fails.
            EXPECT_EQ(hudMark(), std::make_pair(c.message, c.seconds));
        }
        const auto calls = envelopeCalls();
        // A code that is refused or shown as a page must call none of the four API families, so
        // nothing from the scan leaves the device.
        if (c.call.isEmpty()) {
            EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const auto &call) {
                return call.first.startsWith("corp/") || call.first.startsWith("membercard/") ||
                       call.first.startsWith("transaction/") || call.first.startsWith("pointstransaction/");
            }));
        } else {
            // The last call to that module/function must carry exactly these params, with no extra
            // keys.
            EXPECT_EQ(lastCall(c.call), c.params);
        }
        pf::ProgressHud::dismiss(delegate->window());
        backHome();
    }
}

// Called directly instead of through the notification, a blank text keeps its message up for 2
// seconds, against 1 second in the table's last case.
TEST_F(ScanDispatchTest, ABlankTextGivenToTheDispatchItselfShowsForTwoSeconds)
{
    openHomeWithCards();
    home->scanDispatch()->handlerScan(" \n ");
    EXPECT_EQ(hudMark(), std::make_pair(QString("扫描结果为空"), 2.0));
    // An unregistered screen: the flow runs to its end, closes its HUD and opens nothing.
    pf::ScreenRegistry::shared().remove("GetCouponController");
    // The depth is taken before the call so it can prove afterwards that no screen was pushed.
    const int depth = stackDepth();
    home->scanDispatch()->handlerScan(link(ScanHosts::memberCardDomain(), "/?B=1&COUPON=2"));
    flush();
    EXPECT_EQ(stackDepth(), depth);
    // The tab bar stays visible, so the flow did not prepare to push a screen it could not build.
    EXPECT_FALSE(tabs->isTabbarHidden());
}
