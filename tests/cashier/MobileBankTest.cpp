/*
 * Drives the bank chooser that lists credit and debit banks from a bundled SQLite file copied into
 * documents. The fixture swaps the Tenpay screen for a recording page, so a tapped bank pushes a
 * page that keeps whatever it was handed. openChooser presents a cashier and pushes a chooser
 * filled with one fixed order. onDocumentsCopy edits the documents copy first, so the chooser
 * reads the changed rows. The tests check the two tabs' rows and layout, the gateway address built
 * for a bank, empty tabs when no copy can be made, and screenshots on two screen heights.
 */
#include "app/cashier/banks/BankDAO.h"
#include "app/cashier/banks/MobileBankCell.h"
#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "app/common/TenpayGateway.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/SqliteDatabase.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/cashier/CashierFixture.h"
#include "tests/cashier/RecordedTenpayPage.h"

namespace {

class MobileBankTest : public CashierFixture {
protected:
    void SetUp() override
    {
        CashierFixture::SetUp();
        // Registered after the fixture's own setup and removed before its teardown, so the
        // recording page never outlives this test.
        pf::ScreenRegistry::shared().add<RecordedTenpayPage>(TenpayPage::kScreen, false);
    }
    void TearDown() override
    {
        pf::ScreenRegistry::shared().remove(TenpayPage::kScreen);
        CashierFixture::TearDown();
    }

    // The values set here come back on the Tenpay page unchanged, except countPayStr, which gains
    // a "￥" prefix.
    MobileBankViewController *openChooser()
    {
        presentCashier();
        auto *chooser = new MobileBankViewController;
        chooser->payUrl = TenpayGateway::payUrl("T-1");
        chooser->countPayStr = "246.50";
        chooser->SN = "WY201406010002";
        chooser->payType = 1;
        chooser->TenType = "2";
        chooser->strOrderTurePay = "246.50";
        chooser->strOrderRedPacket = "10.00";
        chooser->strType = "1";
        navigation->pushViewController(chooser, false);
        return chooser;
    }

    // Runs SQL on the documents copy of the bank file.
    static void onDocumentsCopy(const QStringList &statements)
    {
        // Opens the documents path, not the shipped file; per the test below, this is the file the
        // chooser reads from then on.
        pf::SqliteDatabase db;
        ASSERT_TRUE(db.open(BankDAO::filePath()));
        for (const QString &sql : statements) {
            QString error;
            pf::SqliteStatement statement = db.prepare(sql, &error);
            ASSERT_TRUE(statement.isValid()) << error.toStdString();
            // Each statement must finish in one step, so only statements that return no rows
            // belong here.
            ASSERT_EQ(statement.step(&error), pf::SqliteStatement::Done) << error.toStdString();
        }
    }

    // Collects the cell of every row in section 0, in order; a cell that is not a MobileBankCell
    // comes back as null.
    static std::vector<MobileBankCell *> rowsOf(pf::TableView *table)
    {
        std::vector<MobileBankCell *> rows;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
            rows.push_back(
                qobject_cast<MobileBankCell *>(table->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0))));
        return rows;
    }
};

TEST_F(MobileBankTest, TheShippedBanksInTwoTabs)
{
    BankDAO dao;
    const QList<BankModel> credit = dao.fetchXing().value();
    const QList<BankModel> debit = dao.fetchChu().value();
    // More than two banks per tab keeps the top, middle and bottom backgrounds on three different
    // rows.
    ASSERT_GT(credit.size(), 2);
    ASSERT_GT(debit.size(), 2);
    EXPECT_EQ(credit.first().strBankName, "中国银行");
    EXPECT_EQ(credit.first().strBankCode, "BOC");

    MobileBankViewController *chooser = openChooser();
    pf::TableView *table = chooser->myTableView();
    EXPECT_TRUE(chooser->isLeft);
    // Each row is 65 points and the table has no scrolling of its own; ten banks would make it 650
    // points high.
    EXPECT_EQ(table->frame().height(), 65 * credit.size());
    // The bottom view always sits 10 points below the table, so it moves whenever the tab changes
    // the row count.
    EXPECT_EQ(chooser->viewBottom()->frame().top(), table->frame().bottom() + 10);
    std::vector<MobileBankCell *> rows = rowsOf(table);
    EXPECT_EQ(rows.front()->lblName()->text(), "中国银行（信用卡）");
    EXPECT_EQ(rows.front()->lblDanBi()->text(), "单笔" + credit.first().strBankDanBi);
    EXPECT_EQ(rows.front()->lblDanRi()->text(), "单日" + credit.first().strBankDanRi);
    EXPECT_EQ(rows.front()->imgBg(), "cell_top.png");
    EXPECT_EQ(rows[1]->imgBg(), "cell_bank.png");
    EXPECT_EQ(rows.back()->imgBg(), "cell_bottom.png");
    EXPECT_FALSE(rows.front()->imageLogo()->image().isNull());
    EXPECT_EQ(chooser->btnXing()->currentTitleColor(), pf::Color::whiteColor());

    // The tab already shown changes nothing; the other one shows its banks.
    ASSERT_TRUE(driver().tapText("信用卡"));
    EXPECT_TRUE(chooser->isLeft);
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    EXPECT_FALSE(chooser->isLeft);
    EXPECT_EQ(table->frame().height(), 65 * debit.size());
    EXPECT_EQ(chooser->viewBottom()->frame().top(), table->frame().bottom() + 10);
    // The scroll view ends 10 points under the bottom view, so every row and the tip can be
    // reached on the short screen.
    EXPECT_EQ(chooser->mainScrollView()->contentSize().height(),
              chooser->viewBottom()->frame().bottom() + 10);
    EXPECT_EQ(rowsOf(table).front()->lblName()->text(), debit.first().strBankName + "（储蓄卡）");
    EXPECT_EQ(chooser->btnChu()->currentTitleColor(), pf::Color::whiteColor());
    EXPECT_EQ(chooser->btnXing()->currentTitleColor(), pf::Color::black());
}

TEST_F(MobileBankTest, TheFileIsCopiedOnceAndABankOpensTheGatewayWithItsCodeEncoded)
{
    // The first use copies the shipped file; what the copy holds from then on is what the chooser reads.
    onDocumentsCopy({"DELETE FROM BankXing WHERE Bankid <> '1'", "DELETE FROM BankChu",
                     "UPDATE BankXing SET bankCode = 'B&x=1#', bankDanRi = NULL WHERE Bankid = '1'"});
    MobileBankViewController *chooser = openChooser();
    ASSERT_EQ(chooser->arrBanKXingName.size(), 1);
    // A NULL column reads back as an empty string, not a null one.
    EXPECT_EQ(chooser->arrBanKXingName.first().strBankDanRi, "");
    const std::vector<MobileBankCell *> rows = rowsOf(chooser->myTableView());
    ASSERT_EQ(rows.size(), 1u);
    // A single row takes the top background, not the bottom one.
    EXPECT_EQ(rows.front()->imgBg(), "cell_top.png");
    // With an empty limit the label is the prefix alone.
    EXPECT_EQ(rows.front()->lblDanRi()->text(), "单日");

    // An empty tab: no rows, the tip 20 points below the notes.
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    // The notes end 10 points above the table, as in the full tab.
    const qreal notesBottom = chooser->myTableView()->frame().top() - 10;
    EXPECT_EQ(chooser->myTableView()->frame().height(), 0);
    // With no rows the tip moves 20 points below the notes instead of 10 below the table.
    EXPECT_EQ(chooser->viewBottom()->frame().top(), notesBottom + 20);

    ASSERT_TRUE(driver().tapText("信用卡"));
    ASSERT_TRUE(driver().tap(rows.front()));
    auto *page = qobject_cast<RecordedTenpayPage *>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    // The code is percent-encoded: "B&x=1#" becomes "B%26x%3D1%23", so it cannot add fields or a
    // fragment to the address. "&paybind=0" follows it.
    EXPECT_EQ(page->payUrl, TenpayGateway::payUrl("T-1") + "&bank_type=B%26x%3D1%23&paybind=0");
    EXPECT_EQ(page->countPayStr, "￥246.50");
    EXPECT_EQ(page->SN, "WY201406010002");
    EXPECT_EQ(page->payType, 1);
    EXPECT_EQ(page->TenType, "2");
    EXPECT_EQ(page->strType, "1");
    EXPECT_EQ(page->strOrderTurePay, "246.50");
    EXPECT_EQ(page->strOrderRedPacket, "10.00");
}

TEST_F(MobileBankTest, WithoutTheDocumentsCopyTheTabsAreEmpty)
{
    // A folder in the file's place: no copy can be made.
    ASSERT_TRUE(QDir().mkpath(pf::Files::pathInDocuments(BankDAO::kFileName)));
    MobileBankViewController *chooser = openChooser();
    // When the copy fails, both lists stay empty and the chooser still opens.
    EXPECT_TRUE(chooser->arrBanKXingName.isEmpty());
    EXPECT_TRUE(chooser->arrBankChuName.isEmpty());
    EXPECT_EQ(chooser->myTableView()->frame().height(), 0);
}

TEST_F(MobileBankTest, BothTabsOnBothHeights)
{
    // Each height gets a fresh delegate and window, so the layout is built for that screen size.
    for (const int height : {480, 568}) {
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        delegate->window()->setRootViewController(new pf::ViewController);
        delegate->window()->makeKeyAndVisible();
        openChooser();
        screenshot(QString("bank-chooser-credit-%1").arg(height));
        ASSERT_TRUE(driver().tapText("储蓄卡"));
        screenshot(QString("bank-chooser-debit-%1").arg(height));
    }
}

} // namespace
