// The fee-offset hub and the plan entry list: the entries the server describes, the ways the hub leaves,
// and the entry list's dispatch on the server's answer.
#include "app/common/SharedDataModel.h"
#include "app/feeoffset/ENeedPayViewController.h"
#include "app/feeoffset/EPropertyViewController.h"
#include "app/feeoffset/EReduceListViewController.h"
#include "app/feeoffset/EReduceTwoViewController.h"
#include "app/feeoffset/PrestoreParkingViewController.h"
#include "app/webcontainer/PVWebViewController.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

class HubTest : public PlanFixture {
protected:
    // Opens the hub through the fixture's lookup by registered screen name; the rows come later,
    // so callers wait with hubShown before reading them.
    EPropertyViewController *openHub()
    {
        return openByName<EPropertyViewController>(QStringLiteral("EPropertyViewController"));
    }
    // The view of the entry rows, found by the rules between them; null before the rows are drawn.
    pf::View *entryRows(EPropertyViewController *hub) const
    {
        // The first image view that draws line3.png marks the rows' container, and its superview
        // is returned. A failed or unusable description draws no rule, so the result stays null.
        for (pf::ImageView *image : allIn<pf::ImageView>(hub->view())) {
            if (image->image() == pf::Image::named("line3.png"))
                return image->superview();
        }
        return nullptr;
    }
    bool hubShown(EPropertyViewController *hub)
    {
        // Polls until entryRows finds the container. False means the wait ran out and the hub
        // never drew its entries.
        return testsupport::waitFor([&] { return entryRows(hub) != nullptr; });
    }
    void describe(const QJsonArray &entries)
    {
        // Registers the given entries as the activityInfo of the description reply. Call it before
        // openHub or openEntryList so that the next hub opened sees these entries.
        answer("GET", "/1.0/activity/newActivityDetail", {{"activityInfo", entries}});
    }
    static QJsonObject entry(const QString &title, const QString &text = QStringLiteral("说明"))
    {
        // Builds an entry with only a title and descText. The description has a default, so tests
        // that vary only titles need not repeat it.
        return {{"title", title}, {"descText", text}};
    }
    EReduceListViewController *openEntryList()
    {
        EPropertyViewController *hub = openHub();
        EXPECT_TRUE(hubShown(hub));
        // The hub's button pushes the entry list. If the hub only toasts, it stays on top, the
        // cast gives null, and callers assert against that.
        hub->didPressedeButton();
        settle();
        return dynamic_cast<EReduceListViewController *>(navigation->topViewController());
    }
    // The images drawn on `view`, in the order they were added.
    static std::vector<pf::Image> images(pf::View *view)
    {
        // Only direct subviews are scanned, in subviews() order. For rows drawn rule first and
        // icon second, this gives alternating pairs.
        std::vector<pf::Image> drawn;
        for (pf::View *subview : view->subviews()) {
            if (auto *image = dynamic_cast<pf::ImageView *>(subview))
                drawn.push_back(image->image());
        }
        return drawn;
    }
};

} // namespace

TEST_F(HubTest, FourEntriesFromTheServerWithTheirIcons)
{
    // The hub and EManageMoneyViewController must both be registered as base screens.
    EXPECT_TRUE(pf::ScreenRegistry::shared().isBaseScreen("EPropertyViewController"));
    EXPECT_TRUE(pf::ScreenRegistry::shared().isBaseScreen("EManageMoneyViewController"));
    EPropertyViewController *hub = openHub();
    ASSERT_TRUE(hubShown(hub));
    EXPECT_TRUE(shows("E缴费"));
    EXPECT_TRUE(showsInOrder({"缴往期物业费", "预缴物业费", "缴停车费", "保本保收益冲抵计划"}));
    // Each row: its rule, then its icon.
    const std::vector<pf::Image> drawn = images(entryRows(hub));
    // Four rows, each a rule then an icon, make 8 images. Row i has its rule at 2i and its icon at
    // 2i+1; row 2, for example, sits at indices 4 and 5.
    ASSERT_EQ(drawn.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn.at(2 * i), pf::Image::named("line3.png"));
        EXPECT_EQ(drawn.at(2 * i + 1), pf::Image::named(EPropertyViewController::kIcons.at(i)));
        // Besides matching the name in kIcons, the icon must not be a null image, so a name with
        // no asset behind it fails here.
        EXPECT_FALSE(drawn.at(2 * i + 1).isNull());
    }
    // The fourth row's labels sit 10 points higher, its description 60 high.
    const pf::View *fourthTitle = driver().findByText("保本保收益冲抵计划");
    ASSERT_NE(fourthTitle, nullptr);
    // Both titles start at x 70 and are 240 wide. Rows 100 apart would put the fourth title at 115
    // + 200 = 315; it sits at 305.
    EXPECT_EQ(fourthTitle->frame(), QRectF(70, 305, 240, 30));
    EXPECT_EQ(driver().findByText("预缴物业费")->frame(), QRectF(70, 115, 240, 30));
    // The fourth description is found by its leading text. It must start at y 335, right under its
    // 30-high title at 305, and be 60 high.
    for (pf::View *view : entryRows(hub)->subviews()) {
        auto *label = dynamic_cast<pf::Label *>(view);
        if (label && label->text().startsWith("预存一笔资金")) {
            EXPECT_EQ(label->frame(), QRectF(70, 335, 240, 60));
        }
    }
    screenshot(QStringLiteral("hub"));

    // The fee entries are presented in flows of their own after `typeWY` is set.
    hub->didPressedParking();
    settle();
    EXPECT_EQ(SharedDataModel::sharedInstance().typeWY, "PayOfParking");
    EXPECT_NE(hub->presentedViewController(), nullptr);
}

TEST_F(HubTest, DescriptionThatCannotBeShownLeavesAfterHalfASecond)
{
    // Each case is a reply that yields no rows, the message it toasts first, and how long after
    // that toast the hub leaves.
    struct Case {
        const char *name;
        server::ApiReply reply;
        const char *shown; // the first mark
        double wait;       // until the screen leaves, after that mark
    };
    // The second title is only spaces. That counts as untitled and makes the whole description
    // unusable, just like the empty reply.
    const QJsonArray untitled{entry("缴往期物业费"), entry("  "), entry("缴停车费"), entry("计划")};
    for (const Case &c : {Case{"empty", server::ApiReply::json(QJsonObject{}), "网络错误", 0.5},
                          Case{"failed", server::ApiReply::failure(1, "服务维护中"), "服务维护中", 1.5},
                          Case{"untitled entry",
                               server::ApiReply::json(QJsonObject{{"result", 0}, {"activityInfo", untitled}}),
                               "网络错误", 0.5}}) {
        SCOPED_TRACE(c.name);
        // server.on replaces the stub before each hub is opened, so every pass asks afresh.
        server.on("GET", "/1.0/activity/newActivityDetail", c.reply);
        EPropertyViewController *hub = openHub();
        ASSERT_TRUE(toasted(QString::fromUtf8(c.shown)));
        // The hub must still be on top with no rows 0.1 s before the deadline, and gone 0.1 s
        // after it. For the failed case that is checked at 1.4 s and then at 1.6 s.
        clock->advance(c.wait - 0.1);
        EXPECT_EQ(navigation->topViewController(), hub);
        EXPECT_EQ(entryRows(hub), nullptr);
        clock->advance(0.2);
        settle();
        EXPECT_NE(navigation->topViewController(), hub);
    }
}

TEST_F(HubTest, EntryListDispatchesOnTheAnswer)
{
    // The list could otherwise use children stored by an earlier open; clearing them ties it to
    // this run's description.
    SharedDataModel::sharedInstance().EPayChildrenMessage = {};
    EReduceListViewController *list = openEntryList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(shows("Fenmoor"));
    EXPECT_TRUE(showsInOrder({"冲抵往期费用", "冲抵物业费", "冲抵停车费"}));
    screenshot(QStringLiteral("entry-list"));
    const QString page = server.baseUrl() + "/rulephone.html";
    // Each button tag asks its own success-flag path. A totals screen opened from a row carries
    // that row's model as activityType.
    struct Row {
        int tag;
        const char *path;
        QString model;
    };
    struct Answer {
        QJsonValue verify;
        const char *opens; // "plan", "totals", "page" or "" for the toast
    };
    const QList<Row> rows{{1, "/1.0/activity/getSuccessFlagArrear", "PropertyFees"},
                          {2, "/1.0/activity/getSuccessFlag", "PropertyActivity"},
                          {3, "/1.0/activity/getSuccessFlagParking", "ParkingFees"}};
    // verify 0 opens the plan screen, 1 the totals, 2 the page at url; 3, -1 or a missing value
    // only toast. Text values are covered too: "1" acts as 1 and "abc" opens the plan screen, as 0
    // does.
    const QList<Answer> answers{{0, "plan"},     {1, "totals"},      {2, "page"},     {3, ""},
                                {"1", "totals"}, {QJsonValue(), ""}, {"abc", "plan"}, {-1, ""}};
    for (const Row &row : rows) {
        for (const Answer &a : answers) {
            SCOPED_TRACE(
                QStringLiteral("tag %1 verify %2").arg(row.tag).arg(pf::describe(a.verify)).toStdString());
            QJsonObject reply{{"url", page}};
            // A null verify stands for an absent key, so it is left out of the reply rather than
            // sent as null.
            if (!a.verify.isNull())
                reply.insert("verify", a.verify);
            answer("GET", row.path, reply);
            // The loading indicator is hidden before each press so every pass starts from the same
            // state.
            delegate->hideLoading();
            list->buttonClicked(row.tag);
            const QString opens = QString::fromLatin1(a.opens);
            // A toast pushes and presents nothing, so the list stays on top and the next answer
            // can run at once.
            if (opens.isEmpty()) {
                EXPECT_TRUE(toasted("网络异常"));
                EXPECT_EQ(navigation->topViewController(), list);
                continue;
            }
            // Parking plans are presented and the other screens pushed, so either change ends the
            // wait.
            ASSERT_TRUE(testsupport::waitFor(
                [&] { return navigation->topViewController() != list || list->presentedViewController(); }));
            settle();
            if (opens == "page") {
                EXPECT_NE(dynamic_cast<PVWebViewController *>(navigation->topViewController()), nullptr);
            } else if (opens == "totals") {
                auto *totals = dynamic_cast<EReduceTwoViewController *>(navigation->topViewController());
                ASSERT_NE(totals, nullptr);
                EXPECT_EQ(totals->activityType, row.model);
            } else if (row.tag == 3) {
                // The parking plan screen is presented in its own flow.
                auto *flow = dynamic_cast<pf::NavigationController *>(list->presentedViewController());
                ASSERT_NE(flow, nullptr);
                EXPECT_NE(dynamic_cast<PrestoreParkingViewController *>(flow->viewControllers().front()),
                          nullptr);
                // The presented flow is dismissed here, and continue skips the pop below, which
                // would find nothing pushed.
                list->dismissViewController(false);
                settle();
                continue;
            } else if (row.tag == 1) {
                EXPECT_NE(dynamic_cast<ENeedPayViewController *>(navigation->topViewController()), nullptr);
            } else {
                EXPECT_NE(dynamic_cast<EReduceViewController *>(navigation->topViewController()), nullptr);
            }
            // Popping back to the list without animation restores the starting state for the next
            // answer.
            navigation->popToViewController(list, false);
            settle();
        }
    }
    // A page address that is not http or https opens nothing.
    answer("GET", "/1.0/activity/getSuccessFlag", {{"verify", 2}, {"url", "javascript:alert(1)"}});
    delegate->hideLoading();
    list->buttonClicked(2);
    EXPECT_TRUE(toasted("网络异常"));
    EXPECT_EQ(navigation->topViewController(), list);
}

TEST_F(HubTest, ADoubleTapOnAKindAsksOnceAndOpensOneScreen)
{
    SharedDataModel::sharedInstance().EPayChildrenMessage = {};
    EReduceListViewController *list = openEntryList();
    ASSERT_NE(list, nullptr);
    // Only the property-fee path is stubbed, with verify 0, which opens the plan screen.
    answer("GET", "/1.0/activity/getSuccessFlag", {{"verify", 0}});
    delegate->hideLoading();
    settle();
    pf::Button *row = nullptr; // the property-fee row: its button covers the row
    // The button is matched by tag 2 and by lying inside the list's view, so a button with the
    // same tag on the hub underneath is not picked.
    for (pf::Button *button : driver().findAll<pf::Button>()) {
        if (button->tag() == 2 && button->isDescendantOf(list->view()))
            row = button;
    }
    ASSERT_NE(row, nullptr);
    const std::size_t depth = navigation->viewControllers().size();
    ASSERT_TRUE(driver().tap(row));
    clock->advance(0.05);
    // The second tap comes 50 ms after the first, while the first press is still being handled.
    ASSERT_TRUE(driver().tap(row));
    ASSERT_TRUE(testsupport::waitFor([&] { return navigation->topViewController() != list; }));
    settle();
    // One request, and exactly one screen more than before the taps, show that the second tap
    // neither asked again nor pushed a duplicate.
    EXPECT_EQ(requestsTo("GET", "/1.0/activity/getSuccessFlag").size(), 1);
    EXPECT_EQ(navigation->viewControllers().size(), depth + 1);
}

TEST_F(HubTest, ShortChildrenListLeavesTheMissingRowBlank)
{
    SharedDataModel::sharedInstance().EPayChildrenMessage = {};
    // The fourth entry has only two children, and a fifth entry follows. The list shows those two,
    // leaves the third row blank, and shows nothing from past the fourth entry.
    describe({entry("a"), entry("b"), entry("c"),
              QJsonObject{{"title", "计划"},
                          {"descText", "说明"},
                          {"children", QJsonArray{entry("冲抵往期费用"), entry("冲抵物业费")}}},
              entry("第五项")});
    EReduceListViewController *list = openEntryList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(showsInOrder({"冲抵往期费用", "冲抵物业费"}));
    EXPECT_FALSE(driver().visibleTexts().contains("冲抵停车费"));
    EXPECT_FALSE(driver().visibleTexts().contains("第五项"));

    // No entry with children, and none stored before: nothing opens.
    SharedDataModel::sharedInstance().EPayChildrenMessage = {};
    describe({entry("a"), entry("b"), entry("c"), entry("d")});
    EPropertyViewController *hub = openHub();
    ASSERT_TRUE(hubShown(hub));
    delegate->hideLoading();
    hub->didPressedeButton();
    settle();
    // The hub stays on top and only toasts.
    EXPECT_EQ(navigation->topViewController(), hub);
    EXPECT_TRUE(toasted("网络错误"));
}

TEST_F(HubTest, SuccessFlagsAreLoggedOnlyAsDebugLinesWithoutTheSignature)
{
    SharedDataModel::sharedInstance().EPayChildrenMessage = {};
    EReduceListViewController *list = openEntryList();
    ASSERT_NE(list, nullptr);
    // The reply carries a name field, so the test can check that reply content never reaches the
    // log.
    answer("GET", "/1.0/activity/getSuccessFlag", {{"verify", 3}, {"name", "张三"}});
    {
        // With debug logging off, neither the verify line nor the request path is written.
        pf::LogCapture quiet;
        delegate->hideLoading();
        list->buttonClicked(2);
        ASSERT_TRUE(toasted("网络异常"));
        EXPECT_FALSE(quiet.contains("冲抵物业费data is"));
        EXPECT_FALSE(quiet.contains("getSuccessFlag"));
    }
    // Debug logging is a global switch, so it is turned back off right after the capture to keep
    // later tests quiet.
    pf::Log::setDebugEnabled(true);
    pf::LogCapture debug;
    delegate->hideLoading();
    list->buttonClicked(2);
    ASSERT_TRUE(toasted("网络异常"));
    pf::Log::setDebugEnabled(false);
    // The debug line joins the entry title and the verify value, 3 here.
    EXPECT_TRUE(debug.contains("冲抵物业费data is 3"));
    EXPECT_TRUE(debug.contains("/1.0/activity/getSuccessFlag"));
    // Every captured line is checked: no sign= or key= parameter, and not the name from the reply.
    for (const QString &line : debug.lines()) {
        EXPECT_FALSE(line.contains("sign=") || line.contains("key=") || line.contains("张三"))
            << line.toStdString();
    }
}
