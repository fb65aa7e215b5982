// The electricity home, the card management list, the two card forms with their help page, the purchase
// records with their details, and the two red-packet rule pages, against the local server.
#include "app/bills/AddBillViewController.h"
#include "app/bills/CheckBillNumViewController.h"
#include "app/bills/ElectricityMainViewController.h"
#include "app/bills/FirstAddBillViewController.h"
#include "app/bills/IElectricityManageViewController.h"
#include "app/bills/PayBillRecordViewController.h"
#include "app/bills/PayBilllRecordDetaiViewController.h"
#include "app/bills/PowerCardCell.h"
#include "app/bills/RedBagDetailInfoViewController.h"
#include "app/bills/RedBagExplainViewController.h"
#include "app/common/AppEnvironment.h"
#include "app/views/CustomCell.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/TableView.h"
#include "tests/bills/BillsFixture.h"
#include "tests/support/QuietTransport.h"

#include <QDateTime>

namespace {

class MeterCardsTest : public BillsFixture {
public:
    ElectricityMainViewController *openHomeByName()
    {
        auto *screen = presentScreen<ElectricityMainViewController>("ElectricityMainViewController");
        navigation = screen ? screen->navigationController() : nullptr;
        clock->advance(0.6);
        settle();
        return screen;
    }
    template <class T> T *top() { return dynamic_cast<T *>(navigation->topViewController()); }
    bool cardsShown(PowerCardListViewController *list, int count)
    {
        return testsupport::waitFor([&] { return list->dataArray.size() == count; });
    }
};

QJsonObject card(int i)
{
    return QJsonObject{{"id", QString::number(6100 + i)},
                       {"meter", QString("1000000000%1").arg(i)},
                       {"meter_address", QString("商铺%1").arg(i)},
                       {"customer_name", QString("户主%1").arg(i)},
                       {"community_id", "1001"}};
}

} // namespace

TEST_F(MeterCardsTest, HomeOpensByNameAndEachPanelActsOnItsOwnCard)
{
    EXPECT_TRUE(pf::ScreenRegistry::shared().serverMayOpen("ElectricityMainViewController"));
    EXPECT_TRUE(pf::ScreenRegistry::shared().contains("RedBagExplainViewController"));
    QJsonArray many;
    for (int i = 0; i < 8; ++i)
        many.append(card(i));
    server.on("GET", "/1.0/powerAddress",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"powerAddress", many}}));
    ElectricityMainViewController *screen = openHomeByName();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(cardsShown(screen, 8));
    screenshot("electricity-home");
    // Scrolled to the end, the cells on screen are reused ones; each action takes the card it shows.
    screen->tv()->setContentOffset(
        QPointF(0, screen->tv()->contentSize().height() - screen->tv()->frame().height()));
    settle();
    // A cell wholly on screen.
    const QRectF table = inWindow(screen->tv());
    const auto shownCell = [&] {
        for (PowerCardCell *cell : driver().findAll<PowerCardCell>()) {
            if (table.contains(inWindow(cell)))
                return cell;
        }
        return static_cast<PowerCardCell *>(nullptr);
    };
    PowerCardCell *last = shownCell();
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->card().value("meter").toString(), "10000000000");
    const QString meter = last->card().value("meter").toString();
    ASSERT_TRUE(driver().tap(last->actionButton(PowerCardCell::Action::Records)));
    settle();
    auto *records = top<PayBillRecordViewController>();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->recMeter, meter);
    navigation->popViewController(false);
    settle();
    // Back on the home the cards are asked again.
    EXPECT_TRUE(waitForRequest("GET", "/1.0/powerAddress", 2));
    ASSERT_TRUE(cardsShown(screen, 8));
    PowerCardCell *shown = shownCell();
    ASSERT_NE(shown, nullptr);
    const QString shownMeter = shown->card().value("meter").toString();
    ASSERT_TRUE(driver().tap(shown->actionButton(PowerCardCell::Action::Buy)));
    settle();
    auto *purchase = top<IBuyElecNowViewController>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->recMeter, shownMeter);
}

TEST_F(MeterCardsTest, AHomeWithoutCardsOpensTheFirstCardForm)
{
    logInAs("13900139000");
    ElectricityMainViewController *screen = openHomeByName();
    ASSERT_TRUE(testsupport::waitFor([&] { return top<FirstAddBillViewController>() != nullptr; }));
    // Its back button returns to the root, not to the empty home.
    top<FirstAddBillViewController>()->backPressed(nullptr);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    (void)screen;
}

TEST_F(MeterCardsTest, ManagementDeletesOnlyWhatTheServerDeleted)
{
    // The list holds a card of another resident (6009), which the server refuses to delete, and one of
    // the resident's own (6001).
    QJsonObject foreign = card(9);
    foreign.insert("id", "6009");
    QJsonObject own = card(1);
    own.insert("id", "6001");
    server.on("GET", "/1.0/powerAddress",
              server::ApiReply::json(
                  QJsonObject{{"result", 0}, {"powerAddress", QJsonArray{foreign, own, card(2)}}}));
    auto *screen = pushed(new IElectricityManageViewController);
    clock->advance(0.6);
    ASSERT_TRUE(cardsShown(screen, 3));
    ASSERT_TRUE(driver().tap(screen->editButton()));
    EXPECT_TRUE(screen->tv()->isEditing());
    EXPECT_TRUE(screen->editButton()->isSelected());
    screenshot("electricity-manage-editing");
    screen->commitEditingStyle(screen->tv(), pf::TableViewCell::EditingStyle::Delete,
                               pf::IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitForRequest("DELETE", "/1.0/powerAddress/6009"));
    EXPECT_TRUE(testsupport::waitFor([&] { return hudText() == "删除失败"; }));
    EXPECT_EQ(screen->dataArray.size(), 3);
    clock->advance(1.5);
    // The resident's own card is deleted.
    screen->commitEditingStyle(screen->tv(), pf::TableViewCell::EditingStyle::Delete,
                               pf::IndexPath::forRow(1, 0));
    EXPECT_TRUE(testsupport::waitFor([&] { return screen->dataArray.size() == 2; }));
    EXPECT_EQ(screen->dataArray.at(1).toObject().value("id").toString(), "6102");
    EXPECT_EQ(hudText(), "删除地址");
    // The load-more footer moves up under the rows left, leaving no band where the row was.
    EXPECT_EQ(screen->loadMoreFooterView()->frame().y(), screen->tv()->contentSize().height());
}

TEST_F(MeterCardsTest, FormsKeepElevenCharactersAndCloseOnlyOnceTheCardIsTaken)
{
    auto *form = pushed(new AddBillViewController);
    ASSERT_TRUE(testsupport::waitFor([&] { return form->community_id == "1001"; }));
    // Typed or pasted, a field keeps its first eleven characters.
    EXPECT_TRUE(driver().typeText(form->textnum(), "123456789012"));
    EXPECT_EQ(form->textnum()->text(), "12345678901");
    EXPECT_FALSE(form->textFieldShouldChangeCharacters(form->textname(), 0, 0, "王小明王小明王小明王小明"));
    EXPECT_EQ(form->textname()->text(), "王小明王小明王小明王小");
    screenshot("electricity-add-card");

    // A short number: the add form's alert says "警告", and nothing is sent.
    form->textnum()->setText("1234567890");
    ASSERT_TRUE(driver().tap(form->confirmButton()));
    EXPECT_TRUE(alertSays("输入有误"));
    EXPECT_EQ(driver().findAll<pf::AlertView>().back()->title(), "警告");
    EXPECT_TRUE(closeAlert());
    settle();
    // A card the server already has is refused: the form stays with what was typed.
    form->textnum()->setText("12345678901");
    ASSERT_TRUE(driver().tap(form->confirmButton()));
    ASSERT_TRUE(waitForRequest("POST", "/1.0/powerAddress"));
    // Its answer is in before the next tap: a tap while the card is on its way sends nothing.
    ASSERT_TRUE(testsupport::waitForQuietTransport());
    settle();
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(form->textnum()->text(), "12345678901");
    clock->advance(1.5);
    // A new one is taken, and only then the form closes; a double tap adds it once and closes only the form.
    form->textnum()->setText("32345678903");
    const std::size_t depth = navigation->viewControllers().size();
    ASSERT_TRUE(driver().tap(form->confirmButton()));
    clock->advance(0.05);
    driver().tap(form->confirmButton());
    ASSERT_TRUE(waitForRequest("POST", "/1.0/powerAddress", 2));
    EXPECT_EQ(fields(requestsTo("POST", "/1.0/powerAddress").last()).value("community_id"), "1001");
    // The closed form is deleted soon after, so what it took from the answer is read as it closes.
    QString meterAddress;
    EXPECT_TRUE(testsupport::waitFor([&] {
        if (navigation->topViewController() == form)
            return false;
        meterAddress = form->getMeterAddress;
        return true;
    }));
    settle();
    EXPECT_EQ(requestsTo("POST", "/1.0/powerAddress").size(), 2);
    EXPECT_EQ(navigation->viewControllers().size(), depth - 1);
    EXPECT_EQ(meterAddress, "翠湖花园商铺A102");
    home->dismissViewController(false);
    settle();

    // The first-card form says "温馨提示"; without the customer it stays and asks again.
    server.on("GET", "/1.0/customer", server::ApiReply::json(QJsonObject{{"result", 0}}));
    auto *first = pushed(new FirstAddBillViewController);
    screenshot("electricity-first-card");
    first->textnum()->setText("12345678905");
    first->textname()->setText("张三");
    const qsizetype asked = requestsTo("GET", "/1.0/customer").size();
    ASSERT_TRUE(driver().tap(first->confirmButton()));
    EXPECT_TRUE(alertSays("网络繁忙，请稍后重试"));
    EXPECT_EQ(navigation->topViewController(), first);
    EXPECT_TRUE(waitForRequest("GET", "/1.0/customer", int(asked) + 1));
    EXPECT_TRUE(requestsTo("POST", "/1.0/powerAddress").size() == 2);
    EXPECT_TRUE(closeAlert());
    settle();
    first->didPressedShowHow();
    settle();
    ASSERT_NE(top<CheckBillNumViewController>(), nullptr);
    EXPECT_TRUE(devices->analytics.events().contains("begin CheckBillNumView"));
    EXPECT_TRUE(shows(" 2、可以通过电表中的位置查看电表卡号。"));
    screenshot("electricity-card-help");
}

TEST_F(MeterCardsTest, RecordsByStatusWithASecondPageAndTheirDetails)
{
    const qint64 dec29 = QDateTime(QDate(2014, 12, 29), QTime(10, 0)).toSecsSinceEpoch();
    auto *list = new PayBillRecordViewController;
    list->recMeter = "12345678901";
    pushed(list);
    clock->advance(0.6);
    ASSERT_TRUE(testsupport::waitFor([&] { return list->dataArray.size() == 10; }));
    EXPECT_EQ(requestsTo("GET", "/1.0/powerFees").first().queryValue("meter"), "12345678901");
    screenshot("electricity-records");
    // Ten rows came: the next page is asked, and brings the last two.
    list->loadMoreDataToTable();
    ASSERT_TRUE(testsupport::waitFor([&] { return list->dataArray.size() == 12; }));
    EXPECT_EQ(requestsTo("GET", "/1.0/powerFees").last().queryValue("page"), "2");
    list->loadMoreDataToTable();
    settle();
    EXPECT_EQ(requestsTo("GET", "/1.0/powerFees").size(), 2);

    // The list's title and image of each status.
    struct Case {
        const char *status;
        QString title;
        const char *image;
        const char *icon;
        bool buy;
    };
    const Case cases[] = {{"0", " 待付款", "ico_pay_unpaid", "status13", true},
                          {"1", " 已付款", "ico_pay_paid", "status14", false},
                          {"99", "交易成功", "ico_pay_paid", "status15", false},
                          {"98", "订单已取消", "ico_pay_unpaid", "status13", true},
                          {"7", "", "ico_pay_unpaid", "status13", true}};
    QJsonArray rows;
    for (const Case &c : cases)
        rows.append(QJsonObject{{"sn", QString("SN%1").arg(c.status)},
                                {"status", c.status},
                                {"meter", "12345678901"},
                                {"amount", "50.00"},
                                {"bank_pay", "50.00"},
                                {"customer_name", "张三"},
                                {"meter_address", "翠湖花园商铺A101"},
                                {"create_time", QString::number(dec29)}});
    server.on("GET", "/1.0/powerFees",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"powerFees", rows}}));
    server.on("GET", "/1.0/powerRechargeCode",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"recharge_code", "55667788"}}));
    list->refreshTable();
    ASSERT_TRUE(testsupport::waitFor([&] { return list->dataArray.size() == 5; }));
    for (int i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.status);
        auto *cell =
            dynamic_cast<CustomCell *>(list->tv()->cellForRowAtIndexPath(pf::IndexPath::forRow(i, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->headTitle(), c.title);
        EXPECT_TRUE(cell->headImage() == pf::Image::named(c.image));
        // The time of an order not paid is when it was ordered.
        EXPECT_EQ(cell->content1(), c.buy ? "下单时间 : 2014-12-29" : "缴费时间 : 2014-12-29");
        list->didSelectRowAtIndexPath(list->tv(), pf::IndexPath::forRow(i, 0));
        settle();
        auto *detail = top<PayBilllRecordDetaiViewController>();
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(testsupport::waitFor([&] { return detail->viewheight > 0; }));
        EXPECT_EQ(detail->FRechargeCode, c.buy ? "" : "55667788");
        EXPECT_EQ(detail->buyButton() != nullptr, c.buy);
        EXPECT_TRUE(shows("2014-12-29 10:00:00"));
        if (i == 0)
            screenshot("electricity-record-unpaid");
        if (i == 1)
            screenshot("electricity-record-paid");
        if (c.buy && i == 0) {
            ASSERT_TRUE(driver().tap(detail->buyButton()));
            settle();
            auto *purchase = top<IBuyElecNowViewController>();
            ASSERT_NE(purchase, nullptr);
            EXPECT_EQ(purchase->recMeter, "12345678901");
            EXPECT_EQ(purchase->recMeter_address, "翠湖花园商铺A101");
            navigation->popViewController(false);
            settle();
        }
        navigation->popViewController(false);
        settle();
    }
    // Paid ones asked their code: "1" and "99" only.
    EXPECT_EQ(requestsTo("GET", "/1.0/powerRechargeCode").size(), 2);

    // A meter number is a value of the query, whatever its characters.
    list->recMeter = "1&page=9#x";
    list->refreshTable();
    ASSERT_TRUE(waitForRequest("GET", "/1.0/powerFees", 4));
    const server::RecordedRequest odd = requestsTo("GET", "/1.0/powerFees").last();
    EXPECT_EQ(odd.queryValue("meter"), "1&page=9#x");
    EXPECT_EQ(odd.queryValue("page"), "1");
}

TEST_F(MeterCardsTest, BothRulePagesShowTheSameRules)
{
    pushed(new RedBagExplainViewController);
    EXPECT_TRUE(shows("3、Lumora保留法律允许范围内对活动的解释权。"));
    EXPECT_TRUE(shows("红包说明"));
    screenshot("red-bag-explain");
    home->dismissViewController(false);
    settle();
    auto *detail = pushed(new RedBagDetailInfoViewController);
    EXPECT_TRUE(shows("3、Lumora保留法律允许范围内对活动的解释权。"));
    EXPECT_EQ(detail->titleLabel()->text(), "红包说明");
    EXPECT_TRUE(devices->analytics.events().contains("begin RedBagDetailInfoView"));
    screenshot("red-bag-detail");
    ASSERT_TRUE(driver().tap(detail->backButton()));
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(devices->analytics.events().contains("end RedBagDetailInfoView"));
}
