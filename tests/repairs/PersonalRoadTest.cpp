// The personal-repair road: categories of the resident's community, the shops of a category or the notice
// that there is none, the shop's page with its phone, and the personal form with its submission.
#include "app/repairs/IntroduceViewController.h"
#include "app/repairs/PersonDetailViewController.h"
#include "app/repairs/PersonRepairTypeViewController.h"
#include "app/repairs/RepairSureViewController.h"
#include "app/repairs/SelectStoreViewController.h"
#include "app/repairs/StoreCell.h"
#include "app/repairs/TypeCell.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/repairs/RepairFixture.h"

// Registered to run before the application object starts, since the web engine set-up has to come
// first.
static testsupport::BeforeApplication prepare([] { pf::prepareWebEngine(); });

namespace {

class PersonalRoadTest : public RepairFixture {
protected:
    // With an empty community id the screen asks for the resident's own community, which the first
    // test below reads back as 1001.
    PersonRepairTypeViewController *openCategories(const QString &communityId = QString())
    {
        auto screen = std::make_unique<PersonRepairTypeViewController>();
        screen->strCommunityID = communityId;
        PersonRepairTypeViewController *shown = push(std::move(screen));
        // The categories arrive in a reply; waiting for all three means the table is filled before
        // the test reads it.
        EXPECT_TRUE(testsupport::waitFor([&] { return shown->arrType().size() == 3; }));
        settle();
        return shown;
    }
    template <class T> T *waitForTop()
    {
        // Screens are pushed after their replies arrive, so this polls for the top controller's
        // type and returns null if it never appears.
        testsupport::waitFor([&] { return dynamic_cast<T *>(top()) != nullptr; });
        settle();
        return dynamic_cast<T *>(top());
    }
    IntroduceViewController *openShop(const QString &shopId)
    {
        auto intro = std::make_unique<IntroduceViewController>();
        // Type "1" and community 1001 are what the shop page passes on to the personal form.
        intro->strType = "1";
        intro->strStore = shopId;
        intro->strCommunityID = "1001";
        IntroduceViewController *shown = push(std::move(intro));
        EXPECT_TRUE(testsupport::waitFor([&] { return shown->webViewMain() != nullptr; }));
        // The spinner turns until the page has loaded.
        EXPECT_TRUE(testsupport::waitFor([&] { return !shown->activityIndicatorView()->isAnimating(); },
                                         testsupport::kEngineWaitMs));
        settle();
        return shown;
    }
};

} // namespace

TEST_F(PersonalRoadTest, CategoriesOfTheResidentsCommunityLeadToShopsOrTheNotice)
{
    PersonRepairTypeViewController *types = openCategories();
    const server::RecordedRequest asked = requestsTo("GET", "/1.0/personalRepairsInfo/getCategory").last();
    EXPECT_EQ(asked.queryValue("community_id"), "1001");
    EXPECT_TRUE(driver().visibleTexts().contains("请选择您要报修的类型 ："));
    // The table starts at 104, below the title bar and the prompt, and runs to the bottom at 568.
    EXPECT_EQ(types->myTableView()->frame(), QRectF(0, 104, 320, 464));
    // Row 2 is the third category, 开锁换锁, which the fixture serves with no shops.
    auto *cell = static_cast<TypeCell *>(types->myTableView()->cellForRowAtIndexPath(pf::IndexPath{0, 2}));
    EXPECT_EQ(cell->lblName()->text(), "开锁换锁");
    EXPECT_TRUE(devices->analytics.events().contains("begin PersonRepairTypeView"));

    // A category without shops shows the notice and no table.
    ASSERT_TRUE(driver().tap(cell));
    auto *none = waitForTop<SelectStoreViewController>();
    ASSERT_NE(none, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return none->notice() != nullptr; }));
    EXPECT_EQ(none->notice()->frame().topLeft(), QPointF(10, 220));
    EXPECT_EQ(none->tableType(), nullptr);
    // That row passes its category id, 3, to the shop list.
    EXPECT_EQ(none->strType, "3");
    EXPECT_EQ(requestsTo("GET", "/1.0/personalRepairsInfo/getShop").last().queryValue("community_id"),
              "1001");
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(driver().tap(types->myTableView()->cellForRowAtIndexPath(pf::IndexPath{0, 0})));
    auto *shops = waitForTop<SelectStoreViewController>();
    ASSERT_NE(shops, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return shops->tableType() != nullptr; }));
    EXPECT_EQ(shops->notice(), nullptr);
    EXPECT_EQ(shops->tableType()->borderWidth(), 1);
    const server::RecordedRequest shopRequest = requestsTo("GET", "/1.0/personalRepairsInfo/getShop").last();
    // Row 0 asks for the shops of category 1.
    EXPECT_EQ(shopRequest.queryValue("category_id"), "1");
    auto *store = static_cast<StoreCell *>(shops->tableType()->cellForRowAtIndexPath(pf::IndexPath{0, 0}));
    EXPECT_EQ(store->lblName()->text(), "安心家电维修");
    EXPECT_EQ(store->lblDesc()->text(), "空调、冰箱、洗衣机上门维修");
    ASSERT_TRUE(driver().tap(store));
    auto *intro = waitForTop<IntroduceViewController>();
    ASSERT_NE(intro, nullptr);
    // The shop page gets the shop's id, type "1" and the community the list came from.
    EXPECT_EQ(intro->strStore, "3001");
    EXPECT_EQ(intro->strType, "1");
    EXPECT_EQ(intro->strCommunityID, "1001");
}

TEST_F(PersonalRoadTest, AnOpenersCommunityIsKeptAndEveryIdIsEncodedInThePath)
{
    // A community id with a space and an ampersand stays one query value, and no stray x item
    // appears.
    openCategories("10 04&x");
    EXPECT_EQ(requestsTo("GET", "/1.0/personalRepairsInfo/getCategory").last().queryValue("community_id"),
              "10 04&x");
    EXPECT_FALSE(
        requestsTo("GET", "/1.0/personalRepairsInfo/getCategory").last().queryValue("x").has_value());
}

TEST_F(PersonalRoadTest, TheShopPageShowsItsChineseTextWithScriptsOffAndGoesNowhere)
{
    IntroduceViewController *intro = openShop("3001");
    const server::RecordedRequest asked = requestsTo("GET", "/1.0/shop/3001").last();
    EXPECT_EQ(asked.queryValue("community_id"), "1001");
    pf::WebView *web = intro->webViewMain();
    EXPECT_FALSE(web->isJavaScriptEnabled());
    EXPECT_EQ(web->title(), "安心家电维修");
    // With a phone the page is 424 high, ending at 488 to leave room for the call bar below it.
    EXPECT_EQ(web->frame(), QRectF(0, 64, 320, 424));
    EXPECT_TRUE(driver().visibleTexts().contains("商家电话：02088886666"));
    ASSERT_NE(intro->callButton(), nullptr);
    EXPECT_EQ(intro->callButton()->frame(), QRectF(255, 510, 35, 35));
    ASSERT_TRUE(driver().tap(intro->callButton()));
    // Tapping call opens a tel: address made from the shop's number.
    EXPECT_EQ(devices->device.openedUrls().last(), QUrl("tel:02088886666"));
    EXPECT_FALSE(intro->activityIndicatorView()->isAnimating());

    // Nothing takes the page elsewhere.
    const QUrl before = web->url();
    // Loading another address leaves the page's address and title as they were.
    web->loadUrl(QUrl(server.baseUrl() + "/xieyiApp"));
    settle();
    testsupport::waitFor([&] { return !web->isLoading(); }, 2000);
    EXPECT_EQ(web->url(), before);
    EXPECT_EQ(web->title(), "安心家电维修");

    // A shop's own script does not run.
    const QString scripted = "<title>店铺</title><p>欢迎光临</p><script>document.title = '被改了';</script>";
    // The description arrives base64-encoded in desc_html; the script would change the title, so
    // the title staying 店铺 shows it never ran.
    server.on("GET", "/1.0/shop/3003",
              server::ApiReply::json(QJsonObject{
                  {"desc_html", QString::fromLatin1(scripted.toUtf8().toBase64())}, {"mobile", "138 0013"}}));
    IntroduceViewController *other = openShop("3003");
    EXPECT_EQ(other->webViewMain()->title(), "店铺");
    // A number a URL cannot hold dials nothing.
    const qsizetype dialled = devices->device.openedUrls().size();
    other->didPressedPhone();
    // The number holds a space, and the count of opened URLs is the same as before pressing.
    EXPECT_EQ(devices->device.openedUrls().size(), dialled);
}

TEST_F(PersonalRoadTest, AShopWithoutPhoneGetsTheFullHeightPageAndBadTextDecodesToNothing)
{
    IntroduceViewController *intro = openShop("3002");
    EXPECT_EQ(intro->callButton(), nullptr);
    // Without a phone the page fills the screen from 64 down to 568.
    EXPECT_EQ(intro->webViewMain()->frame(), QRectF(0, 64, 320, 568 - 64));
    EXPECT_EQ(intro->webViewMain()->title(), "巧匠水电");

    EXPECT_EQ(IntroduceViewController::decodeBase64("5L2g5aW9"), "你好");
    // Text that is not valid base64 decodes to an empty string.
    EXPECT_TRUE(IntroduceViewController::decodeBase64("not base64!").isEmpty());
    // Two raw bytes, base64-encoded, decode to an empty string.
    EXPECT_TRUE(IntroduceViewController::decodeBase64(QString::fromLatin1(QByteArray("\xff\xfe").toBase64()))
                    .isEmpty());
}

TEST_F(PersonalRoadTest, ThePersonalFormSendsTheHandedOverShopCategoryAndCommunity)
{
    IntroduceViewController *intro = openShop("3001");
    // The community is changed after the shop page opened; the form then sends 1004, so it takes
    // the value the shop page holds at the tap.
    intro->strCommunityID = "1004";
    ASSERT_TRUE(driver().tap(intro->rightButton()));
    auto *form = waitForTop<PersonDetailViewController>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return form->textNotice() != nullptr; }));
    settle();
    EXPECT_TRUE(driver().visibleTexts().contains("个人报修详情"));
    EXPECT_EQ(form->viewCamera()->frame().top(), 10);
    // The form stays where it is while the description is edited.
    driver().tap(form->textNotice());
    settle();
    // The scroll view keeps its top at 64 while the description is being edited.
    EXPECT_EQ(form->scrollMain()->frame().top(), 64);
    delegate->window()->endEditing(true);
    settle();

    // Ten digits go first and are refused; only the real description then sends a request, so
    // exactly one create is recorded.
    for (const QString &text : {QStringLiteral("0123456789"), QStringLiteral("空调不制冷，需要上门检修")}) {
        form->textNotice()->setText(text);
        driver().tap(form->btnSubmit());
        settle();
    }
    ASSERT_TRUE(waitForRequest("POST", "/1.0/personalRepairsInfo/create"));
    const QList<server::RecordedRequest> created = requestsTo("POST", "/1.0/personalRepairsInfo/create");
    ASSERT_EQ(created.size(), 1) << "ten characters are refused";
    const QMap<QString, QString> sent = fields(created.last());
    EXPECT_EQ(sent.value("category_id"), "1");
    EXPECT_EQ(sent.value("shop_id"), "3001");
    EXPECT_EQ(sent.value("community_id"), "1004");
    EXPECT_EQ(sent.value("username"), "张三");
    EXPECT_EQ(sent.value("mobile"), "13800138000");
    EXPECT_EQ(sent.value("v"), "2");
    // The personal form sends neither a type nor a picture_id field.
    EXPECT_FALSE(sent.contains("type"));
    EXPECT_FALSE(sent.contains("picture_id"));
    auto *done = waitForTop<RepairSureViewController>();
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("订单编号 ：" + done->strOrderID));
}

TEST_F(PersonalRoadTest, AVisitTimeTagChoosesItsTimeAndStylesTheButtonsHandedIn)
{
    PersonDetailViewController form;
    // A new form starts on time slot 1.
    EXPECT_EQ(form.iSelectTime, 1);
    pf::Button nine, fourteen, seventeen;
    // The buttons are set as plain members, so their styling can be checked without building the
    // page.
    form.btnNine = &nine;
    form.btnFourteen = &fourteen;
    form.btnSeventeen = &seventeen;
    const pf::Image chosenLook = pf::Image::named("voucher_center_btn_act.png");
    const pf::Image otherLook = pf::Image::named("voucher_center_btn.png");
    ASSERT_FALSE(chosenLook.isNull() || otherLook.isNull());
    // Whether the button looks chosen (orange on the chosen picture) or not (grey on the other one); both
    // pictures stretched.
    const auto looksChosen = [&](const pf::Button &button) -> std::optional<bool> {
        const pf::Image background = button.backgroundImageForState(pf::Control::Normal);
        // A background without stretch caps counts as neither look.
        if (!background.hasCaps())
            return std::nullopt;
        // Pictures are compared by cache key, so a match means the named picture's own image data.
        const qint64 picture = background.qimage().cacheKey();
        const pf::Color title = button.titleColorForState(pf::Control::Normal);
        if (picture == chosenLook.qimage().cacheKey() && title == pf::Color::orangeColor())
            return true;
        if (picture == otherLook.qimage().cacheKey() && title == pf::Color::gray())
            return false;
        return std::nullopt;
    };
    const struct {
        int tag;
        int time; // after the tap: another tag changes nothing
    } taps[] = {{PersonDetailViewController::kFourteenTag, 2},
                {100, 2},
                {104, 2},
                {PersonDetailViewController::kSeventeenTag, 3},
                {PersonDetailViewController::kNineTag, 1}};
    for (const auto &tap : taps) {
        form.didPressedSelectTime(tap.tag);
        EXPECT_EQ(form.iSelectTime, tap.time) << tap.tag;
        EXPECT_EQ(looksChosen(nine), tap.time == 1) << tap.tag;
        EXPECT_EQ(looksChosen(fourteen), tap.time == 2) << tap.tag;
        EXPECT_EQ(looksChosen(seventeen), tap.time == 3) << tap.tag;
    }

    // Whichever buttons exist are styled.
    form.btnFourteen = nullptr;
    form.didPressedSelectTime(PersonDetailViewController::kFourteenTag);
    EXPECT_EQ(form.iSelectTime, 2);
    EXPECT_EQ(looksChosen(nine), false);
    EXPECT_EQ(looksChosen(seventeen), false);
}
