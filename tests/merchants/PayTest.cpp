// Paying a merchant with the card: what the screen shows of a pending money or points transaction, and
// the one confirmation it sends.
#include "app/merchants/PayViewController.h"
#include "app/net/LMMemberCardAPI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/merchants/MerchantFixture.h"

namespace {

// Helpers that build the pay screen from transaction and card data, drive its confirm-and-alert
// step, and ask the server for a transaction's state afterwards.
class PayTest : public MerchantFixture {
protected:
    PayViewController *openPay(const QJsonObject &data, const QJsonObject &card, bool points,
                               const QString &scanned = QString())
    {
        // Pairs a fixed merchant with the given transaction data, then adds a CardInfo built from
        // card.
        auto trans = std::make_shared<TransInfo>(TransInfo::initWithBusInfo(
            BusInfo::initWithDic(QJsonObject{{"bid", "30001"}, {"name", "金桂咖啡"}}),
            TransInfoData::initWithDic(data)));
        QVariantMap values{
            {"transInfo", QVariant::fromValue(trans)},
            {"cardInfo", QVariant::fromValue(std::make_shared<CardInfo>(CardInfo::initWithDic(card)))},
            {"kind", replyrecord::text(points ? data.value("points") : data.value("amount"))},
            {"transType", points ? "P" : "T"}};
        // Only a points payment passes the scanned code as transno; a money confirmation sends the
        // transaction's own tnum instead.
        if (points)
            values["transno"] = scanned;
        return open<PayViewController>("PayViewController", values);
    }
    PayViewController *openMoney(const QString &tnum, const QString &amount = "36.00")
    {
        // A pending money transaction, subtype 2 with tstatus 0, paid with a card whose discount
        // is 85.
        return openPay(
            {{"tnum", tnum}, {"subtype", "2"}, {"amount", amount}, {"tstatus", "0"}, {"tmemo", "拿铁两杯"}},
            {{"discounts", "85"}, {"points", "120"}, {"amounts", "268.50"}}, false);
    }
    // The text of the shown label right under the shown label `above`, at its left edge in the same view
    // (the spend kind under the merchant's name); a null string when there is none.
    QString textUnder(const QString &above) const
    {
        const pf::View *shown = driver().findByText(above);
        const pf::Label *nearest = nullptr;
        // Only labels with exactly the same x in the same parent count; of those below `above`,
        // the one with the smallest y wins, and if `above` is not shown, shown stays null and
        // nothing matches.
        for (const pf::Label *label : driver().findAll<pf::Label>()) {
            if (shown && label->superview() == shown->superview() &&
                label->frame().x() == shown->frame().x() && label->frame().y() > shown->frame().y() &&
                (!nearest || label->frame().y() < nearest->frame().y()))
                nearest = label;
        }
        return nearest ? nearest->text() : QString();
    }
    void confirm()
    {
        // The pay button only opens a confirmation alert, and only its confirm answer sends the
        // request.
        ASSERT_TRUE(driver().tapText("确认支付"));
        ASSERT_TRUE(answerAlert("确定完成这次交易？", "确定"));
    }
    // The "tstatus" the server now answers for a money code.
    QString serverState(const QString &tnum)
    {
        QString state;
        bool done = false;
        // Queries a money ("T") transaction and blocks until either callback sets done; on an HTTP
        // error, state stays an empty string.
        LMMemberCardAPI::requestTrsDetailTransactionNo(
            {"T", tnum}, root,
            [&](const QString &, const QJsonObject &reply) {
                state = reply.value("data").toObject().value("tstatus").toString();
                done = true;
            },
            [&](const QString &, const pf::HttpError &) { done = true; });
        testsupport::waitFor([&] { return done; });
        return state;
    }
};

} // namespace

TEST_F(PayTest, SpendKindValueAndDiscountAsTheScreenShowsThem)
{
    // subtype and points are given as numbers here, and the screen shows them as it would the same
    // strings.
    ASSERT_TRUE(openPay({{"subtype", 2}, {"amount", "58.5"}, {"tmemo", "早餐"}},
                        {{"discounts", "88"}, {"points", 120}, {"amounts", "268.50"}}, false));
    EXPECT_EQ(textUnder("金桂咖啡"), "会员余额消费");
    EXPECT_TRUE(driver().findByText("58.50元"));
    // The discount is divided by ten and shown with two decimals: 88 gives 8.80.
    EXPECT_TRUE(driver().findByText("8.80折"));
    EXPECT_TRUE(driver().visibleTexts().contains("120"));
    EXPECT_TRUE(driver().visibleTexts().contains("268.50"));
    EXPECT_TRUE(driver().visibleTexts().contains("早餐"));

    // Subtypes 1 and 2, as string or number, map to the two known kinds; anything else, null
    // included, gives empty text.
    const std::pair<QJsonValue, QString> kinds[] = {
        {"1", "会员现金消费"}, {2, "会员余额消费"}, {"3", ""}, {QJsonValue(), ""}, {"x", ""}};
    for (const auto &[subtype, shown] : kinds)
        EXPECT_EQ(PayViewController::spendKind(subtype), shown);
    // "85.5" gives 8.55 and 100 gives 10.00; an empty or undefined discount counts as 0 and gives
    // 0.00.
    const std::pair<QJsonValue, QString> discounts[] = {{"95", "9.50折"},
                                                        {100, "10.00折"},
                                                        {"", "0.00折"},
                                                        {QJsonValue(QJsonValue::Undefined), "0.00折"},
                                                        {"85.5", "8.55折"}};
    for (const auto &[discount, shown] : discounts)
        EXPECT_EQ(PayViewController::discountText(discount), shown);
    // Shown amounts come from their exact text.
    EXPECT_EQ(PayViewController::valueText("1234567.89", false), "1234567.89元");
}

TEST_F(PayTest, AnUnknownSubtypeKeepsTheLayoutsTextAndPointsShowAsPoints)
{
    // Subtype 7 is unknown, so the label keeps its layout text; the points flag makes the value
    // show with the points unit.
    ASSERT_TRUE(
        openPay({{"subtype", "7"}, {"tnum", "P1"}, {"points", "120"}}, {{"discounts", ""}}, true, "77"));
    EXPECT_EQ(textUnder("金桂咖啡"), "会员消费");
    EXPECT_TRUE(driver().findByText("120积分"));
    EXPECT_TRUE(driver().findByText("0.00折"));
}

TEST_F(PayTest, CancelAndBackSendNothing)
{
    auto *screen = openMoney("88");
    ASSERT_TRUE(driver().tapText("确认支付"));
    // Cancelling the alert sends nothing; after backPressed, depth 1 means only the root screen is
    // left.
    ASSERT_TRUE(answerAlert("确定完成这次交易？", "取消"));
    settle();
    screen->backPressed(nullptr);
    settle();
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(envelopes("transaction", "confirmtrsrequest").isEmpty());
}

TEST_F(PayTest, AMoneyConfirmationSendsTheTransactionsNumberAndLeavesOnSuccess)
{
    auto *screen = openMoney("88");
    confirm();
    // Pressed again while the confirmation is out, the button opens nothing and sends nothing.
    EXPECT_TRUE(screen->isConfirming());
    screen->payViewPayClicked();
    EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
    EXPECT_EQ(waitForMark(), "交易成功");
    EXPECT_EQ(markState(), pf::ProgressHud::State::Success);
    const QList<QJsonObject> sent = envelopes("transaction", "confirmtrsrequest");
    ASSERT_EQ(sent.size(), 1);
    // A money confirmation sends the transaction's own tnum as TransactionNo.
    EXPECT_EQ(sent.first(), QJsonObject({{"TransactionNo", "88"}}));
    settle();
    // After success the pay screen leaves, and the server then reports tstatus 1 for code 88.
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(serverState("88"), "1");
}

TEST_F(PayTest, APointsConfirmationSendsTheScannedNumber)
{
    ASSERT_TRUE(openPay({{"subtype", "1"}, {"tnum", "P-own"}, {"points", "120"}, {"tstatus", "0"}},
                        {{"discounts", "85"}}, true, "77"));
    confirm();
    EXPECT_EQ(waitForMark(), "交易成功");
    const QList<QJsonObject> sent = envelopes("pointstransaction", "confirmtrsrequest");
    ASSERT_EQ(sent.size(), 1);
    // A points confirmation goes to a different service and sends the scanned code 77, not the
    // transaction's own "P-own".
    EXPECT_EQ(sent.first(), QJsonObject({{"tnum", "77"}}));
}

TEST_F(PayTest, ARefusedConfirmationKeepsTheScreenForAnotherTry)
{
    struct Case {
        const char *tnum;
        const char *reason;
    };
    // The fixture server refuses each of these codes with the paired reason.
    const Case cases[] = {
        {"90", "该交易不属于您的会员卡"}, {"89", "该交易已完成，无须重复交易"}, {"404", "交易不存在"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tnum);
        // Clears requests for each case, so the count of 2 below covers only this case's two
        // tries.
        server.clearRequests();
        auto *screen = openMoney(c.tnum);
        confirm();
        EXPECT_EQ(waitForMark(), c.reason);
        EXPECT_EQ(markState(), pf::ProgressHud::State::Error);
        settle();
        EXPECT_EQ(topScreen(), screen);
        // A refusal resets isConfirming, so the screen accepts another confirmation.
        EXPECT_FALSE(screen->isConfirming());
        // The button works again: a second confirmation goes out.
        confirm();
        EXPECT_EQ(waitForMark(), c.reason);
        EXPECT_EQ(envelopes("transaction", "confirmtrsrequest").size(), 2);
        settle();
        // Returns to the root so the next case opens a fresh pay screen.
        navigation->popToRootViewController(false);
        settle();
    }
    // After two refused tries, code 90 still reports status 0.
    EXPECT_EQ(serverState("90"), "0");
}
