// The confirmation pages and their progress panel.
#include "app/repairs/FinishFlowView.h"
#include "app/repairs/OrderFlowCell.h"
#include "app/repairs/RepairSureViewController.h"
#include "app/repairs/SureViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/repairs/RepairFixture.h"

#include <QJsonObject>

namespace {

// 10 December 2014, 11:52:25 UTC.
const QString kCreated = QStringLiteral("1418212345");

// Builds one flow entry in the shape FinishFlowView reads: a state number as text, a creation time
// as a Unix-seconds string, and the note shown under that step.
QJsonObject step(const QString &state, const QString &time, const QString &note)
{
    return {{"state", state}, {"create_time", time}, {"content", note}};
}

// Each step is its own section with a single row, so sections 0 to 3 hold steps 1 to 4; the static
// cast assumes the table hands back an OrderFlowCell.
OrderFlowCell *row(FinishFlowView &panel, int section)
{
    return static_cast<OrderFlowCell *>(panel.tableFlow()->cellForRowAtIndexPath(pf::IndexPath{section, 0}));
}

// Returns the text of the first label in a section's footer, or an empty string when there is no
// footer or no label, which is how an unlit step reads.
QString footerNote(FinishFlowView &panel, int section)
{
    pf::View *footer = panel.tableFlow()->footerViewForSection(section);
    if (!footer)
        return {};
    for (pf::View *child : footer->subviews()) {
        if (auto *label = dynamic_cast<pf::Label *>(child))
            return label->text();
    }
    return {};
}

class ConfirmationTest : public RepairFixture {
protected:
    // A panel on the window, which owns it.
    FinishFlowView &panel(const QJsonArray &flow, int type)
    {
        // The window takes the view through addSubview, so callers keep only a reference and never
        // delete it.
        auto *view = new FinishFlowView(QRectF(0, 10, 320, 270), flow, type);
        delegate->window()->addSubview(view);
        // Builds the table's cells now, so rows and footers can be read without running the event
        // loop.
        view->tableFlow()->layoutIfNeeded();
        return *view;
    }
};

} // namespace

TEST_F(ConfirmationTest, TheSubmittedStepIsLitWithItsDayTimeAndNote)
{
    // The harness runs in Asia/Shanghai (UTC+8).
    FinishFlowView &complaint = panel({step("1", kCreated, "24小时响应")}, 1);
    // 11:52 UTC plus eight hours gives the 19:52 in lblTime, and the day label holds the local
    // month and day.
    EXPECT_EQ(row(complaint, 0)->lblDay()->text(), "12月10日");
    EXPECT_EQ(row(complaint, 0)->lblTime()->text(), "19:52");
    EXPECT_EQ(row(complaint, 0)->lblName()->text(), "提交投诉");
    EXPECT_EQ(row(complaint, 0)->strImageName, "bg_flow1_up.png");
    EXPECT_EQ(footerNote(complaint, 0), "24小时响应");
    // While unlit, steps 2 and 3 share the bg_flow2 picture and step 4 uses bg_flow3, each in its
    // "down" form.
    const char *unlit[] = {"bg_flow2_down.png", "bg_flow2_down.png", "bg_flow3_down.png"};
    for (int section = 1; section < 4; ++section) {
        EXPECT_EQ(row(complaint, section)->strImageName, unlit[section - 1]) << section;
        EXPECT_TRUE(row(complaint, section)->lblTime()->text().isEmpty()) << section;
        EXPECT_TRUE(row(complaint, section)->lblDay()->text().isEmpty()) << section;
        EXPECT_EQ(complaint.tableFlow()->footerViewForSection(section), nullptr) << section;
    }
    // Type 2 gives the same single state "1" entry a repair panel, whose four steps carry repair
    // wording instead of complaint wording.
    FinishFlowView &repair = panel({step("1", kCreated, "24小时响应")}, 2);
    EXPECT_EQ(row(repair, 0)->lblName()->text(), "提交报修");
    EXPECT_EQ(row(repair, 1)->lblName()->text(), "处理报修");
    EXPECT_EQ(row(repair, 2)->lblName()->text(), "处理完成");
    EXPECT_EQ(row(repair, 3)->lblName()->text(), "评论");
}

TEST_F(ConfirmationTest, StepsFollowTheStatesInTheFlow)
{
    struct Case {
        QJsonArray flow;
        std::array<bool, 4> lit;
        std::array<const char *, 4> notes;
    };
    // Each case gives the flow, which of the four steps light, and the footer note under each; in
    // the first, states 1 and 3 light only steps 1 and 3, so a step lights only for its own state.
    const Case cases[] = {
        {{step("1", kCreated, "已提交"), step("3", kCreated, "已修好")},
         {true, false, true, false},
         {"已提交", "", "已修好", ""}},
        {{step("4", kCreated, "很满意")}, {false, false, false, true}, {"", "", "", ""}},
        // A later entry of the same state wins; unknown states are ignored.
        {{step("2", "", "先"), step("7", kCreated, "?"), step("2", kCreated, "后")},
         {false, true, false, false},
         {"", "后", "", ""}},
    };
    for (const Case &c : cases) {
        FinishFlowView &flow = panel(c.flow, 2);
        for (int s = 1; s <= 4; ++s) {
            // isStep counts from 1 while sections count from 0, hence s - 1 for the footer and the
            // row.
            EXPECT_EQ(flow.isStep(s), c.lit[s - 1]) << s;
            EXPECT_EQ(footerNote(flow, s - 1), QString::fromUtf8(c.notes[s - 1])) << s;
            // A lit step's picture name carries "_up" and an unlit one does not.
            EXPECT_EQ(row(flow, s - 1)->strImageName.contains("_up"), c.lit[s - 1]) << s;
        }
        // Takes each case's panel off the window so it does not stay on screen under the next
        // case's panel.
        flow.removeFromSuperview();
    }
}

TEST_F(ConfirmationTest, TheComplaintPageLeadsToTheRootAndTheRepairPageBackToTheForm)
{
    // The plain controller under the confirmation page takes the place of the form the user came
    // from; its handle lets the repair half compare top() with it.
    auto form = push(std::make_unique<PVBaseViewController>());
    auto sure = std::make_unique<SureViewController>();
    sure->setStrOrderID("1024");
    sure->setStrCreateTime(kCreated);
    SureViewController *page = push(std::move(sure));
    const QStringList texts = driver().visibleTexts();
    for (const char *text :
         {"投诉确认", "投诉提交成功 ！", "订单编号 ：1024", "确定", "提交投诉", "24小时响应"})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_TRUE(devices->analytics.events().contains("begin SureView"));
    // Confirming a complaint pops past the form straight to the root, so only one controller is
    // left.
    ASSERT_TRUE(driver().tapText("确定"));
    settle();
    EXPECT_EQ(depth(), 1);
    // The end event is logged only once the page has left the screen.
    EXPECT_TRUE(devices->analytics.events().contains("end SureView"));
    Q_UNUSED(page);

    push(std::make_unique<PVBaseViewController>());
    SureViewController *again = push(std::make_unique<SureViewController>());
    // The back button also returns to the root, past the form under it.
    again->backPressed(nullptr);
    settle();
    EXPECT_EQ(depth(), 1);

    form = push(std::make_unique<PVBaseViewController>());
    auto repair = std::make_unique<RepairSureViewController>();
    repair->setStrOrderID("2048");
    RepairSureViewController *repairPage = push(std::move(repair));
    EXPECT_TRUE(driver().visibleTexts().contains("订单编号 ：2048"));
    EXPECT_TRUE(driver().visibleTexts().contains("报修确认"));
    // The repair page's button pops only itself, so the form it came from is on top again.
    ASSERT_TRUE(driver().tap(driver().findByTag(RepairSureViewController::kButtonTag)));
    settle();
    EXPECT_EQ(top(), form);
    // The title bar's back button returns to the form too.
    push(std::make_unique<RepairSureViewController>())->backPressed(nullptr);
    settle();
    EXPECT_EQ(top(), form);
    Q_UNUSED(repairPage);
}
