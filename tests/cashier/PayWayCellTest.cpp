/*
 * Tests PayWayCell, the row for one payment channel, by showing the server's channel list in a
 * small table controller. ChannelTable is data source and delegate of its own table. It builds
 * each row from a PaymentsModel made from one entry of payments and marks the row whose index
 * equals chosen. rows() returns the cells currently visible. The test scrolls and reloads several
 * times to force cell reuse, then checks that every row holds exactly one logo, the one of the
 * channel it now shows. A lone cell that is given a second model without logo or description must
 * clear both.
 */
#include "app/cashier/channels/PayWayCell.h"

#include "app/views/NetImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "tests/cashier/CashierFixture.h"
#include "tests/support/ShownPictures.h"

namespace {

// A fee screen's channel table: one row per channel of the server's list, the chosen one marked.
class ChannelTable : public pf::ViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    // The table holds this object as its data source and delegate and can outlive the controller,
    // so both links are cut here. The QPointer skips this when the table is already gone.
    ~ChannelTable() override
    {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
    void viewDidLoad() override
    {
        // The table is three 72-point rows tall below a 64-point top. The test expects three of
        // the five channels to be visible, so scrolling must reuse cells.
        table = new pf::TableView(QRectF(0, 64, 320, 72 * 3));
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
    }
    int numberOfRowsInSection(pf::TableView *, int) override { return int(payments.size()); }
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override
    {
        return PayWayCell::kRowHeight;
    }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override
    {
        // A dequeued cell already shows another channel, so setPaymentsModel runs on reused cells;
        // that is the path the logo checks exercise.
        auto *cell =
            static_cast<PayWayCell *>(tableView->dequeueReusableCellWithIdentifier(PayWayCell::kIdentifier));
        if (!cell)
            cell = new PayWayCell;
        // Selection depends only on the row index matching chosen, so changing chosen takes effect
        // on the next reload.
        cell->setIsSelected(indexPath.row == chosen);
        cell->setPaymentsModel(recordWithDataDict<PaymentsModel>(payments.at(indexPath.row).toObject()));
        return cell;
    }

    std::vector<PayWayCell *> rows() const
    {
        std::vector<PayWayCell *> cells;
        // Cells come back in the order of the visible index paths, so rows()[0] is the top visible
        // row.
        for (pf::IndexPath path : table->indexPathsForVisibleRows())
            cells.push_back(static_cast<PayWayCell *>(table->cellForRowAtIndexPath(path)));
        return cells;
    }

    QJsonArray payments;
    // Index of the marked row. Rows past the end of payments are never marked.
    int chosen = 0;
    QPointer<pf::TableView> table;
};

class PayWayCellTest : public CashierFixture {};

TEST_F(PayWayCellTest, RowsShowTheServersChannelsAndKeepOneLogoWhenReused)
{
    // A fresh outcome is installed before the request so that finish() waits for this reply alone.
    outcome = std::make_shared<Outcome>();
    BaseHttpClient::httpGet("/1.0/payment?v=2", {}, nullptr, suc(), failure());
    const QJsonArray payments = finish().reply.toObject().value("payments").toArray();
    ASSERT_EQ(payments.size(), 5);

    auto *screen = new ChannelTable;
    screen->payments = payments;
    // With chosen at 1, row 1 must show the selected image and row 0 the unselected one.
    screen->chosen = 1;
    delegate->window()->rootViewController()->presentViewController(screen, false);
    // One virtual second lets the presented view load and the table lay out its rows.
    clock->advance(1);
    std::vector<PayWayCell *> rows = screen->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->lblName()->text(), "银联手机支付，无需开通网银");
    EXPECT_TRUE(rows[1]->imageSelect()->image() == pf::Image::named("select_btn"));
    EXPECT_TRUE(rows[0]->imageSelect()->image() == pf::Image::named("unselect_btn"));
    EXPECT_EQ(rows[0]->imageSelect()->frame(), QRectF(20, 13, 28, 28));
    EXPECT_EQ(rows[0]->logoView()->frame(), QRectF(0, 7, 230, 40));
    EXPECT_EQ(rows[0]->logoView()->imageURL(), QUrl(server.baseUrl() + "/pay/logos/unionpay.png"));
    // Every row's logo in before the picture is taken.
    EXPECT_TRUE(testsupport::waitForPictures(driver(), *clock));
    screenshot("channel-rows");

    // Scrolled through, and reloaded with another choice: rows come back from the pool and every one
    // still holds one logo, the one of the channel it now shows.
    for (int pass = 0; pass < 3; ++pass) {
        screen->chosen = pass;
        screen->table->setContentOffset(QPointF(0, 72 * 2));
        screen->table->setContentOffset(QPointF(0, 0));
        screen->table->reloadData();
        clock->advance(1);
    }
    for (PayWayCell *row : screen->rows()) {
        // Exactly one subview means a reused cell replaced its earlier logo instead of stacking a
        // new one on top.
        EXPECT_EQ(row->imageLogo()->subviews().size(), 1u);
        EXPECT_EQ(row->logoView()->imageURL(), QUrl(row->paymentsModel().logoUrl));
    }

    // A channel without a logo address shows none; without a description, an empty label.
    PayWayCell cell;
    cell.setPaymentsModel(recordWithDataDict<PaymentsModel>(payments.at(0).toObject()));
    // The cell first gets a full model, then one without logo or description, so the checks below
    // test the clearing of earlier content, not a fresh cell.
    cell.setPaymentsModel(recordWithDataDict<PaymentsModel>(QJsonObject{{"id", 9}, {"code", "x"}}));
    EXPECT_TRUE(cell.logoView()->imageURL().isEmpty());
    EXPECT_EQ(cell.lblName()->text(), "");
    EXPECT_EQ(cell.imageLogo()->subviews().size(), 1u);
}

} // namespace
