// Screenshots of the complaint and repair screens on both window heights, for looking at.
#include "app/repairs/CommentViewController.h"
#include "app/repairs/ComplainDetailViewController.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/ComplaintRepairsViewController.h"
#include "app/repairs/EShiFuViewController.h"
#include "app/repairs/IntroduceViewController.h"
#include "app/repairs/PersonDetailViewController.h"
#include "app/repairs/PersonRepairTypeViewController.h"
#include "app/repairs/RecordViewController.h"
#include "app/repairs/RepairDetailViewController.h"
#include "app/repairs/RepairSureViewController.h"
#include "app/repairs/RepairViewController.h"
#include "app/repairs/SelectStoreViewController.h"
#include "app/repairs/SendMsgViewController.h"
#include "app/repairs/SureViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/web/WebView.h"
#include "tests/repairs/RepairFixture.h"
#include "tests/support/ShownPictures.h"

namespace {

// Screenshot fixture parameterised by window height, so each test below runs once for every height
// given to INSTANTIATE_TEST_SUITE_P (568 and 480).
class RepairScreenshotsTest : public RepairFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RepairFixture::SetUp();
        // Only a height other than 568 reopens the window, so 568 is the height
        // RepairFixture::SetUp already gives. At 480 the window is reopened before any screen is
        // pushed.
        if (GetParam() != 568)
            reopenAt(GetParam());
    }
    // Settles, waits up to 5000 ms for server pictures, settles again so the layout after they
    // land is drawn, then saves the shot as "<name>-<height>", e.g. "entry-complaint-480". The
    // wait's result is not checked, so when the pictures are late the shot is still taken once the
    // 5 seconds are up.
    void shoot(const QString &name)
    {
        settle();
        // Pictures from the server arrive before the shot.
        testsupport::waitFor([&] { return testsupport::picturesShown(driver()); }, 5000);
        settle();
        EXPECT_TRUE(
            driver().saveScreenshot(screenshotPath(QStringLiteral("%1-%2").arg(name).arg(GetParam()))));
    }
    // Pushes the screen and waits up to kEngineWaitMs for `ready`. A failed wait is recorded as a
    // test failure, but the pointer is still returned so the remaining shots go on. Callers wrap
    // their lambdas in std::function because T is deduced from both parameters, and a lambda
    // cannot deduce std::function<bool(T *)>.
    template <class T> T *open(std::unique_ptr<T> screen, const std::function<bool(T *)> &ready)
    {
        T *shown = push(std::move(screen));
        EXPECT_TRUE(testsupport::waitFor([&] { return ready(shown); }, testsupport::kEngineWaitMs));
        return shown;
    }
    // Solid 600x450 picture whose colour cycles through five, picked by i modulo 5, e.g. i = 7
    // takes colours[2]. The five photos fillForm adds therefore all look different.
    static QImage photo(int i)
    {
        static const QColor colours[] = {QColor(231, 76, 60), QColor(46, 204, 113), QColor(52, 152, 219),
                                         QColor(241, 196, 15), QColor(155, 89, 182)};
        QImage image(600, 450, QImage::Format_RGB32);
        image.fill(colours[i % 5]);
        return image;
    }
    // Works with any form that has openAlbum() and textNotice(). It adds five photos, each through
    // the album sheet button and the picker, then types the description. Ending editing on the
    // window leaves no field focused in the shot.
    template <class Form> void fillForm(Form *form)
    {
        for (int i = 0; i < 5; ++i) {
            form->openAlbum();
            tapSheetButton("从手机相片选择");
            answerPicker(photo(i));
            settle();
        }
        driver().typeText(form->textNotice(), "三楼楼道的灯不亮了，晚上出入很不方便，请尽快安排维修。");
        delegate->window()->endEditing(true);
    }
};

} // namespace

TEST_P(RepairScreenshotsTest, EntryScreensFormsAndConfirmations)
{
    push(std::make_unique<ComplaintRepairsViewController>());
    shoot("entry-complaint");
    // The repair entry is ready once its URL string is set.
    open(std::make_unique<EShiFuViewController>(),
         std::function<bool(EShiFuViewController *)>(
             [](EShiFuViewController *s) { return !s->strUrl.isEmpty(); }));
    shoot("entry-repair");

    // Page type 2 is shot as the repair form and 3 as the complaint form.
    for (int type : {2, 3}) {
        auto form = std::make_unique<ComplaintRepairDetailViewController>();
        form->setIPageType(type);
        auto *shown =
            open(std::move(form),
                 std::function<bool(ComplaintRepairDetailViewController *)>(
                     [](ComplaintRepairDetailViewController *f) { return f->arrTypeID.size() == 3; }));
        fillForm(shown);
        shown->popupView(nullptr, 1);
        shoot(type == 2 ? "form-repair" : "form-complaint");
        // Only the repair form also gets the action sheet, photo viewer and bottom-of-form shots.
        if (type == 2) {
            shown->openAlbum();
            shoot("form-action-sheet");
            // The sheet is cancelled before the second photo is opened. popViewController then
            // returns from the viewer to the same form, which keeps its photos and text.
            tapSheetButton("取消");
            shown->openIndex(1);
            shoot("photo-viewer");
            navigation->popViewController(false);
            // The form scrolled to its bottom.
            shown->scrollMain()->setContentOffset(QPointF(0, shown->scrollMain()->contentSize().height() -
                                                                 shown->scrollMain()->frame().height()));
            shoot("form-repair-bottom");
        }
    }

    // Confirmation screens get an order id and a create time as strings. They are pushed with
    // push() instead of open() because no server reply is waited for.
    auto sure = std::make_unique<SureViewController>();
    sure->setStrOrderID("1024");
    sure->setStrCreateTime("1418212345");
    push(std::move(sure));
    shoot("confirm-complaint");
    auto repair = std::make_unique<RepairSureViewController>();
    repair->setStrOrderID("1025");
    repair->setStrCreateTime("1418212345");
    push(std::move(repair));
    shoot("confirm-repair");
}

TEST_P(RepairScreenshotsTest, PersonalRoadAndTheCompactSender)
{
    open(std::make_unique<PersonRepairTypeViewController>(),
         std::function<bool(PersonRepairTypeViewController *)>(
             [](PersonRepairTypeViewController *s) { return s->arrType().size() == 3; }));
    shoot("personal-categories");
    // Two store types, each shot under its own name, e.g. "personal-shops-1".
    for (const char *type : {"1", "3"}) {
        auto shops = std::make_unique<SelectStoreViewController>();
        shops->strType = type;
        shops->strCommunityID = "1001";
        open(std::move(shops),
             std::function<bool(SelectStoreViewController *)>(
                 [](SelectStoreViewController *s) { return s->tableType() || s->notice(); }));
        shoot(QString("personal-shops-") + type);
    }
    auto intro = std::make_unique<IntroduceViewController>();
    intro->strStore = "3001";
    intro->strCommunityID = "1001";
    // Ready once the loading indicator exists and has stopped.
    open(std::move(intro), std::function<bool(IntroduceViewController *)>([](IntroduceViewController *s) {
             return s->activityIndicatorView() && !s->activityIndicatorView()->isAnimating();
         }));
    shoot("personal-shop-page");
    auto form = std::make_unique<PersonDetailViewController>();
    form->strStore = "3001";
    auto *shown =
        open(std::move(form), std::function<bool(PersonDetailViewController *)>(
                                  [](PersonDetailViewController *f) { return f->textNotice() != nullptr; }));
    fillForm(shown);
    shoot("form-personal");

    // Back to the root before the compact sender is presented over it.
    navigation->popToRootViewController(false);
    settle();
    // release() leaves only a raw pointer; the unique_ptr no longer deletes the presented
    // controller.
    auto *sender = SendMsgViewController::initWithPage(2).release();
    navigation->presentViewController(sender, false);
    testsupport::waitFor([&] { return sender->categorys.size() == 3; });
    sender->typePressed();
    settle();
    // Picks row 1 of section 0 in the category popup.
    sender->mPopupView()->selectItem(
        sender->mPopupView()->mTableView()->cellForRowAtIndexPath(pf::IndexPath{0, 1}));
    sender->contentView()->setText("地下车库的灯坏了好几盏");
    sender->photoPressed();
    tapSheetButton("相册");
    answerPicker(photo(2));
    shoot("sender");
    // The submit goes to the fixture's server; the result view appears once it answers.
    sender->submitPressed();
    testsupport::waitFor([&] { return sender->resultView() != nullptr; });
    shoot("sender-result");
}

TEST_P(RepairScreenshotsTest, RecordsDetailsAndRating)
{
    for (int kind : {0, 1, 2}) {
        // Record screens are made through the screen registry by name, with "modelview" set to 0,
        // 1 or 2. The static_cast relies on that name giving a RecordViewController.
        std::unique_ptr<pf::ViewController> made =
            pf::ScreenRegistry::shared().create("RecordViewController", {{"modelview", kind}});
        auto *records =
            open(std::unique_ptr<RecordViewController>(static_cast<RecordViewController *>(made.release())),
                 std::function<bool(RecordViewController *)>(
                     [](RecordViewController *s) { return !s->dataArray().isEmpty(); }));
        shoot(QStringLiteral("records-%1").arg(kind));
        EXPECT_FALSE(records->dataArray().isEmpty());
        // Each kind starts from the root, so the shots do not stack.
        navigation->popToRootViewController(false);
        settle();
    }

    auto *repairs = open(std::make_unique<RepairViewController>(),
                         std::function<bool(RepairViewController *)>(
                             [](RepairViewController *s) { return !s->arrPublic().isEmpty(); }));
    shoot("repair-records-public");
    // Tapping the personal tab fills a second list, which is waited for separately.
    driver().tapText("个人报修");
    EXPECT_TRUE(testsupport::waitFor([&] { return !repairs->arrPerson().isEmpty(); }));
    shoot("repair-records-personal");
    navigation->popToRootViewController(false);
    settle();

    auto complaint = std::make_unique<ComplainDetailViewController>();
    complaint->cId = "303";
    complaint->categoryName = "服务态度";
    complaint->strRequestType = "2";
    auto *detail = open(std::move(complaint),
                        std::function<bool(ComplainDetailViewController *)>(
                            [](ComplainDetailViewController *s) { return s->scrollView() != nullptr; }));
    shoot("complaint-detail");
    // The fake clock moves half a second after the tap, so the opened state is what gets shot.
    driver().tap(detail->openButton());
    clock->advance(0.5);
    shoot("complaint-detail-open");
    navigation->popToRootViewController(false);
    settle();

    auto record = std::make_unique<RepairDetailViewController>();
    record->repairID = "102";
    record->status = 2;
    open(std::move(record), std::function<bool(RepairDetailViewController *)>(
                                [](RepairDetailViewController *s) { return s->statusLabel() != nullptr; }));
    shoot("repair-record-detail");
    navigation->popToRootViewController(false);
    settle();

    auto rating = std::make_unique<CommentViewController>();
    rating->strComplain_id = "303";
    rating->strType = "2";
    // The rating screen needs no server data, so it is pushed directly and a rating is tapped
    // before the shot.
    push(std::move(rating));
    driver().tapText("不满意");
    shoot("rating");
}

// Every test runs at 568 and again at 480.
INSTANTIATE_TEST_SUITE_P(Heights, RepairScreenshotsTest, ::testing::Values(568, 480));
