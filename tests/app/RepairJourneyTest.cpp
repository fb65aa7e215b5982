// A resident's complaint and repair journeys with the whole app against the local server: a public repair
// with three photos from the home grid's "E维修", the personal-repair road from "便民维修" to its
// confirmation, and rating a finished complaint and a finished personal repair from the records.
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/home/HomeViewController.h"
#include "app/repairs/CommentViewController.h"
#include "app/repairs/ComplainDetailViewController.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/EShiFuViewController.h"
#include "app/repairs/IntroduceViewController.h"
#include "app/repairs/MRZoomScrollView.h"
#include "app/repairs/PersonDetailViewController.h"
#include "app/repairs/PersonRepairTypeViewController.h"
#include "app/repairs/PicCell.h"
#include "app/repairs/RecordViewController.h"
#include "app/repairs/RepairOrderDetailViewController.h"
#include "app/repairs/RepairSureViewController.h"
#include "app/repairs/RepairViewController.h"
#include "app/repairs/SelectStoreViewController.h"
#include "app/repairs/ShowPhotoViewController.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/ColorPopupView.h"
#include "app/views/NetImageView.h"
#include "platform/device/StandInDevices.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/web/WebView.h"
#include "tests/app/AppFixture.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Each test starts the app and logs in, then drives either the home tab's stack or the personal
// tab's stack and checks what the screens sent by filtering the local server's request log by
// method and path.
class RepairJourneyTest : public AppFixture {
protected:
    // The intro was seen on an earlier start.
    void beforeStart() override { LocalData::updateFlagOfHistoryRecord(); }

    // A fatal failure inside these calls only returns from this helper, so every test checks
    // HasFatalFailure right after calling it.
    void logIn()
    {
        app->launch();
        logInAndSettle();
    }
    // Index 0 is the first tab's stack and index 4 the fifth, the tab that "我" selects; the
    // personal helpers below read only the latter.
    pf::NavigationController *homeStack() const { return frame()->navigationControllers().at(0); }
    pf::NavigationController *personalStack() const { return frame()->navigationControllers().at(4); }
    // Polls with events processed until the personal stack's top is a T; a timeout is not asserted
    // here, so the result is nullptr then and callers check it.
    template <class T> T *waitForPersonalTop()
    {
        testsupport::waitFor([&] {
            QCoreApplication::processEvents();
            return dynamic_cast<T *>(personalStack()->viewControllers().back()) != nullptr;
        });
        // Settling before the cast lets the new screen lay out before its views are read or
        // tapped.
        settle();
        return dynamic_cast<T *>(personalStack()->viewControllers().back());
    }
    // Sends the rating shown on top of the personal tab and waits for the return to its root.
    void sendRating(bool satisfied, const QString &remark)
    {
        auto *rating = waitForPersonalTop<CommentViewController>();
        ASSERT_NE(rating, nullptr);
        // The satisfied choice needs no tap: the personal-repair test sends score 1 without
        // touching it.
        if (!satisfied) {
            ASSERT_TRUE(driver().tapText("不满意"));
        }
        ASSERT_TRUE(driver().typeText(rating->textComment(), remark));
        // Ending the edit and moving the clock one second lets the keyboard go down before "提交" is
        // tapped.
        app->delegate().window()->endEditing(true);
        clock->advance(1);
        ASSERT_TRUE(driver().tapText("提交"));
        // Settling inside the poll lets the request answer and the pops run; a stack of one means
        // the app is back at the personal centre.
        ASSERT_TRUE(testsupport::waitFor([&] {
            settle();
            return personalStack()->viewControllers().size() == 1;
        }));
    }
    pf::ViewController *top() const { return homeStack()->viewControllers().back(); }
    template <class T> T *waitForTop()
    {
        // As in waitForPersonalTop, a timeout gives nullptr rather than failing here.
        testsupport::waitFor([&] { return dynamic_cast<T *>(top()) != nullptr; });
        settle();
        return dynamic_cast<T *>(top());
    }
    // Taps the home grid's entry that shows `text`.
    bool tapGridItem(const QString &text)
    {
        // The wait's result is not checked: a missing text gives a null view, the loop skips, and
        // the helper returns false.
        testsupport::waitFor([&] { return driver().findByText(text) != nullptr; });
        pf::View *view = driver().findByText(text);
        // The found label is only the cell's caption, so the walk climbs superviews to the
        // collection view cell, which is what takes the tap.
        while (view && !dynamic_cast<pf::CollectionViewCell *>(view))
            view = view->superview();
        return view && driver().tap(view);
    }
    QList<server::RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests()) {
            // The path is matched exactly and the log's order is kept, so last() is the newest
            // matching request.
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }
    static QMap<QString, QString> fields(const server::RecordedRequest &request)
    {
        // A repeated form name keeps its last value, because QMap::insert replaces an existing
        // key.
        QMap<QString, QString> map;
        for (const auto &[name, value] : request.form)
            map.insert(name, value);
        return map;
    }
};

} // namespace

TEST_F(RepairJourneyTest, APublicRepairWithThreePhotosFromTheHomeGrid)
{
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapGridItem("E维修"));
    auto *entry = waitForTop<EShiFuViewController>();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(driver().tap(driver().findByTag(EShiFuViewController::PublicRepairTag)));
    auto *form = waitForTop<ComplaintRepairDetailViewController>();
    ASSERT_NE(form, nullptr);
    // The three repair types must arrive before the type picker has rows to show.
    ASSERT_TRUE(testsupport::waitFor([&] { return form->arrTypeID.size() == 3; }));
    settle();

    // The placeholder's superview is what opens the picker; the label itself is tapped through its
    // parent.
    ASSERT_TRUE(driver().tap(driver().findByText("请选择报修类型")->superview()));
    settle();
    pf::View *row = driver().findByText("公共照明");
    // Climbs from the text to its table cell, as tapGridItem does for grid cells.
    while (row && !dynamic_cast<pf::TableViewCell *>(row))
        row = row->superview();
    ASSERT_TRUE(row && driver().tap(row));
    settle();
    for (QColor colour : {Qt::red, Qt::green, Qt::blue}) {
        form->openAlbum();
        ASSERT_TRUE(driver().tapText("从手机相片选择"));
        QImage photo(1200, 1600, QImage::Format_RGB32);
        photo.fill(colour);
        ASSERT_TRUE(app->devices().imagePicker.answerWithImage(photo));
        settle();
    }
    ASSERT_EQ(form->photos().count(), 3);
    // Typing gives the field focus and real key input; setText then puts the whole remark in at
    // once.
    ASSERT_TRUE(driver().typeText(form->textNotice(), "三楼楼道的灯不亮了"));
    form->textNotice()->setText("三楼楼道的灯不亮了，晚上很危险");
    app->delegate().window()->endEditing(true);
    settle();
    shoot("repair-01-form.png");
    pf::ScrollView *scroll = form->scrollMain();
    // Scrolls to the bottom (content height minus visible height) so the submit button lies in
    // view before it is tapped.
    scroll->setContentOffset(QPointF(0, scroll->contentSize().height() - scroll->frame().height()));
    ASSERT_TRUE(driver().tap(form->btnSubmit()));
    auto *done = waitForTop<RepairSureViewController>();
    ASSERT_NE(done, nullptr);

    // Three photo uploads and a single repair filing are expected before the confirmation shows.
    const QList<server::RecordedRequest> uploads = requestsTo("POST", "/1.0/photo");
    ASSERT_EQ(uploads.size(), 3);
    const QList<server::RecordedRequest> repairs = requestsTo("POST", "/1.0/repair");
    ASSERT_EQ(repairs.size(), 1);
    const QMap<QString, QString> sent = fields(repairs.last());
    EXPECT_EQ(sent.value("type"), "2");
    EXPECT_EQ(sent.value("v"), "2");
    EXPECT_EQ(sent.value("category_id"), "12");
    // Community, mobile and name come from the logged-in resident; picture_id joins the three
    // uploads' ids with "|".
    EXPECT_EQ(sent.value("community_id"), "1001");
    EXPECT_EQ(sent.value("mobile"), "13800138000");
    EXPECT_EQ(sent.value("username"), "张三");
    EXPECT_EQ(sent.value("picture_id"), "501|502|503");
    EXPECT_TRUE(driver().visibleTexts().contains("订单编号 ：1024"));
    shoot("repair-02-confirmation.png");

    // "完成" returns to a form left empty: tapping "提交报修" again files nothing twice.
    ASSERT_TRUE(driver().tap(driver().findByTag(RepairSureViewController::kButtonTag)));
    settle();
    ASSERT_EQ(waitForTop<ComplaintRepairDetailViewController>(), form);
    EXPECT_TRUE(form->textNotice()->text().isEmpty());
    EXPECT_EQ(form->photos().count(), 0);
    // With no text or photos left, submitting must not file a second repair: the count stays at
    // one.
    ASSERT_TRUE(driver().tap(form->btnSubmit()));
    settle();
    EXPECT_EQ(requestsTo("POST", "/1.0/repair").size(), 1);
}

TEST_F(RepairJourneyTest, ThePersonalRoadFromItsGridItemToTheConfirmation)
{
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapGridItem("便民维修"));
    auto *types = waitForTop<PersonRepairTypeViewController>();
    ASSERT_NE(types, nullptr);
    // The three categories must load before the first row can be tapped.
    ASSERT_TRUE(testsupport::waitFor([&] { return types->arrType().size() == 3; }));
    settle();
    ASSERT_TRUE(driver().tap(types->myTableView()->cellForRowAtIndexPath(pf::IndexPath{0, 0})));
    auto *shops = waitForTop<SelectStoreViewController>();
    ASSERT_NE(shops, nullptr);
    // The shop table exists only once the shops have loaded.
    ASSERT_TRUE(testsupport::waitFor([&] { return shops->tableType() != nullptr; }));
    settle();
    ASSERT_TRUE(driver().tap(shops->tableType()->cellForRowAtIndexPath(pf::IndexPath{0, 0})));
    auto *intro = waitForTop<IntroduceViewController>();
    ASSERT_NE(intro, nullptr);
    // The right button is tapped only after the introduction's web view exists.
    ASSERT_TRUE(testsupport::waitFor([&] { return intro->webViewMain() != nullptr; }));
    ASSERT_TRUE(driver().tap(intro->rightButton()));
    auto *form = waitForTop<PersonDetailViewController>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return form->textNotice() != nullptr; }));
    settle();
    form->textNotice()->setText("洗衣机不转了，请师傅上门看看");
    ASSERT_TRUE(driver().tap(form->btnSubmit()));
    auto *done = waitForTop<RepairSureViewController>();
    ASSERT_NE(done, nullptr);
    // The confirmation's order number is the one the screen holds, not a fixed value.
    EXPECT_TRUE(driver().visibleTexts().contains("订单编号 ：" + done->strOrderID));

    // Every request of the road names the resident's community.
    EXPECT_EQ(requestsTo("GET", "/1.0/personalRepairsInfo/getCategory").last().queryValue("community_id"),
              "1001");
    // Each request of the road is a GET carrying community_id in its query string.
    EXPECT_EQ(requestsTo("GET", "/1.0/personalRepairsInfo/getShop").last().queryValue("community_id"),
              "1001");
    EXPECT_EQ(requestsTo("GET", "/1.0/shop/3001").last().queryValue("community_id"), "1001");
    // Shop 3001 and category 1 are the first rows tapped above, carried through to the creating
    // POST.
    const QMap<QString, QString> sent = fields(requestsTo("POST", "/1.0/personalRepairsInfo/create").last());
    EXPECT_EQ(sent.value("community_id"), "1001");
    EXPECT_EQ(sent.value("shop_id"), "3001");
    EXPECT_EQ(sent.value("category_id"), "1");
    EXPECT_EQ(sent.value("mobile"), "13800138000");
}

TEST_F(RepairJourneyTest, RateAFinishedComplaintFromTheComplaintRecords)
{
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver().tapText("我"));
    settle();
    ASSERT_TRUE(tapCell("投诉记录"));
    auto *records = waitForPersonalTop<RecordViewController>();
    ASSERT_NE(records, nullptr);
    // Seven complaint records are expected from the samples before the list is used.
    ASSERT_TRUE(testsupport::waitFor([&] { return records->dataArray().size() == 7; }));
    settle();
    shoot("records-complaints.png");

    // The finished complaint, its timeline opened.
    ASSERT_TRUE(tapCell("小区垃圾清运不及时"));
    auto *detail = waitForPersonalTop<ComplainDetailViewController>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return detail->scrollView() != nullptr; }));
    settle();
    // Opening the timeline animates, so the clock moves half a second before the state is read.
    ASSERT_TRUE(driver().tap(detail->openButton()));
    clock->advance(0.5);
    EXPECT_TRUE(detail->isOpen());
    // Once open, the rating button sits 80 below the timeline's height.
    EXPECT_EQ(detail->commentButton()->frame().y(), detail->flowHeight() + 80);

    // A thumbnail from the server, scrolled into view below the timeline, opens in the viewer.
    detail->scrollView()->setContentOffset(QPointF(0, detail->viewPhoto()->frame().y()), false);
    // The scroll puts the photo row in view so its first thumbnail can be tapped.
    settle();
    auto *row = dynamic_cast<PicCell *>(detail->photoTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(driver().tap(row->btnPhoto(0)));
    auto *viewer = waitForPersonalTop<ShowPhotoViewController>();
    ASSERT_NE(viewer, nullptr);
    // The viewer's address is the server's file path under its base URL, and the image must
    // actually load.
    EXPECT_EQ(viewer->strImage, server.baseUrl() + "/files/repair_photo_8.jpg");
    EXPECT_TRUE(
        testsupport::waitFor([&] { return !viewer->zoomScrollView()->imageView()->image().isNull(); }));
    // Popping returns to the complaint detail, whose rating button is used next.
    personalStack()->popViewController(false);
    settle();

    // Rated "不满意" with a remark: the server has it and the app is back at the personal centre.
    detail->scrollView()->setContentOffset(QPointF(0, detail->commentButton()->frame().y()), false);
    settle();
    ASSERT_TRUE(driver().tap(detail->commentButton()));
    sendRating(false, "处理太慢");
    // A fatal failure in sendRating only left the helper, so the test stops here.
    if (HasFatalFailure())
        return;
    const QList<server::RecordedRequest> sent = requestsTo("POST", "/1.0/complain/comments");
    ASSERT_EQ(sent.size(), 1);
    // "不满意" is sent as is_consent 0, with the remark as final_evaluate_note.
    EXPECT_EQ(fields(sent.first()),
              (QMap<QString, QString>{
                  {"complain_id", "303"}, {"is_consent", "0"}, {"final_evaluate_note", "处理太慢"}}));
}

TEST_F(RepairJourneyTest, RateAFinishedPersonalRepairFromTheRepairRecords)
{
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver().tapText("我"));
    settle();
    // Repair records sit under the order records, so two taps are needed.
    ASSERT_TRUE(tapCell("订单记录"));
    settle();
    ASSERT_TRUE(tapCell("报修记录"));
    auto *records = waitForPersonalTop<RepairViewController>();
    ASSERT_NE(records, nullptr);
    // The public list loads first; the personal list loads only after its tab is tapped.
    ASSERT_TRUE(testsupport::waitFor([&] { return records->arrPublic().size() == 10; }));
    ASSERT_TRUE(driver().tapText("个人报修"));
    ASSERT_TRUE(testsupport::waitFor([&] { return records->arrPerson().size() == 10; }));
    settle();

    ASSERT_TRUE(tapCell("入户门锁坏了"));
    auto *detail = waitForPersonalTop<RepairOrderDetailViewController>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return detail->scrollView() != nullptr; }));
    settle();
    // The detail shows order 203, the id the rating must send as repairs_id.
    EXPECT_TRUE(driver().visibleTexts().contains("报修单 ：203"));
    ASSERT_TRUE(driver().tap(detail->commentButton()));
    sendRating(true, "师傅很专业");
    if (HasFatalFailure())
        return;
    const QList<server::RecordedRequest> sent = requestsTo("POST", "/1.0/personalRepairsInfo/score");
    ASSERT_EQ(sent.size(), 1);
    // Satisfied is sent as score 1 with the remark as content.
    EXPECT_EQ(fields(sent.first()),
              (QMap<QString, QString>{{"repairs_id", "203"}, {"score", "1"}, {"content", "师傅很专业"}}));
}
