/*
 * Drives the bank list controller inside a host that embeds it the way a cashier does: a scroll
 * view below a 64-point top band holds the list. The host is the list's delegate, records every
 * height the list reports and resizes both the list frame and the scroll content to match. The
 * fixture presents the host, then taps rows either by calling the table's selection delegate
 * directly or, for the footer, through the UI driver. One test checks row counts, heights and
 * reported heights as the footer opens and closes the list; the other checks each bank's limit
 * labels and how one reused cell changes between two banks.
 */
#include "app/cashier/banks/BankCell.h"
#include "app/cashier/banks/BankListViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/cashier/CashierFixture.h"

namespace {

// A cashier's scroll view holding the list, as the cashiers embed it.
class ListHost : public pf::ViewController, public BankListViewControllerDelegat {
public:
    void viewDidLoad() override
    {
        scroll = new pf::ScrollView(QRectF(0, 64, 320, view()->frame().height() - 64));
        view()->addSubview(scroll);
        // The list starts at its collapsed height, and the scroll content matches it until the
        // list reports a new height.
        list = new BankListViewController(QRectF(0, 0, 320, BankListViewController::kCollapsedHeight));
        list->setDelegate(this);
        scroll->addSubview(list);
        scroll->setContentSize(QSizeF(320, list->frame().height()));
    }
    // Delegate callback from the list; the 40 points added leave room below the table, so a report
    // of 1323 gives a list frame and content height of 1363.
    void tableViewHeight(int height) override
    {
        heights << height;
        list->setFrame(QRectF(0, 0, 320, height + 40));
        scroll->setContentSize(QSizeF(320, height + 40));
    }

    pf::ScrollView *scroll = nullptr;
    BankListViewController *list = nullptr;
    QList<int> heights;
};

class BankListTest : public CashierFixture {
protected:
    void SetUp() override
    {
        CashierFixture::SetUp();
        host = new ListHost;
        // Presented without animation over the root controller the fixture installed.
        delegate->window()->rootViewController()->presentViewController(host, false);
    }

    pf::TableView *table() const { return host->list->myTableView(); }
    BankCell *bankRow(int row) const
    {
        // qobject_cast yields null when the cell at that row is not a BankCell.
        return qobject_cast<BankCell *>(table()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0)));
    }
    void tapRow(int row)
    {
        // Goes straight to the table's selection delegate, with no hit testing, so these taps need
        // no visible cell.
        table()->delegate()->didSelectRowAtIndexPath(table(), pf::IndexPath::forRow(row, 0));
    }

    ListHost *host = nullptr;
};

TEST_F(BankListTest, TheFooterOpensAndClosesTheListAndTellsTheHost)
{
    EXPECT_EQ(table()->numberOfRowsInSection(0), 5);
    EXPECT_EQ(table()->rectForSection(0).height(), 396);
    EXPECT_EQ(bankRow(1)->lblName()->text(), "中国银行");
    EXPECT_EQ(bankRow(2)->lblBankXing()->text(), "单笔5000");
    EXPECT_EQ(bankRow(2)->lblBankXingDan()->text(), "单日20000");
    EXPECT_EQ(bankRow(2)->lblBankXing()->frame(), QRectF(190, 15, 100, 16));
    EXPECT_EQ(bankRow(3)->lblName()->text(), "建设银行");
    screenshot("bank-list-collapsed");

    // The head and a bank change nothing.
    tapRow(0);
    tapRow(2);
    // Neither tap reported a height, so the host never resized anything.
    EXPECT_TRUE(host->heights.isEmpty());
    EXPECT_EQ(table()->numberOfRowsInSection(0), 5);

    // The footer, tapped as a person would.
    ASSERT_TRUE(driver().tap(table()->cellForRowAtIndexPath(pf::IndexPath::forRow(4, 0))));
    // One footer tap makes exactly one report, 1323, and the list grows from 5 rows to 19.
    EXPECT_EQ(host->heights, QList<int>{1323});
    EXPECT_EQ(table()->numberOfRowsInSection(0), 19);
    EXPECT_EQ(table()->frame(), QRectF(0, 0, 320, 1323));
    EXPECT_EQ(table()->rectForSection(0).height(), 1306);
    // Offset is the content height (1323 + 40) minus the visible scroll height, so the screenshot
    // shows the bottom of the expanded list.
    host->scroll->setContentOffset(QPointF(0, 1323 + 40 - host->scroll->frame().height()));
    clock->advance(1);
    screenshot("bank-list-expanded");

    // Row 18 is the last of the 19 rows; tapping it collapses the list to 5 rows and appends a
    // second report of 399.
    tapRow(18);
    EXPECT_EQ(host->heights, (QList<int>{1323, 399}));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 5);
    EXPECT_EQ(table()->frame(), QRectF(0, 0, 320, 399));
}

TEST_F(BankListTest, EveryBankShowsItsLimitsAndAReusedRowLosesItsSecondLine)
{
    // Expands the list first so the rows up to 17 exist.
    tapRow(4);
    struct Case {
        int row;
        const char *name, *debit, *debit2, *credit, *credit2;
    } cases[] = {
        {2, "工商银行", "单笔单日1000", "", "单笔5000", "单日20000"},
        {9, "民生银行", "单笔1000", "单日5000", "单笔单日20000", ""},
        {10, "华润银行", "单笔单日20000", "", "暂未开通", ""},
        {13, "重庆银行", "单笔1000", "单日20000", "暂未开通", ""},
        {15, "浦发银行", "单笔单日20000", "", "暂未开通", ""},
        {16, "宁波银行", "暂未开通", "", "单笔单日3000", ""},
        {17, "上海银行", "暂未开通", "", "单笔单日20000", ""},
    };
    for (const Case &c : cases) {
        // Each row is scrolled to the top before its cell is fetched, so the row is on screen when
        // bankRow reads it; a missing cell fails with the row number.
        table()->scrollToRowAtIndexPath(pf::IndexPath::forRow(c.row, 0), pf::TableView::ScrollPosition::Top,
                                        false);
        BankCell *cell = bankRow(c.row);
        ASSERT_NE(cell, nullptr) << c.row;
        EXPECT_EQ(cell->lblName()->text(), c.name);
        EXPECT_EQ(cell->lblBankChu()->text(), c.debit);
        EXPECT_EQ(cell->lblBankChuDan()->text(), c.debit2);
        EXPECT_EQ(cell->lblBankXing()->text(), c.credit);
        EXPECT_EQ(cell->lblBankXingDan()->text(), c.credit2);
        // A single debit line sits at y 25; when a second line exists, the first moves up to y 15.
        EXPECT_EQ(cell->lblBankChu()->frame().y(), QString(c.debit2).isEmpty() ? 25 : 15);
    }

    // A row that showed two lines, given a bank of one.
    BankCell cell;
    // The flag and strings are set before setStrBankName, which is the call that applies them to
    // the labels; the second bank must clear the first bank's second line and move its remaining
    // line back to y 25.
    cell.isHaveTwoChu = true;
    cell.strBankChuDan = "单日5000";
    cell.strBankChu = "单笔1000";
    cell.setStrBankName("民生银行");
    cell.isHaveTwoChu = false;
    cell.strBankChu = "单笔单日20000";
    cell.setStrBankName("华润银行");
    EXPECT_EQ(cell.lblBankChuDan()->text(), "");
    EXPECT_EQ(cell.lblBankChu()->frame(), QRectF(80, 25, 100, 16));
}

} // namespace
