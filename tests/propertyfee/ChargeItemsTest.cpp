/*
 * Checks the charge-item list that a room opens. The screen asks the balance endpoint with the
 * room id, fills a table with BalanceCell rows and sizes the table to those rows. One table of
 * cases varies the balance reply; each case opens over a fresh navigation and dismisses it
 * afterwards. A second test refills a single cell to show that no label keeps the previous item's
 * text.
 */
#include "app/propertyfee/BalanceCell.h"
#include "app/propertyfee/BalanceItemsViewController.h"
#include "tests/propertyfee/FeeFixture.h"

class ChargeItemsTest : public FeeFixture {
protected:
    BalanceItemsViewController *openItems(const QString &room)
    {
        auto *items = new BalanceItemsViewController;
        // The room is set before the push, so the first balance request already carries it.
        items->strRoom_id = room;
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(items, false);
        settle();
        return items;
    }
};

TEST_F(ChargeItemsTest, RowsShowOpeningAndKind)
{
    struct Case {
        const char *name;
        std::optional<QJsonArray> balance; // none: the sample room's three items
        int rows;
        qreal tableHeight;
        QStringList kinds;
    };
    // Heights go by 44 per row: three rows give 132 and one gives 44. With no rows the table keeps
    // the whole area under the 64-point bar, 568 − 64 = 504. TollType 7 has no kind, so its label
    // is empty.
    const QList<Case> cases{
        {"the sample room", std::nullopt, 3, 132, {"面积", "抄表", "动态"}},
        {"an unknown kind",
         QJsonArray{QJsonObject{{"Name", "停车费"}, {"checked", "1"}, {"TollType", "7"}}},
         1,
         44,
         {""}},
        {"no items", QJsonArray(), 0, 568 - 64, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing makes requestsTo and last() see only this case's requests.
        server.clearRequests();
        if (c.balance)
            server.on("GET", "/1.0/balance",
                      server::ApiReply::json(QJsonObject{{"result", 0}, {"balance", *c.balance}}));
        BalanceItemsViewController *items = openItems("4001");
        ASSERT_TRUE(waitForRequest("GET", "/1.0/balance"));
        EXPECT_EQ(requestsTo("GET", "/1.0/balance").last().queryValue("room_id"), QString("4001"));
        // Waits for the parsed reply, not just for the request, before the rows are checked.
        ASSERT_TRUE(testsupport::waitFor([&] { return items->arrBalanceItems().size() == c.rows; }));
        settle();
        EXPECT_EQ(items->myTableView()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(items->myTableView()->frame().height(), c.tableHeight);
        for (int row = 0; row < c.rows; ++row) {
            auto *cell = dynamic_cast<BalanceCell *>(
                items->myTableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0)));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->lblType()->text(), c.kinds.at(row));
        }
        // Only the sample room is expected to show both an opened and an unopened item.
        if (c.rows == 3) {
            EXPECT_TRUE(shows("已开通"));
            EXPECT_TRUE(shows("未开通"));
            screenshot("charge-items-568");
        }
        // Dismissing the navigation lets the next case open a fresh screen.
        home->dismissViewController(false);
        settle();
    }
}

TEST_F(ChargeItemsTest, AReusedCellShowsNoStaleKind)
{
    BalanceCell cell;
    cell.setBalanceItems(
        recordWithDataDict<BalanceItemsModel>({{"Name", "物业费"}, {"checked", "1"}, {"TollType", "2"}}));
    EXPECT_EQ(cell.lblType()->text(), "面积");
    EXPECT_EQ(cell.lblStatus()->text(), "已开通");
    cell.setBalanceItems(
        recordWithDataDict<BalanceItemsModel>({{"Name", "杂费"}, {"checked", "0"}, {"TollType", "7"}}));
    EXPECT_EQ(cell.lblType()->text(), "");
    EXPECT_EQ(cell.lblStatus()->text(), "未开通");
}
