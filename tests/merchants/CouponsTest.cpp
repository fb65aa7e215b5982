// Coupons: the claim of a scanned coupon, the resident's coupon list and a coupon's detail with its
// codes, the code popup and the merchant block, against the local server, whose code dates follow the
// virtual clock's today.
#include "app/common/NotificationNames.h"
#include "app/merchants/CouponCell.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/merchants/CouponHeaderView.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/CouponSnCell.h"
#include "app/merchants/GetCouponController.h"
#include "app/merchants/MerchantCall.h"
#include "app/merchants/PictureAddress.h"
#include "app/merchants/PopCouponSN.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/records/CouponInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownCode.h"

// The card screen of a later issue, keeping the values it is opened with.
class CardScreenStandIn : public StandInScreen {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<OnlineCardCardList> onlineCardCardList MEMBER onlineCardCardList)
    Q_PROPERTY(bool needCoupon MEMBER needCoupon)
public:
    // Filled through the MEMBER property when the screen is opened with values, so a test can read
    // what the opener passed.
    std::shared_ptr<OnlineCardCardList> onlineCardCardList;
    // Defaults to true, so reading false proves the opener set it.
    bool needCoupon = true;
};

namespace {

QJsonObject json(const char *text)
{
    // If the text is not a JSON object, QJsonDocument yields an empty object.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

class CouponsTest : public MerchantFixture {
protected:
    // Each poll advances the virtual clock by 0.1 s, so the coupon request and the header layout
    // can run. The shop id is always 30001.
    GetCouponController *openClaim(const QString &couponId)
    {
        auto *screen =
            open<GetCouponController>("GetCouponController", {{"bid", "30001"}, {"couponId", couponId}});
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return screen->couponInfo && shownTableHeader(screen);
        });
        return screen;
    }
    CouponListController *openList(const QVariantMap &values = {})
    {
        auto *list = open<CouponListController>("CouponListController", values);
        // Polls with the virtual clock until a load has ended with at least one entry.
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return !list->isReloading() && !list->dataArray().isEmpty();
        });
        return list;
    }
    // The detail of the list's entry whose coupon title is `title`.
    CouponForDetailsController *openDetail(const QString &title)
    {
        // A fresh list is opened on every call, so the list stays on the stack under the detail.
        // The result is nullptr when no entry has the title.
        CouponListController *list = openList();
        for (const QJsonValue &entry : list->dataArray()) {
            if (entry.toObject().value("title").toString() == title)
                return open<CouponForDetailsController>("CouponForDetailsController",
                                                        {{"infoDict", entry.toObject()}});
        }
        return nullptr;
    }
    CouponSnCell *codeRow(CouponForDetailsController *detail, int row)
    {
        pf::TableView *table = shownTable(detail);
        if (!table)
            return nullptr;
        // Scrolling without animation and then laying out makes the row's cell available before it
        // is fetched.
        table->scrollToRowAtIndexPath(pf::IndexPath{0, row}, pf::TableView::ScrollPosition::Middle, false);
        table->layoutIfNeeded();
        // Null when the cell at that row is not a code cell.
        return dynamic_cast<CouponSnCell *>(table->cellForRowAtIndexPath(pf::IndexPath{0, row}));
    }
    // The detail's header: the amount, the counts by state and the merchant's button.
    CouponHeaderView *couponHeader(CouponForDetailsController *detail) const
    {
        return showntext::onlyShownIn<CouponHeaderView>(driver(), detail->view());
    }
};

} // namespace

TEST(CouponInfo, TheLastFourFieldsAreTakenFromTextsOnly)
{
    // Only the last four fields are checked for being dropped when they are numbers, while nums,
    // which comes earlier, keeps its number 0.
    const CouponInfo numeric = CouponInfo::initWithDic(
        json(R"({"title": "券", "nums": 0, "amount": 12, "cstatus": 1, "expire": 30, "isalliance": 2})"));
    EXPECT_EQ(numeric.nums, QJsonValue(0)) << "the first thirteen keep numbers";
    for (const QJsonValue &field : {numeric.amount, numeric.cstatus, numeric.expire, numeric.isalliance})
        EXPECT_TRUE(field.isUndefined());
    const CouponInfo texts = CouponInfo::initWithDic(
        json(R"({"amount": "12", "expire": "30", "isalliance": "", "cstatus": null})"));
    EXPECT_EQ(texts.amount, QJsonValue("12"));
    EXPECT_EQ(texts.expire, QJsonValue("30"));
    EXPECT_TRUE(texts.isalliance.isUndefined());
    EXPECT_TRUE(texts.cstatus.isUndefined());
}

TEST(CouponClaim, ThePictureTestIsOnTheLowerCasedAddress)
{
    // The match ignores case, allows a query after the extension and, as ".png.gif" shows, is not
    // tied to the address's last extension.
    const std::pair<const char *, bool> cases[] = {
        {"http://a/b/COUPON.JPG", true},
        {"http://a/b.jpeg?x=1", true},
        {"http://a/x.png.gif", true},
        {"http://a/b.gif", false},
        {"", false},
    };
    for (const auto &[url, picture] : cases)
        EXPECT_EQ(pictureaddress::looksLikePicture(url), picture) << url;
}

TEST_F(CouponsTest, TheClaimShowsQuotaAndValidityAndLaysTheHeaderOutForItsPicture)
{
    // A 600 × 300 picture in 320 points: 160 high, the header 10 points taller than laid out (150 + 60).
    auto *withPicture = openClaim("9");
    ASSERT_TRUE(withPicture->hasImg);
    ASSERT_TRUE(shownTableHeader(withPicture));
    // The header holds the picture and, over its foot, the name band.
    const auto picture = shownTableHeader(withPicture)->subviewsOfType<NetImageView>(false);
    const auto band = shownTableHeader(withPicture)->subviewsOfType<pf::Label>(false);
    ASSERT_EQ(picture.size(), 1u);
    ASSERT_EQ(band.size(), 1u);
    // With the picture 160 high, the content view begins right at its foot, at 160.
    EXPECT_EQ(picture.front()->frame().height(), 160);
    EXPECT_EQ(shownTableHeader(withPicture)->frame().height(), 220);
    EXPECT_EQ(band.front()->frame().bottom(), 160) << "the name band over the picture's foot";
    EXPECT_EQ(withPicture->contentView()->frame().top(), 160);
    EXPECT_TRUE(driver().visibleTexts().contains("名额 50"));
    EXPECT_TRUE(driver().visibleTexts().contains("已有12人领取"));
    EXPECT_TRUE(driver().findByText("立即领取"));
    EXPECT_TRUE(driver().visibleTexts().contains("30天"));

    // No picture: the 44-point name bar at once; unlimited quota; "expire" "0" shows the last day.
    auto *plain = openClaim("10");
    EXPECT_FALSE(plain->hasImg);
    ASSERT_TRUE(shownTableHeader(plain));
    pf::View *name = driver().findByText(" 小馆九折券");
    ASSERT_TRUE(name && name->isDescendantOf(shownTableHeader(plain)));
    EXPECT_EQ(name->frame(), QRectF(0, 0, 320, 44)) << "the name line follows the header's two blanks";
    EXPECT_EQ(shownTableHeader(plain)->frame().height(), 104);
    EXPECT_TRUE(driver().visibleTexts().contains("名额 无限制"));
    EXPECT_TRUE(driver().visibleTexts().contains("2030-06-30"));
    // Every row except row 3 is 44 points high.
    for (int row = 0; row < GetCouponController::kRows; ++row) {
        if (row != 3) {
            EXPECT_EQ(plain->heightForRowAtIndexPath(shownTable(plain), {0, row}), 44) << row;
        }
    }
    // Row 3 grows with its text and is at least 43 + 21 + 12 = 76 points high.
    EXPECT_GE(plain->heightForRowAtIndexPath(shownTable(plain), {0, 3}), 43 + 21 + 12);
}

TEST_F(CouponsTest, AFailedPictureStillOffersTheClaimAndAMissingMerchantLeavesTheScreenBlank)
{
    // The server answers with a picture address that does not load, so the claim must fall back to
    // having no picture.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "coupon"}, {"func", "getinfo4scan"}},
              [](const server::RecordedRequest &) {
                  return server::ApiReply::json(json(R"({"result": 0, "BizInfo": {"bid": "1", "name": "店"},
                      "CouponInfo": {"title": "坏图", "imageurl": "{{origin}}/files/none.jpg", "nums": "0"}})"));
              });
    auto *screen = openClaim("9");
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return shownTableHeader(screen);
    }));
    EXPECT_FALSE(screen->hasImg);
    EXPECT_TRUE(driver().findByText("立即领取"));

    // This reply has no BizInfo, and without a merchant the screen shows neither a table nor a
    // header.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "coupon"}, {"func", "getinfo4scan"}},
              [](const server::RecordedRequest &) {
                  return server::ApiReply::json(json(R"({"result": 0, "CouponInfo": {"title": "券"}})"));
              });
    // Opened without a shop id and without waiting for a header, since none is expected to appear.
    auto *blank = open<GetCouponController>("GetCouponController", {{"couponId", "9"}});
    settle();
    EXPECT_FALSE(shownTable(blank));
    EXPECT_FALSE(shownTableHeader(blank));
}

TEST_F(CouponsTest, AClaimOpensTheListWhoseBackReachesTheRoot)
{
    ASSERT_TRUE(openClaim("10"));
    ASSERT_TRUE(driver().tapText("立即领取"));
    // After a claim, a success mark is shown and then the coupon list is pushed, flagged as a
    // coupon ticket.
    EXPECT_EQ(waitForMark(), "领取成功");
    settle();
    auto *list = dynamic_cast<CouponListController *>(topScreen());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isCouponTicket);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return !list->dataArray().isEmpty();
    }));
    EXPECT_EQ(list->dataArray().first().toObject().value("title").toString(), "小馆九折券");
    list->backPressed(nullptr);
    settle();
    // Going back from that list skips the claim screen and lands on the root, at depth 1.
    EXPECT_EQ(depth(), 1);
}

TEST_F(CouponsTest, TwoQuickTapsClaimOnceAndOpenOneList)
{
    ASSERT_TRUE(openClaim("10"));
    // The claim reply is delayed by 200 ms, so the second tap at 0.05 s arrives while the first
    // claim is still in flight.
    server.on(
        "POST", "/1.0/parvel/businessagentRequest", {{"module", "coupon"}, {"func", "push4scan"}},
        [](const server::RecordedRequest &) {
            return server::ApiReply::json(json(R"({"result": 0, "info": {"sn": "50001"}})")).delayed(200);
        });
    // Earlier requests from opening the screen are cleared, so only the taps' claims are counted
    // below.
    server.clearRequests();
    const int before = depth();
    ASSERT_TRUE(driver().tapText("立即领取"));
    clock->advance(0.05);
    driver().tapText("立即领取");
    EXPECT_EQ(waitForMark(), "领取成功");
    settle();
    int claims = 0;
    for (const server::RecordedRequest &r : server.requests())
        claims += r.formValue("func") == QStringLiteral("push4scan") ? 1 : 0;
    EXPECT_EQ(claims, 1);
    // Exactly one list is pushed on top of the claim screen.
    EXPECT_EQ(depth(), before + 1);
}

TEST_F(CouponsTest, TheListPagesByCountAndShowsValuesAndKinds)
{
    auto *list = openList();
    // The first page holds 10 entries, and loading more adds 4, for 14.
    ASSERT_EQ(list->dataArray().size(), 10);
    list->loadMoreTableViewDataSource();
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return list->dataArray().size() == 14;
    }));
    // Each list request's count and bid are gathered in order. A missing bid reads as "?", so it
    // differs from an empty one.
    const QList<QJsonObject> pages = [&] {
        QList<QJsonObject> forms;
        for (const server::RecordedRequest &r : server.requests()) {
            if (r.path == u"/1.0/parvel/couponGetmylist")
                forms.append({{"count", r.formValue("count").value_or("")},
                              {"bid", r.formValue("bid").value_or("?")}});
        }
        return forms;
    }();
    ASSERT_EQ(pages.size(), 2);
    // Count is the offset already loaded: 0 for the first page, then 10 for the second.
    EXPECT_EQ(pages.at(0).value("count").toString(), "0");
    EXPECT_EQ(pages.at(1).value("count").toString(), "10");
    EXPECT_EQ(pages.at(1).value("bid").toString(), "");

    // 12.35 in single precision is 12.3500004: "￥12.4".
    auto *gym = dynamic_cast<CouponCell *>(list->tv()->cellForRowAtIndexPath(pf::IndexPath{0, 1}));
    ASSERT_TRUE(gym);
    EXPECT_EQ(gym->amountLbl()->text(), "￥12.4");
    pf::View *available = driver().findByText("可用(3)");
    EXPECT_TRUE(available && available->isDescendantOf(gym));
    const auto pictures = driver().findAll<pf::ImageView>();
    EXPECT_TRUE(std::ranges::any_of(pictures, [&](pf::ImageView *v) {
        return v->isDescendantOf(gym) && v->image() == pf::Image::named("coupons_alliance.png");
    })) << "an alliance coupon";
    // Kind "2" is a ticket and "1" an alliance coupon, while every other value, missing included,
    // shows no kind picture.
    const std::pair<QJsonValue, QString> kinds[] = {
        {"2", "coupons_ticket.png"}, {"1", "coupons_alliance.png"}, {"0", ""}, {"3", ""}, {QJsonValue(), ""}};
    for (const auto &[kind, image] : kinds)
        EXPECT_EQ(CouponCell::kindImageName(kind), image);

    // A given-codes notice reloads from the first page.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kGivenCouponSnSuccess);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return !list->isReloading() && list->dataArray().size() == 10;
    }));
}

// A code with a non-zero status, as number or text, is Used whatever its dates. A code with status
// 0 is NotYetValid before its start, Expired after its end and Usable on both end days. Dates
// compare as yyyy-MM-dd text.
TEST(CouponCodes, StatesComeFromTodayAsText)
{
    const QString today = "2014-05-13";
    struct Case {
        const char *code;
        CouponSnCell::State state;
    };
    const Case cases[] = {
        {R"({"status": "1", "start_date": "2014-05-01", "end_date": "2014-05-30"})",
         CouponSnCell::State::Used},
        {R"({"status": 2, "start_date": "2014-06-01", "end_date": "2014-05-01"})", CouponSnCell::State::Used},
        {R"({"status": "0", "start_date": "2014-05-14", "end_date": "2014-05-30"})",
         CouponSnCell::State::NotYetValid},
        {R"({"status": "0", "start_date": "2014-05-13", "end_date": "2014-05-13"})",
         CouponSnCell::State::Usable},
        {R"({"status": "0", "start_date": "2014-05-01", "end_date": "2014-05-12"})",
         CouponSnCell::State::Expired},
        {R"({"status": 0, "start_date": "2014-05-01", "end_date": "2014-05-30"})",
         CouponSnCell::State::Usable},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CouponSnCell::stateOn(json(c.code), today), c.state) << c.code;
}

TEST_F(CouponsTest, TheDetailShowsEachCodesStateAndItsQrCode)
{
    auto *detail = openDetail("拿铁买一送一");
    ASSERT_TRUE(detail);
    // This coupon has five codes, three of them usable, so the header reads "可用(3)".
    ASSERT_EQ(detail->snArray().size(), 5);
    ASSERT_TRUE(couponHeader(detail));
    EXPECT_EQ(couponHeader(detail)->amountLbl()->text(), "28.0");
    EXPECT_EQ(couponHeader(detail)->unuseBtn()->titleForState(pf::Control::Normal), "可用(3)");
    // Used, not yet valid, usable, ending today, expired.
    CouponSnCell *used = codeRow(detail, 0);
    EXPECT_TRUE(used->useBtn()->isHidden());
    EXPECT_EQ(used->snStateImg()->image(), pf::Image::named("coupons_used.png"));
    EXPECT_EQ(used->snLbl()->text(), "电子优惠码 CF20010001");
    EXPECT_EQ(used->dateLbl()->text(), "有效期:2014-04-24至2014-05-24");
    CouponSnCell *later = codeRow(detail, 1);
    // A code that is not yet valid keeps its use button on screen, but the button is disabled.
    EXPECT_FALSE(later->useBtn()->isHidden());
    EXPECT_FALSE(later->useBtn()->isEnabled());
    EXPECT_TRUE(codeRow(detail, 3)->useBtn()->isEnabled()) << "the last day is still usable";
    CouponSnCell *expired = codeRow(detail, 4);
    EXPECT_TRUE(expired->useBtn()->isHidden());
    EXPECT_EQ(expired->snStateImg()->image(), pf::Image::named("coupons_overdue.png"));
    // The last row gets the edge line image instead of the regular separator.
    EXPECT_EQ(expired->lineImg()->image(), pf::Image::named("coupons_line_edge_last.png"));

    // "使用" shows the link as a 160-point QR code, popping in over 0.45 s; a tap anywhere closes it.
    ASSERT_TRUE(driver().tap(codeRow(detail, 2)->useBtn()));
    auto *popup = driver().find<PopCouponSN>();
    ASSERT_TRUE(popup && popup->isShown());
    EXPECT_TRUE(driver().findByText("电子优惠码  CF20010003"));
    pf::ImageView *code = showntext::codePicture(driver(), popup);
    ASSERT_TRUE(code);
    pf::View *box = code->superview();
    // The box's scale starts at 0.001, overshoots to 1.1 at 0.15 s and settles at 1.0 by 0.45 s.
    EXPECT_NEAR(box->transform().m11(), 0.001, 1e-6);
    clock->advance(0.15);
    EXPECT_NEAR(box->transform().m11(), 1.1, 1e-6);
    clock->advance(0.3);
    EXPECT_NEAR(box->transform().m11(), 1.0, 1e-6);
    // The QR text carries the shop id as B, the coupon id as C and the code as SN.
    EXPECT_EQ(showntext::codeText(driver(), popup), "http://card.halvio.test/?B=30001&C=10001&SN=CF20010003");
    EXPECT_EQ(code->image().size(), QSizeF(160, 160));
    ASSERT_TRUE(driver().tap(box));
    EXPECT_FALSE(popup->isShown());
    ASSERT_TRUE(driver().tap(codeRow(detail, 3)->useBtn()));
    // The second use reuses the same popup object instead of making another.
    EXPECT_EQ(driver().find<PopCouponSN>(), popup) << "made once";
}

TEST_F(CouponsTest, GivenCodesLeaveTheListAndTheLastOneTakesTheDetailBack)
{
    auto *detail = openDetail("健身体验券");
    ASSERT_TRUE(detail);
    const int below = depth() - 1;
    // Giving two of the three codes leaves one row, the remaining code, and the header count drops
    // to 1.
    detail->givenSnSuccess({"GY31020001", "GY31020003"});
    ASSERT_EQ(detail->snArray().size(), 1);
    ASSERT_TRUE(couponHeader(detail));
    EXPECT_EQ(couponHeader(detail)->unuseBtn()->titleForState(pf::Control::Normal), "可用(1)");
    EXPECT_EQ(codeRow(detail, 0)->snLbl()->text(), "电子优惠码 GY31020002");
    // Giving the last code pops the detail after a delay. At 0.9 s it is still on top, and
    // settle() finishes the pop down to the list.
    detail->givenSnSuccess({"GY31020002"});
    clock->advance(0.9);
    EXPECT_EQ(topScreen(), detail);
    settle();
    EXPECT_EQ(depth(), below);
}

TEST_F(CouponsTest, TheMerchantBlockOpensTheHeldCardOrTheRecommendedCard)
{
    pf::ScreenRegistry::shared().add(
        "NetCardController", [] { return std::make_unique<CardScreenStandIn>(); }, true);
    auto *held = openDetail("拿铁买一送一");
    ASSERT_TRUE(couponHeader(held));
    ASSERT_TRUE(driver().tap(couponHeader(held)->shopDetailsBtn()));
    settle();
    auto *card = dynamic_cast<CardScreenStandIn *>(topScreen());
    ASSERT_TRUE(card);
    // A held card opens the card screen directly, with the coupon flag cleared and the held card's
    // ids.
    EXPECT_FALSE(card->needCoupon);
    ASSERT_TRUE(card->onlineCardCardList);
    EXPECT_EQ(card->onlineCardCardList->cardId, QJsonValue("530001"));
    EXPECT_EQ(card->onlineCardCardList->bid, QJsonValue("30001"));

    auto *notHeld = openDetail("健身体验券");
    ASSERT_TRUE(couponHeader(notHeld));
    ASSERT_TRUE(driver().tap(couponHeader(notHeld)->shopDetailsBtn()));
    // Without a held card, a request runs first, and then the recommended-card screen opens for
    // shop 31002.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return dynamic_cast<RecomandCardController *>(topScreen()) != nullptr;
    }));
    auto *recommended = dynamic_cast<RecomandCardController *>(topScreen());
    EXPECT_TRUE(recommended->fromCoupom);
    EXPECT_EQ(replyrecord::text(recommended->shop->bid), "31002");
}

TEST_F(CouponsTest, CallingAMerchant)
{
    struct Case {
        const char *tel;
        bool canCall;
        const char *alert;  // the alert's number, or "" for none
        const char *mark;   // the HUD's text after "拨打", or ""
        const char *opened; // the address opened, or ""
    };
    // Spaces and dashes are stripped from the number shown and dialled. An empty number gives a
    // "not supported" mark and no alert. "020 8888" gives nothing at all. A device without
    // telephony still asks first, then shows a mark and opens nothing.
    const Case cases[] = {
        {" 020-8888-6666 ", true, "02088886666", "", "tel:02088886666"},
        {"", true, "", "该商户暂时不支持客服电话", ""},
        {"020 8888", true, "", "", ""},
        {"4008009600", false, "4008009600", "该设备不支持此功能哦", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tel);
        devices->device.setCapability(pf::Capability::Telephone, c.canCall);
        // URLs opened before this case are counted, so only this case's openings are compared.
        const qsizetype before = devices->device.openedUrls().size();
        pf::AlertView *alert = merchantcall::call(c.tel, root);
        if (QString(c.alert).isEmpty()) {
            EXPECT_FALSE(alert);
        } else {
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), "拨打电话");
            EXPECT_EQ(alert->message(), c.alert);
            ASSERT_TRUE(driver().tapText("拨打"));
        }
        if (QString(c.mark).isEmpty())
            EXPECT_FALSE(hud() && hud()->isVisibleOnScreen() &&
                         hud()->state() == pf::ProgressHud::State::Error);
        else
            EXPECT_EQ(waitForMark(), c.mark);
        const QList<QUrl> opened = devices->device.openedUrls();
        if (QString(c.opened).isEmpty())
            EXPECT_EQ(opened.size(), before);
        else
            EXPECT_EQ(opened.last().toString(), c.opened);
        // Three seconds let this case's mark go away before the next case checks the HUD.
        clock->advance(3);
    }
}

#include "CouponsTest.moc"
