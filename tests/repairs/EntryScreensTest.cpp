// The "E投诉" and "E维修" entry screens: registered by name, their rows, the hotline, the praise page and
// the personal-repair page the server names.
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/ComplaintRepairsViewController.h"
#include "app/repairs/EShiFuViewController.h"
#include "app/repairs/PersonRepairTypeViewController.h"
#include "platform/ui/Button.h"
#include "tests/repairs/RepairFixture.h"

#include <QUrlQuery>

namespace {

class EntryScreensTest : public RepairFixture {
protected:
    // Builds the screen through the registry, as the server would by name, and hands ownership to
    // the navigation controller via release; the result is null if another type was built, so
    // callers assert before use.
    template <class T> T *openByName(const QString &name)
    {
        std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(name);
        auto *typed = dynamic_cast<T *>(screen.get());
        navigation->pushViewController(screen.release(), false);
        settle();
        return typed;
    }
    // Replaces the reply to the personal-repair address lookup with result 0 and the given JSON
    // value as url, so each case can feed a different kind of address.
    void serveRepairPage(const QJsonValue &url)
    {
        server.on("GET", "/1.0/eweixiu", server::ApiReply::json(QJsonObject{{"result", 0}, {"url", url}}));
    }
};

} // namespace

TEST_F(EntryScreensTest, TheServerMayOpenTheThreeEntryScreensByName)
{
    for (const char *name :
         {"ComplaintRepairsViewController", "EShiFuViewController", "PersonRepairTypeViewController"})
        EXPECT_TRUE(pf::ScreenRegistry::shared().serverMayOpen(name)) << name;
}

TEST_F(EntryScreensTest, ComplaintEntryOpensTheFormThePraisePageAndDials)
{
    auto *entry = openByName<ComplaintRepairsViewController>("ComplaintRepairsViewController");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(driver().tap(driver().findByTag(ComplaintRepairsViewController::ComplaintTag)));
    settle();
    auto *form = dynamic_cast<ComplaintRepairDetailViewController *>(top());
    ASSERT_NE(form, nullptr);
    // Page type 3 opens the complaint form; the public-repair button further down opens type 2.
    EXPECT_EQ(form->iPageType, 3);
    // The form's title shows only once it has loaded, hence the wait.
    EXPECT_TRUE(testsupport::waitFor([&] { return driver().visibleTexts().contains("投诉详情"); }));
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(driver().tap(driver().findByTag(ComplaintRepairsViewController::PraiseTag)));
    settle();
    auto *page = dynamic_cast<StandInBrowser *>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mytitle, "表扬");
    const QUrl praise(page->myurl);
    // The praise address carries the signed-in customer's id as cust_id.
    EXPECT_EQ(praise.path(), "/suggestion/praise");
    EXPECT_EQ(QUrlQuery(praise).queryItemValue("cust_id"), "10001");
    navigation->popViewController(false);
    settle();

    // An id with characters of its own in a query stays one value.
    LMUserDetail user = *LMUserDetail::getUserDetail();
    // Pasted raw, "&x=1" would split off a second query item; the checks below show cust_id
    // decodes back whole and no x item appears.
    user.ID = "12&x=1";
    LMUserDetail::updateUserDetail(user);
    ASSERT_TRUE(driver().tap(driver().findByTag(ComplaintRepairsViewController::PraiseTag)));
    settle();
    const QUrl odd(static_cast<StandInBrowser *>(top())->myurl);
    EXPECT_EQ(QUrlQuery(odd).queryItemValue("cust_id", QUrl::FullyDecoded), "12&x=1");
    EXPECT_FALSE(QUrlQuery(odd).hasQueryItem("x"));
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(driver().tap(driver().findByTag(ComplaintRepairsViewController::HotlineTag)));
    ASSERT_FALSE(devices->device.openedUrls().isEmpty());
    // The hotline dials through the device URL opener instead of pushing a page.
    EXPECT_EQ(devices->device.openedUrls().last().toString(), "tel:4008009600");
}

TEST_F(EntryScreensTest, RepairEntryOpensThePublicFormAndOnlyAWebAddressForPersonalRepairs)
{
    auto *entry = openByName<EShiFuViewController>("EShiFuViewController");
    ASSERT_NE(entry, nullptr);
    // The entry screen fetches its personal-repair address when it opens; strUrl stays empty until
    // that reply arrives.
    EXPECT_TRUE(testsupport::waitFor([&] { return !entry->strUrl.isEmpty(); }));
    EXPECT_TRUE(entry->strUrl.startsWith(server.baseUrl() + "/eweixiu/")) << entry->strUrl.toStdString();
    ASSERT_TRUE(driver().tap(driver().findByTag(EShiFuViewController::PersonalRepairTag)));
    settle();
    auto *page = dynamic_cast<StandInBrowser *>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mytitle, "E维修");
    // The personal-repair button opens exactly the fetched address, under the title E维修.
    EXPECT_EQ(page->myurl, entry->strUrl);
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(driver().tap(driver().findByTag(EShiFuViewController::PublicRepairTag)));
    settle();
    auto *form = dynamic_cast<ComplaintRepairDetailViewController *>(top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->iPageType, 2);
    EXPECT_TRUE(testsupport::waitFor([&] { return driver().visibleTexts().contains("公共报修详情"); }));
    navigation->popToRootViewController(false);
    settle();

    // The first open above has already asked once, so the count starts at 1 and each case expects
    // one more request.
    int asked = 1;
    // An empty string, two addresses that are not web addresses, a number and null are each
    // refused.
    for (const QJsonValue &url :
         {QJsonValue(""), QJsonValue("javascript:alert(1)"), QJsonValue("file:///etc/passwd"), QJsonValue(5),
          QJsonValue(QJsonValue::Null)}) {
        serveRepairPage(url);
        auto *again = openByName<EShiFuViewController>("EShiFuViewController");
        ASSERT_TRUE(waitForRequest("GET", "/1.0/eweixiu", ++asked));
        // The loading HUD stays until the reply is in.
        ASSERT_TRUE(testsupport::waitFor(
            [&] { return !hud() || hud()->state() != pf::ProgressHud::State::Spinning; }));
        settle();
        // Tapping by tag inside the new screen's own view keeps an earlier screen's button from
        // being hit.
        ASSERT_TRUE(driver().tap(again->view()->viewWithTag(EShiFuViewController::PersonalRepairTag)))
            << url.toVariant().toString().toStdString();
        // Each refused address shows kBadAddress in the HUD and leaves the entry screen on top,
        // opening nothing.
        EXPECT_EQ(hudText(), EShiFuViewController::kBadAddress) << url.toVariant().toString().toStdString();
        EXPECT_EQ(top(), again);
        navigation->popToRootViewController(false);
        settle();
    }
}
