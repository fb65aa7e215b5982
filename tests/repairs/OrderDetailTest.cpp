// The complaint and repair order details: the request chain, the thumbnail rows, the timeline's row
// heights and its expanding and collapsing, the rating button of each kind, and the photo rows.
#include "app/repairs/CommentViewController.h"
#include "app/repairs/ComplainDetailViewController.h"
#include "app/repairs/FlowCell.h"
#include "app/repairs/FlowView.h"
#include "app/repairs/PicCell.h"
#include "app/repairs/RepairOrderDetailViewController.h"
#include "app/repairs/ShowPhotoViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/repairs/RepairFixture.h"

#include <QJsonArray>

namespace {

// Fixed heights for the notes a test names; every other text measured as usual.
class OrderDetailMeasurer : public pf::TextMeasurer {
public:
    explicit OrderDetailMeasurer(QMap<QString, qreal> heights) : m_heights(std::move(heights)) {}
    QSizeF measure(const QString &text, const pf::Font &font, QSizeF limit, bool wrap,
                   int maxLines) const override
    {
        // A named note gets the whole offered width and its fixed height, so row heights in these
        // tests do not depend on fonts; any other text goes to the base measurer.
        if (m_heights.contains(text))
            return {limit.width(), m_heights.value(text)};
        return pf::TextMeasurer::measure(text, font, limit, wrap, maxLines);
    }

private:
    QMap<QString, qreal> m_heights;
};

// One timeline entry as the plan reply carries it; every entry shares the same creation time.
QJsonObject orderDetailStep(const QString &name, const QString &note, const QString &state)
{
    return {{"state_name", name}, {"content", note}, {"create_time", "1400003600"}, {"state", state}};
}

class OrderDetailTest : public RepairFixture {
protected:
    void TearDown() override
    {
        // The measurer is shared by the whole process, so it is cleared before the base teardown;
        // otherwise a later test would still get this file's fixed heights.
        pf::TextMeasurer::setShared(nullptr);
        RepairFixture::TearDown();
    }
    // An order of the public paths with `photos` photos, its state and shop state, and its plan.
    void serveOrder(const QString &id, int photos, const QString &state, const QString &shopState,
                    const QJsonArray &plan)
    {
        QJsonArray addresses;
        // Photo addresses cycle through eight files: i % 8 + 1 runs 1 to 8, so a ninth photo would
        // reuse file 1.
        for (int i = 0; i < photos; ++i)
            addresses.append(
                QString(server.baseUrl() + QStringLiteral("/files/repair_photo_%1.jpg").arg(i % 8 + 1)));
        const QJsonObject info{{"id", id},
                               {"state", state},
                               {"shop_state", shopState},
                               {"content", "楼道灯坏了"},
                               {"create_time", "1400000000"},
                               {"customer_name", "张三"},
                               {"customer_tel", "13800138000"},
                               {"userAddress", "翠湖花园"},
                               {"photos", addresses}};
        server.on("GET", "/1.0/repair/" + id,
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"info", info}}));
        // The plan reply is matched on the repairs_id form field, so each order id served gets its
        // own plan.
        server.on("POST", "/1.0/repair/getPlan", {{"repairs_id", id}},
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"plan", plan}}));
    }
    // Waits for the page when `built`.
    template <class T> T *openOrder(const QString &id, const QString &type = {}, bool built = true)
    {
        auto screen = std::make_unique<T>();
        screen->cId = id;
        screen->categoryName = QStringLiteral("公共照明");
        screen->strRequestType = QStringLiteral("2");
        // Only the repair detail screen has strType; if constexpr keeps this assignment out of the
        // complaint screen's instantiation.
        if constexpr (std::is_same_v<T, RepairOrderDetailViewController>)
            screen->strType = type;
        T *shown = push(std::move(screen));
        if (built)
            testsupport::waitFor([&] { return shown->scrollView() != nullptr; });
        settle();
        return shown;
    }
    PicCell *photoRow(ComplaintRepairOrderDetail *screen, int row)
    {
        // Photo rows all sit in section 0, one row for every four thumbnails.
        return dynamic_cast<PicCell *>(screen->photoTableView()->cellForRowAtIndexPath({0, row}));
    }
};

} // namespace

TEST_F(OrderDetailTest, TheChainBuildsTheComplaintPage)
{
    auto *screen = openOrder<ComplainDetailViewController>("303");
    ASSERT_NE(screen->scrollView(), nullptr);
    const QList<server::RecordedRequest> &all = server.requests();
    QStringList order;
    for (const server::RecordedRequest &request : all) {
        // Only customer and repair paths are kept, so the fixture's other traffic does not disturb
        // the order check.
        if (request.path.startsWith("/1.0/customer") || request.path.startsWith("/1.0/repair"))
            order.append(request.path);
    }
    // Customer first, then the order, then its plan: each request waits for the reply before it.
    EXPECT_EQ(order, (QStringList{"/1.0/customer", "/1.0/repair/303", "/1.0/repair/getPlan"}));
    // strRequestType "2" travels in the detail request's query as type=2.
    EXPECT_TRUE(requestsTo("GET", "/1.0/repair/303").first().target.startsWith("/1.0/repair/303?type=2"));
    // getPlan posts exactly two form fields, the order id and v=2.
    EXPECT_EQ(fields(requestsTo("POST", "/1.0/repair/getPlan").first()),
              (QMap<QString, QString>{{"repairs_id", "303"}, {"v", "2"}}));
    const QStringList shown = driver().visibleTexts();
    EXPECT_TRUE(shown.contains("投诉记录详情"));
    EXPECT_TRUE(shown.contains("投诉类型 ：公共照明"));
    EXPECT_TRUE(shown.contains("投诉单 ：303"));
    EXPECT_TRUE(shown.contains("联系手机 ：13800138000"));
    EXPECT_TRUE(shown.contains("广东省广州市天河区翠湖花园1栋1201"));
    EXPECT_EQ(screen->statusLabel()->text(), "处理完成");
    EXPECT_FALSE(screen->commentButton()->isHidden());
    // With the order finished the rating button shows, 300 wide and 40 high at y 70.
    EXPECT_EQ(screen->commentButton()->frame(), QRectF(10, 70, 300, 40));
}

TEST_F(OrderDetailTest, AnIdGoesIntoThePathEncodedAndAFailureStopsTheChain)
{
    server.on("GET", "/1.0/repair/7/8", server::ApiReply::failure(1, "记录不存在"));
    auto *screen = openOrder<ComplainDetailViewController>("7/8", {}, false);
    ASSERT_TRUE(waitForRequest("GET", "/1.0/repair/7/8"));
    // The slash is percent-encoded as %2F, so "7/8" stays one path segment instead of adding a
    // level.
    EXPECT_TRUE(requestsTo("GET", "/1.0/repair/7/8").first().target.startsWith("/1.0/repair/7%2F8?type=2"));
    EXPECT_TRUE(hudShows("记录不存在"));
    settle();
    // After the failure no page is built and no plan is asked for.
    EXPECT_EQ(screen->scrollView(), nullptr);
    EXPECT_TRUE(requestsTo("POST", "/1.0/repair/getPlan").isEmpty());
}

TEST_F(OrderDetailTest, ThumbnailRowsOfFour)
{
    struct Case {
        int photos, rows, last;
    };
    // Worked cases: 5 photos make ceil(5 / 4) = 2 rows with 1 in the last, 8 make two full rows,
    // and 0 make no table while lastRowCount still reports 4.
    for (const Case &c : {Case{0, 0, 4}, Case{4, 1, 4}, Case{5, 2, 1}, Case{8, 2, 4}}) {
        SCOPED_TRACE(c.photos);
        EXPECT_EQ(ComplaintRepairOrderDetail::thumbnailRows(c.photos), c.rows);
        EXPECT_EQ(ComplaintRepairOrderDetail::lastRowCount(c.photos), c.last);
        const QString id = QString::number(900 + c.photos);
        serveOrder(id, c.photos, "4", "0", {orderDetailStep("已提交", "", "0")});
        auto *screen = openOrder<ComplainDetailViewController>(id);
        if (c.rows == 0) {
            EXPECT_EQ(screen->photoTableView(), nullptr);
            continue;
        }
        ASSERT_NE(screen->photoTableView(), nullptr);
        // Each thumbnail row is 70 high, so two rows give a 140-high table.
        EXPECT_EQ(screen->photoTableView()->frame().height(), 70 * c.rows);
        for (int row = 0; row < c.rows; ++row) {
            PicCell *cell = photoRow(screen, row);
            ASSERT_NE(cell, nullptr);
            const bool last = row == c.rows - 1;
            EXPECT_EQ(cell->isLast, last);
            EXPECT_EQ(cell->thumbnails().size(), last ? c.last : 4);
            // Slot 3 is the fourth thumbnail: filled in every full row, empty in a short last row.
            EXPECT_EQ(cell->isHavePhoto(3), !last || c.last == 4);
            // Thumbnails sit 73 apart, so the last of four is at x 219.
            EXPECT_EQ(cell->thumbnails().last()->frame().x(), (cell->thumbnails().size() - 1) * 73);
        }
    }
}

TEST_F(OrderDetailTest, APhotoRowLaidOutAgainShowsOnlyItsOwnThumbnails)
{
    // The cell is driven by hand, with no table, so its relayout on reuse can be checked directly.
    PicCell cell;
    struct Recorder : PicCellDelegat {
        QStringList opened;
        void openIndex(const QString &address) override { opened.append(address); }
    } recorder;
    cell.setDelegate(&recorder);
    for (int slot = 0; slot < 4; ++slot) {
        cell.setImageView(slot, new pf::ImageView);
        cell.setStrImage(slot, QStringLiteral("a%1").arg(slot));
    }
    cell.setIsLast(false);
    cell.setILastNum(3);
    EXPECT_EQ(cell.thumbnails().size(), 4);
    // The QPointer turns null once its image view is deleted, so it shows whether a relayout
    // destroys old thumbnails rather than just hiding them.
    QPointer<pf::ImageView> earlier = cell.thumbnails().at(2);

    // The second layout, as a last row with one photo, is what a table reusing the cell would ask.
    cell.setImageView(0, new pf::ImageView);
    cell.setStrImage(0, "b0");
    cell.setIsLast(true);
    cell.setILastNum(1);
    // Old thumbnails go through deferred deletion, so those events are flushed before the QPointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cell.thumbnails().size(), 1);
    EXPECT_TRUE(earlier.isNull());
    EXPECT_TRUE(cell.btnPhoto(1)->isHidden());
    // Slot 1 is hidden now and opens nothing; only slot 0's new address reaches the delegate.
    cell.didPressedOpen(1);
    cell.didPressedOpen(0);
    EXPECT_EQ(recorder.opened, QStringList{"b0"});
}

TEST_F(OrderDetailTest, TimelineRowsFollowTheirNotes)
{
    pf::TextMeasurer::setShared(
        std::make_unique<OrderDetailMeasurer>(QMap<QString, qreal>{{"两行的说明", 36}}));
    EXPECT_EQ(FlowCell::rowHeight(""), 80);
    // A note measured at 36 is 16 more than the 20 of a plain note, so the row grows from 80 to
    // 96.
    EXPECT_EQ(FlowCell::rowHeight("两行的说明"), 96);
    const QJsonArray plan{orderDetailStep("已提交", "", "0"), orderDetailStep("处理中", "两行的说明", "2"),
                          orderDetailStep("结束", "", "5")};
    // 80 + 96 + 80 = 256 for the three steps.
    EXPECT_EQ(FlowView::totalHeight(plan), 256);

    auto *flow = new FlowView(QRectF(0, 0, 320, 256), plan, 1);
    delegate->window()->addSubview(flow);
    flow->tableFlow()->layoutIfNeeded();
    auto *first = dynamic_cast<FlowCell *>(flow->tableFlow()->cellForRowAtIndexPath({0, 0}));
    auto *second = dynamic_cast<FlowCell *>(flow->tableFlow()->cellForRowAtIndexPath({0, 1}));
    auto *last = dynamic_cast<FlowCell *>(flow->tableFlow()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(first && second && last);
    EXPECT_TRUE(first->isFirst);
    EXPECT_TRUE(last->isLast);
    EXPECT_EQ(first->lblNotice()->frame().height(), 20);
    EXPECT_EQ(second->lblNotice()->frame().height(), 36);
    // The bottom background stretches to the taller row's full 96.
    EXPECT_EQ(second->imageBottonBg()->frame().bottom(), 96);
    EXPECT_EQ(first->lblDay()->text(), "5月14日");
    EXPECT_EQ(first->lblTime()->text(), "01:53");
    EXPECT_EQ(FlowCell::iconName("5"), "icon_chulijieshu.png");
    // An empty state gets the same icon as state 5.
    EXPECT_EQ(FlowCell::iconName(""), "icon_chulijieshu.png");

    // Only the height of the new frame is taken; the origin goes to (0, 10) and the width stays
    // 320.
    flow->changeViewFrame(QRectF(50, 300, 320, 40));
    EXPECT_EQ(flow->frame(), QRectF(0, 10, 320, 40));
}

TEST_F(OrderDetailTest, ExpandingTheTimelineMovesThePanelsBelowIt)
{
    pf::TextMeasurer::setShared(std::make_unique<OrderDetailMeasurer>(QMap<QString, qreal>{{"长说明", 80}}));
    serveOrder("950", 1, "4", "0",
               {orderDetailStep("已提交", "", "0"), orderDetailStep("已受理", "", "1"),
                orderDetailStep("已处理", "长说明", "3")});
    auto *screen = openOrder<ComplainDetailViewController>("950");
    // The long note adds 80 - 20 = 60 to its 80 row, so 80 + 80 + 140 = 300.
    ASSERT_EQ(screen->flowHeight(), 300);
    EXPECT_EQ(screen->commentButton()->frame().y(), 70);
    EXPECT_EQ(screen->viewFlow()->frame().height(), 0);

    ASSERT_TRUE(driver().tap(screen->openButton()));
    // The expansion is still running at 0.25 s and done by 0.55 s; isOpen changes only when the
    // animation ends.
    clock->advance(0.25);
    EXPECT_FALSE(screen->isOpen());
    clock->advance(0.3);
    EXPECT_TRUE(screen->isOpen());
    // Open, the timeline at y 60 is 320 high (300 plus 20), so the button moves to 60 + 320 = 380
    // and the photos to 380 + 40 + 10 = 430.
    EXPECT_EQ(screen->commentButton()->frame().y(), 380);
    EXPECT_EQ(screen->viewPhoto()->frame().y(), 430);
    EXPECT_EQ(screen->viewFlow()->frame(), QRectF(0, 60, 320, 320));
    // The content height follows the last panel plus a 10 margin, and each panel sits 10 below the
    // one above it.
    EXPECT_EQ(screen->scrollView()->contentSize().height(), screen->viewMessage()->frame().bottom() + 10);
    EXPECT_EQ(screen->viewMessage()->frame().y(), screen->viewPhoto()->frame().bottom() + 10);

    ASSERT_TRUE(driver().tap(screen->openButton()));
    settle();
    EXPECT_FALSE(screen->isOpen());
    EXPECT_EQ(screen->commentButton()->frame().y(), 70);
    EXPECT_EQ(screen->viewFlow()->frame().height(), 0);
}

TEST_F(OrderDetailTest, TheRatingButtonOfEachKind)
{
    // A complaint in hand that the shop closed: no button, so no dead tap.
    serveOrder("960", 0, "3", "6", {});
    auto *complaint = openOrder<ComplainDetailViewController>("960");
    // State 3 with shop state 6 leaves the button at zero height and untitled, so it takes no tap.
    EXPECT_EQ(complaint->commentButton()->frame(), QRectF(10, 60, 300, 0));
    EXPECT_TRUE(complaint->commentButton()->currentTitle().isEmpty());
    // With the button at zero height the photos sit 10 below it, at y 70.
    EXPECT_EQ(complaint->viewPhoto()->frame().y(), 70);
    EXPECT_TRUE(complaint->statusLabel()->text().isEmpty());
    navigation->popToRootViewController(false);
    settle();

    // The same personal repair opens the rating of type "3".
    server.on("POST", "/1.0/personalRepairsInfo/getInfo", {{"repairs_id", "961"}},
              server::ApiReply::json(QJsonObject{
                  {"result", 0}, {"info", QJsonObject{{"id", "961"}, {"state", "3"}, {"shop_state", "6"}}}}));
    server.on("POST", "/1.0/personalRepairsInfo/getPlan", {{"repairs_id", "961"}},
              server::ApiReply::json(QJsonObject{{"result", 0}, {"plan", QJsonArray{}}}));
    auto *personal = openOrder<RepairOrderDetailViewController>("961", "3");
    ASSERT_NE(personal->scrollView(), nullptr);
    EXPECT_EQ(fields(requestsTo("POST", "/1.0/personalRepairsInfo/getPlan").last()).value("repairs_id"),
              "961");
    ASSERT_TRUE(driver().tapText("评价"));
    settle();
    auto *rating = dynamic_cast<CommentViewController *>(top());
    ASSERT_NE(rating, nullptr);
    // The rating page gets the order's type "3" and its id.
    EXPECT_EQ(rating->strType, "3");
    EXPECT_EQ(rating->strComplain_id, "961");
    navigation->popToRootViewController(false);
    settle();

    // A repair screen of another type asks only the customer.
    server.clearRequests();
    auto *other = openOrder<RepairOrderDetailViewController>("962", "2", false);
    ASSERT_TRUE(waitForRequest("GET", "/1.0/customer"));
    settle();
    EXPECT_EQ(other->scrollView(), nullptr);
    // A repair screen of type "2" stops after the customer request and builds no page.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(OrderDetailTest, AThumbnailOpensTheViewer)
{
    auto *screen = openOrder<ComplainDetailViewController>("303");
    PicCell *row = photoRow(screen, 0);
    ASSERT_NE(row, nullptr);
    // btnPhoto(1) is the second thumbnail of the first row, so the viewer gets photos().at(1).
    ASSERT_TRUE(driver().tap(row->btnPhoto(1)));
    settle();
    auto *viewer = dynamic_cast<ShowPhotoViewController *>(top());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->strImage, screen->photos().at(1));
    // Opened from an order detail, the viewer does not allow deleting.
    EXPECT_FALSE(viewer->isCanDelete);
}
