// Pictures of the member-card screens on both window heights, for looking at.
#include "app/common/QrCode.h"
#include "app/merchants/BadgeLabel.h"
#include "app/merchants/CardFrontView.h"
#include "app/merchants/OrderListController.h"
#include "app/merchants/PayViewController.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/ShopViewController.h"
#include "app/merchants/TransactionDetailController.h"
#include "app/merchants/TranstionController.h"
#include "app/merchants/records/MerchantEntry.h"
#include "platform/ui/TableView.h"
#include "tests/merchants/MerchantFixture.h"

#include <QImage>
#include <QJsonArray>

namespace {

// Adds helpers for saving pictures and moving between the member-card screens.
class MerchantScreenshots : public MerchantFixture {
protected:
    // Settles the screen, saves it as "<name>-<height>" and checks that the saved picture is twice
    // the window height in pixels.
    void shoot(const QString &name, int height)
    {
        settle();
        const QString path = screenshotPath(QStringLiteral("%1-%2").arg(name).arg(height));
        ASSERT_TRUE(driver().saveScreenshot(path));
        EXPECT_EQ(QImage(path).height(), height * 2);
    }
    // Runs the pending clock work until the detail screen's dataDict is filled, that is until it
    // has taken its reply.
    void waitForDetail(TransactionDetailController *screen)
    {
        testsupport::waitFor([&] {
            clock->runPending();
            return !screen->dataDict().isEmpty();
        });
    }
    // Pops back to the root screen without animation and settles, so every screen opens from the
    // same starting point.
    void back()
    {
        navigation->popToRootViewController(false);
        settle();
    }
    // Each call builds a new shared shop record with bid 30001.
    std::shared_ptr<BusInfo> cafe() const
    {
        return std::make_shared<BusInfo>(
            BusInfo::initWithDic(QJsonObject{{"bid", "30001"}, {"name", "金桂咖啡"}}));
    }
};

} // namespace

TEST_F(MerchantScreenshots, EveryScreenOnBothHeights)
{
    // Every screen is shot once at the window height 480 and once at 568.
    for (const int height : {480, 568}) {
        restartAt(height);

        // The card face with a count badge over its corner.
        auto *face = new CardFrontView(QRectF(0, 74, 320, 396 + (height == 568 ? 88 : 0)));
        // The face's code picture is made from a card link at side 108.
        face->qrcode()->setImage(QrCode::image("http://card.halvio.test/?B=30001&C=10001", 108));
        root->view()->addSubview(face);
        auto *badge = new BadgeLabel(QRectF(280, 70, 20, 20));
        badge->setStyle(0);
        badge->setText("12");
        root->view()->addSubview(badge);
        shoot("card-front", height);
        delete face;
        delete badge;

        const QJsonObject entry{
            {"bid", "31002"},
            {"name", "力健健身"},
            {"cardnum", "0"},
            {"bizcard", QJsonObject{{"cardid", "531002"},
                                    {"bid", "31002"},
                                    {"frontimageurl", QString(server.baseUrl() + "/files/card_gym.jpg")}}}};
        // The open values come from a search-list entry, including its nested "bizcard" with a
        // front image on the test server.
        auto *card = open<RecomandCardController>(
            "RecomandCardController", MerchantEntry::fromListEntry(entry).recommendedCardValues());
        // Waits until the card front no longer shows its placeholder, i.e. the front image has
        // been fetched.
        testsupport::waitFor([&] {
            clock->runPending();
            return cardFace(card)->cardFront()->image() != cardFace(card)->cardFront()->placeholderImage();
        });
        shoot("recommended-card", height);
        back();

        auto shop = std::make_shared<BusInfo>(BusInfo::initWithDic(QJsonObject{{"bid", "31001"},
                                                                               {"name", "麦香面包坊"},
                                                                               {"tel", "020-88885678"},
                                                                               {"address", "天河路 101 号"},
                                                                               {"rankname", "银牌商户"}}));
        open("ShopViewController", {{"bizInfo", QVariant::fromValue(shop)}});
        shoot("join", height);
        back();

        // Two payment screens: money (subtype "2", amount "58.5", type "T") and points (subtype
        // "1", amount "120", type "P").
        for (const bool points : {false, true}) {
            auto trans = std::make_shared<TransInfo>(TransInfo::initWithBusInfo(
                *cafe(),
                TransInfoData::initWithDic(QJsonObject{{"subtype", points ? "1" : "2"},
                                                       {"tmemo", points ? "积分兑换蛋糕" : "拿铁两杯"}})));
            auto held = std::make_shared<CardInfo>(CardInfo::initWithDic(
                QJsonObject{{"discounts", "85"}, {"points", "120"}, {"amounts", "268.50"}}));
            open("PayViewController", {{"transInfo", QVariant::fromValue(trans)},
                                       {"cardInfo", QVariant::fromValue(held)},
                                       {"kind", points ? "120" : "58.5"},
                                       {"transType", points ? "P" : "T"},
                                       {"transno", "77"}});
            shoot(points ? "pay-points" : "pay-money", height);
            back();
        }

        auto *list = open<TranstionController>(
            "TranstionController",
            {{"shop", QVariant::fromValue(cafe())}, {"cid", "10001"}, {"isPoints", false}});
        // The first page of money records fills two months.
        testsupport::waitFor([&] {
            clock->runPending();
            return list->groups().count() == 2;
        });
        settle();
        // Selects the second month's header, as a tap on it would, before the shot.
        list->sectionViewDidSelect(1);
        shoot("transactions", height);
        // The next page adds a third month; the shot after it scrolls so the second month's header
        // is at the top.
        list->loadMoreTableViewDataSource();
        testsupport::waitFor([&] {
            clock->runPending();
            return list->groups().count() == 3;
        });
        list->sectionViewDidSelect(1);
        list->tv()->setContentOffset(QPointF(0, list->tv()->rectForSection(1).top()));
        shoot("transactions-more", height);

        // Three detail records: a spend with only tid, maintype and tstatus, a recharge with items
        // and a receipt, and a points record.
        const QJsonObject kinds[] = {QJsonObject{{"tid", "716"}, {"maintype", "2"}, {"tstatus", "1"}},
                                     QJsonObject{{"tid", "715"},
                                                 {"tnum", "T715"},
                                                 {"maintype", "1"},
                                                 {"amount", "100.00"},
                                                 {"tstatus", "1"},
                                                 {"creationtime", "1773284700"},
                                                 {"itemlist", "储值卡充值 100 元\n赠送咖啡券一张"},
                                                 {"receipt", "http://localhost/receipts/r715"}},
                                     QJsonObject{{"tid", "613"},
                                                 {"cptypes", "1"},
                                                 {"subtype", "4"},
                                                 {"clientpointsid", "CP613"},
                                                 {"points", "20"},
                                                 {"status", "0"},
                                                 {"creationtime", "1773108000"}}};
        const QString names[] = {"detail-spend", "detail-recharge", "detail-points"};
        for (int i = 0; i < 3; ++i) {
            // The navigation takes the released screen; the raw pointer is kept so its reply can
            // be waited for.
            auto detail = std::make_unique<TransactionDetailController>();
            // The second argument is true only for the third, points record; the third argument is
            // the record's tid.
            detail->initWithTransInfoData(
                std::make_shared<TransInfoData>(TransInfoData::initWithDic(kinds[i])), i == 2,
                kinds[i].value("tid").toString());
            detail->shopName = "金桂咖啡";
            auto *screen = detail.get();
            navigation->pushViewController(detail.release(), false);
            settle();
            // Only the spend detail, whose record holds just three keys, is waited on until its
            // dataDict fills.
            if (i == 0)
                waitForDetail(screen);
            shoot(names[i], height);
            // Pops only the detail, keeping the list for the next record; back() then returns to
            // the root.
            navigation->popViewController(false);
            settle();
        }
        back();

        auto *orders =
            open<OrderListController>("OrderListController", {{"shop", QVariant::fromValue(cafe())}});
        testsupport::waitFor([&] {
            clock->runPending();
            return !orders->orderMsgData().isEmpty();
        });
        shoot("orders", height);
        // Taps the first order and waits until the top screen is an order detail whose orderinfo
        // has been filled.
        ASSERT_TRUE(driver().tap(orders->tv()->cellForRowAtIndexPath({0, 0})));
        testsupport::waitFor([&] {
            clock->runPending();
            auto *detail = dynamic_cast<OrderDetailsController *>(topScreen());
            return detail && !detail->orderinfo.isEmpty();
        });
        shoot("order-detail", height);
        back();
    }
}
