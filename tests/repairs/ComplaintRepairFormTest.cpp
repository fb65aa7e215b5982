// The complaint and public-repair form against the local server: its checks, the photos with their rows,
// files and viewer, the upload chain and the submission, the community switch and the hand-over.
#include "app/account/CommunityViewController.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/MRZoomScrollView.h"
#include "app/repairs/PersonDetailViewController.h"
#include "app/repairs/PhotoUploadChain.h"
#include "app/repairs/RepairSureViewController.h"
#include "app/repairs/SureViewController.h"
#include "app/shell/ReloadButton.h"
#include "app/views/NetImageView.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "tests/repairs/RepairFixture.h"
#include "tests/support/KeyboardLook.h"

#include <QFile>
#include <QImageReader>

namespace {

// Fixture over RepairFixture; its helpers act as a resident would (sheet buttons, the picker,
// scrolling to the submit button) so that each test goes through the form's own handlers.
class ComplaintRepairFormTest : public RepairFixture {
protected:
    // Forms of page type 2 or 3 are ready once their three category ids have arrived; other page
    // types are ready once the description view exists. A form that never gets ready fails the
    // expectation but is still returned.
    ComplaintRepairDetailViewController *openForm(int pageType)
    {
        auto form = std::make_unique<ComplaintRepairDetailViewController>();
        form->setIPageType(pageType);
        ComplaintRepairDetailViewController *shown = push(std::move(form));
        if (pageType == 2 || pageType == 3)
            EXPECT_TRUE(testsupport::waitFor([&] { return shown->arrTypeID.size() == 3; }));
        else
            EXPECT_TRUE(testsupport::waitFor([&] { return shown->textNotice() != nullptr; }));
        settle();
        return shown;
    }
    void describe(ComplaintRepairDetailViewController *form, const QString &text)
    {
        form->textNotice()->setText(text);
    }
    // Opens the category popup and selects row `row` of its table. The category id that gets sent
    // comes from this row, e.g. row 1 gives 12 on a repair form and 22 on a complaint form.
    void chooseCategory(ComplaintRepairDetailViewController *form, int row)
    {
        form->didPressedSelect();
        ASSERT_NE(form->mPopupView(), nullptr);
        form->mPopupView()->selectItem(
            form->mPopupView()->mTableView()->cellForRowAtIndexPath(pf::IndexPath{0, row}));
        settle();
    }
    // Adds a photo the way a resident does: the camera slot, "从手机相片选择", the picker.
    void addPhoto(ComplaintRepairDetailViewController *form, const QImage &image)
    {
        form->openAlbum();
        ASSERT_TRUE(tapSheetButton("从手机相片选择"));
        settle();
        ASSERT_TRUE(answerPicker(image));
        settle();
    }
    // Scrolls the form to its end and taps the submit button.
    void submit(ComplaintRepairDetailViewController *form)
    {
        // The offset is clamped at 0, so a form shorter than its scroll view is not scrolled at
        // all before the tap.
        pf::ScrollView *scroll = form->scrollMain();
        scroll->setContentOffset(
            QPointF(0, qMax(0.0, scroll->contentSize().height() - scroll->frame().height())));
        EXPECT_TRUE(driver().tap(form->btnSubmit()));
    }
};

// Decodes the bytes of a multipart file part, so tests can check the size and pixels of what was
// uploaded.
QImage decoded(const server::RecordedPart &part)
{
    return QImage::fromData(part.data);
}

} // namespace

// Length is counted in characters, untrimmed: ten characters fail, eleven pass, including ten
// spaces plus one letter. The category check comes only after the length check.
TEST_F(ComplaintRepairFormTest, TheDescriptionMustBeLongerThanTenUnitsAndACategoryChosen)
{
    struct Case {
        int pageType;
        QString text;
        QString toast; // empty: nothing shown
    };
    const QString tooShort = "所填写的内容需要超过10个字！";
    const Case cases[] = {
        {2, "0123456789", tooShort},
        {2, "01234567890", "请选择报修类型 ！"},
        {3, "          a", "请选择投诉类型 ！"}, // untrimmed: ten spaces and a letter pass
        {3, "一二三四五六七八九十", tooShort},
        {1, "01234567890", ""},
    };
    for (const Case &c : cases) {
        ComplaintRepairDetailViewController *form = openForm(c.pageType);
        describe(form, c.text);
        submit(form);
        if (c.toast.isEmpty())
            EXPECT_TRUE(hudText().isEmpty()) << c.pageType;
        else
            EXPECT_EQ(hudText(), c.toast) << c.pageType << " " << c.text.toStdString();
        settle();
        // Each case starts from a new form, so text and category from one case cannot carry into
        // the next.
        navigation->popToRootViewController(false);
        settle();
    }
    // No case sends a submission or a photo.
    EXPECT_TRUE(requestsTo("POST", "/1.0/repair").isEmpty());
    EXPECT_TRUE(requestsTo("POST", "/1.0/complain").isEmpty());
    EXPECT_TRUE(requestsTo("POST", "/1.0/photo").isEmpty());
}

TEST_F(ComplaintRepairFormTest, PageTypesGiveTheirTextsAndTheContactBlockShowsTheCustomer)
{
    ComplaintRepairDetailViewController *repair = openForm(2);
    const QStringList texts = driver().visibleTexts();
    for (const char *text : {"公共报修详情", "目前您报修的小区为 ：", "选择报修的类型 ：", "请选择报修类型",
                             "请描述报修的内容", "准确无误，提交报修", "您的联系信息 :", "翠湖花园"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // Name and mobile are joined with a full-width comma. The address and community id come from
    // the customer reply and are later sent as username, mobile and community_id.
    EXPECT_EQ(repair->lblName()->text(), "张三，13800138000");
    EXPECT_EQ(repair->lblAddress()->text(), "广东省广州市天河区翠湖花园1栋1201");
    EXPECT_EQ(repair->strCommunityID, "1001");

    ComplaintRepairDetailViewController *bare = openForm(1);
    EXPECT_TRUE(driver().visibleTexts().contains("个人报修详情"));
    // The personal form has no type row, so its camera block starts 10 points from the top.
    EXPECT_EQ(bare->lblType(), nullptr);
    EXPECT_EQ(bare->viewCamera()->frame().top(), 10);
    // The category list is asked once across both forms.
    EXPECT_TRUE(requestsTo("GET", "/1.0/repairCategory").size() == 1);
}

// Both form kinds wait for /1.0/customer before building. When it fails, or replies with nothing,
// they show ReloadButton::kText in place of the form, and there is no description view yet.
TEST_F(ComplaintRepairFormTest, AFailedCustomerRequestLeavesWordsInTheFormsPlaceThatAskAgain)
{
    // The public repair form, and the personal one that builds from the same reply.
    const struct {
        const char *name;
        server::ApiReply failure;
        std::function<std::unique_ptr<RepairFormBase>()> make;
    } cases[] = {
        {"public repair, status 500", server::ApiReply::empty(500),
         [] {
             auto form = std::make_unique<ComplaintRepairDetailViewController>();
             form->setIPageType(2);
             return form;
         }},
        {"personal repair, empty reply", server::ApiReply::empty(),
         [] { return std::make_unique<PersonDetailViewController>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // The override captures the loop's case by reference, so it answers only with this case's
        // failure.
        server.setFault([&](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
            if (request.path == "/1.0/customer")
                return c.failure;
            return std::nullopt;
        });
        RepairFormBase *form = push(c.make());
        ASSERT_TRUE(
            testsupport::waitFor([&] { return driver().visibleTexts().contains(ReloadButton::kText); }));
        EXPECT_EQ(form->textNotice(), nullptr);

        // One tap (a second finds the words gone) asks once and builds the form.
        server.setFault({});
        settle();
        ASSERT_TRUE(driver().tapText(ReloadButton::kText));
        // The second tap must find nothing: the words go on the first tap, so the request cannot
        // be sent twice.
        EXPECT_FALSE(driver().tapText(ReloadButton::kText));
        ASSERT_TRUE(testsupport::waitFor([&] { return form->btnSubmit() != nullptr; }));
        settle();
        // Two requests: the failed one and the one the tap sent.
        EXPECT_EQ(requestsTo("GET", "/1.0/customer").size(), 2);
        EXPECT_TRUE(driver().visibleTexts().contains("准确无误，提交报修"));
        EXPECT_FALSE(driver().visibleTexts().contains(ReloadButton::kText));
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(ComplaintRepairFormTest, PictureIdCarriesTheUploadedIdsInPhotoOrder)
{
    struct Case {
        int pageType;
        int photos;
        QString path;
    };
    // Covers no photos, one photo on a complaint form and three photos on a repair form.
    for (const Case &c :
         {Case{2, 0, "/1.0/repair"}, Case{3, 1, "/1.0/complain"}, Case{2, 3, "/1.0/repair"}}) {
        server.clearRequests();
        ComplaintRepairDetailViewController *form = openForm(c.pageType);
        chooseCategory(form, 1);
        for (int i = 0; i < c.photos; ++i)
            addPhoto(form, picture(600, 800));
        // The spaces are kept here so the sent content can be checked as untrimmed.
        describe(form, "  电梯门关不上，已经两天了  ");
        submit(form);
        ASSERT_TRUE(waitForRequest("POST", c.path)) << c.photos;
        // The wait's result is not checked; whichever confirmation type is on top is checked
        // further down.
        testsupport::waitFor([&] { return dynamic_cast<SubmissionConfirmation *>(top()) != nullptr; });
        settle();
        const QList<server::RecordedRequest> uploads = requestsTo("POST", "/1.0/photo");
        ASSERT_EQ(uploads.size(), c.photos);
        for (const server::RecordedRequest &upload : uploads) {
            const server::RecordedPart *part = filePart(upload);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->fileName, "photo.jpg");
            EXPECT_EQ(part->contentType, "image/jpeg");
            // Each 600×800 picture is stored, and so uploaded, at 300 wide, which gives 300×400.
            EXPECT_EQ(decoded(*part).size(), QSize(300, 400));
        }
        const QMap<QString, QString> sent = fields(requestsTo("POST", c.path).last());
        EXPECT_EQ(sent.value("category_id"), c.pageType == 2 ? "12" : "22");
        EXPECT_EQ(sent.value("content"), "  电梯门关不上，已经两天了  ");
        EXPECT_EQ(sent.value("community_id"), "1001");
        EXPECT_EQ(sent.value("username"), "张三");
        EXPECT_EQ(sent.value("mobile"), "13800138000");
        EXPECT_EQ(sent.value("v"), "2");
        // Only repair submissions carry type = 2.
        EXPECT_EQ(sent.contains("type"), c.pageType == 2);
        if (c.pageType == 2) {
            EXPECT_EQ(sent.value("type"), "2");
        }
        // picture_id is left out with no photos; with several it joins the ids in photo order with
        // "|", e.g. 502|503|504.
        EXPECT_EQ(sent.contains("picture_id"), c.photos > 0);
        if (c.photos == 1) {
            EXPECT_EQ(sent.value("picture_id"), "501");
        }
        if (c.photos == 3) {
            EXPECT_EQ(sent.value("picture_id"), "502|503|504");
        }
        // The confirmation page of the page type shows the order number; the form stays below it.
        if (c.pageType == 3)
            EXPECT_NE(dynamic_cast<SureViewController *>(top()), nullptr);
        else
            EXPECT_NE(dynamic_cast<RepairSureViewController *>(top()), nullptr);
        // The form stays just below the confirmation, which holds a non-empty order number.
        EXPECT_EQ(navigation->viewControllers().at(depth() - 2), form);
        EXPECT_FALSE(static_cast<SubmissionConfirmation *>(top())->strOrderID.isEmpty());
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(ComplaintRepairFormTest, ARefusedUploadEndsTheChainAndTheNextTapUploadsEveryPhotoAgain)
{
    // The server counts uploads and refuses the one whose number equals refuseAt by answering ok =
    // "0"; every other upload is accepted with id "p" plus its count.
    int uploads = 0;
    int refuseAt = 2;
    server.on("POST", "/1.0/photo", [&](const server::RecordedRequest &) {
        ++uploads;
        if (uploads == refuseAt)
            return server::ApiReply::json(QJsonObject{{"ok", "0"}});
        return server::ApiReply::json(QJsonObject{{"ok", "1"}, {"id", QString("p%1").arg(uploads)}});
    });
    ComplaintRepairDetailViewController *form = openForm(2);
    chooseCategory(form, 0);
    for (QColor colour : {Qt::red, Qt::green, Qt::blue})
        addPhoto(form, picture(400, 400, colour));
    describe(form, "楼道灯坏了，晚上很黑看不见");
    submit(form);
    // The loading HUD covers the form while the chain runs; a second tap starts nothing.
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Spinning);
    // Called while the chain runs; no extra upload follows from it, as the count of two below
    // shows.
    form->submitPressed();
    ASSERT_TRUE(hudShows(PhotoUploadChain::kBadReply));
    settle();
    // Photo 1 is accepted as p1, photo 2 is refused as upload 2, and photo 3 is never sent. The
    // submit button works again and nothing is submitted.
    EXPECT_EQ(requestsTo("POST", "/1.0/photo").size(), 2);
    EXPECT_FALSE(form->isSubmitting());
    EXPECT_TRUE(requestsTo("POST", "/1.0/repair").isEmpty());

    // The counter is already past 0, so nothing is refused from here on.
    refuseAt = 0;
    submit(form);
    ASSERT_TRUE(waitForRequest("POST", "/1.0/repair"));
    settle();
    // The second tap uploads all three photos again as uploads 3 to 5. Only the new ids are sent,
    // "p3|p4|p5", and p1 from the failed chain is dropped.
    EXPECT_EQ(requestsTo("POST", "/1.0/photo").size(), 5);
    EXPECT_EQ(fields(requestsTo("POST", "/1.0/repair").last()).value("picture_id"), "p3|p4|p5");
    EXPECT_EQ(requestsTo("POST", "/1.0/repair").size(), 1);
}

TEST_F(ComplaintRepairFormTest, DeletingAPhotoRemovesItsFileAndItIsNotUploaded)
{
    ComplaintRepairDetailViewController *form = openForm(3);
    chooseCategory(form, 0);
    const QColor colours[] = {QColor(220, 30, 30), QColor(30, 200, 30), QColor(30, 30, 220)};
    for (const QColor &colour : colours)
        addPhoto(form, picture(300, 300, colour));
    // Each photo is kept as a file_*.png in the caches folder, but the bytes inside are JPEG.
    const QStringList paths = form->photos().arrPhotoPath();
    ASSERT_EQ(paths.size(), 3);
    for (const QString &path : paths) {
        EXPECT_TRUE(path.startsWith(pf::Files::cachesFolder()));
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("file_") && path.endsWith(".png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(2) == QByteArray("\xFF\xD8")) << "JPEG inside";
    }

    // The second photo opens in the viewer, whose delete button takes it away.
    auto *cell = static_cast<PhotoCell *>(form->myTableView()->cellForRowAtIndexPath(pf::IndexPath{0, 0}));
    ASSERT_TRUE(driver().tap(cell->btnPhoto(2)));
    settle();
    auto *viewer = dynamic_cast<ShowPhotoViewController *>(top());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("图片展示"));
    ASSERT_TRUE(driver().tap(viewer->deleteButton()));
    settle();
    EXPECT_EQ(top(), form);
    // Deleting removes the file from disk and the path from the list, and the later paths move
    // down by one.
    EXPECT_FALSE(QFile::exists(paths.at(1)));
    EXPECT_EQ(form->photos().arrPhotoPath(), (QStringList{paths.at(0), paths.at(2)}));
    cell = static_cast<PhotoCell *>(form->myTableView()->cellForRowAtIndexPath(pf::IndexPath{0, 0}));
    // The two photos left fill slots 1 and 2, the camera slot moves to 3 and slot 4 is hidden.
    EXPECT_TRUE(cell->isHavePhoto(1) && cell->isHavePhoto(2));
    EXPECT_FALSE(cell->isHavePhoto(3));
    EXPECT_FALSE(cell->btnPhoto(3)->isHidden()) << "the camera slot";
    EXPECT_TRUE(cell->btnPhoto(4)->isHidden());

    describe(form, "垃圾桶满了没人清理，味道很大");
    submit(form);
    ASSERT_TRUE(waitForRequest("POST", "/1.0/complain"));
    const QList<server::RecordedRequest> uploads = requestsTo("POST", "/1.0/photo");
    ASSERT_EQ(uploads.size(), 2);
    // Centre pixels show the red photo went first and the blue one second; the deleted green one
    // was not sent.
    const QColor first = decoded(*filePart(uploads.at(0))).pixelColor(150, 150);
    const QColor second = decoded(*filePart(uploads.at(1))).pixelColor(150, 150);
    EXPECT_GT(first.red(), 150);
    EXPECT_GT(second.blue(), 150);

    // The form's files go with the form.
    settle();
    navigation->popToRootViewController(false);
    settle();
    // Leaving the form deletes the files that are left.
    EXPECT_FALSE(QFile::exists(paths.at(0)));
    EXPECT_FALSE(QFile::exists(paths.at(2)));
}

TEST_F(ComplaintRepairFormTest, AFileThatCannotBeReadBackEndsTheChainWithoutSendingIt)
{
    ComplaintRepairDetailViewController *form = openForm(2);
    chooseCategory(form, 0);
    addPhoto(form, picture(300, 300));
    // The stored file is deleted before submitting, so the chain cannot read it back.
    QFile::remove(form->photos().arrPhotoPath().at(0));
    describe(form, "电梯按钮失灵，请尽快维修");
    submit(form);
    // A file that cannot be read ends the chain with the same message as a refused upload, before
    // any request is sent.
    EXPECT_TRUE(hudShows(PhotoUploadChain::kBadReply));
    settle();
    EXPECT_TRUE(requestsTo("POST", "/1.0/photo").isEmpty());
    EXPECT_FALSE(form->isSubmitting());
}

// Rows hold four slots. After the last photo comes one visible camera slot, and the slots after it
// are hidden. Each row is 70 high, and the contact block and submit button sit 10 below what is
// above them.
TEST_F(ComplaintRepairFormTest, PhotosAreStoredThreeHundredWideInRowsOfFourWithTheCameraSlot)
{
    ComplaintRepairDetailViewController *form = openForm(2);
    struct Rows {
        int photos, rows, lastRowPhotos;
    };
    auto check = [&](const Rows &r) {
        EXPECT_EQ(form->photos().count(), r.photos);
        EXPECT_EQ(form->myTableView()->numberOfRowsInSection(0), r.rows) << r.photos;
        // The table is resized to fit its rows, e.g. 2 rows give 140.
        EXPECT_EQ(form->myTableView()->frame().height(), 70 * r.rows) << r.photos;
        auto *last = static_cast<PhotoCell *>(
            form->myTableView()->cellForRowAtIndexPath(pf::IndexPath{0, r.rows - 1}));
        ASSERT_NE(last, nullptr);
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(last->isHavePhoto(slot), slot <= r.lastRowPhotos) << r.photos << " slot " << slot;
            EXPECT_EQ(last->btnPhoto(slot)->isHidden(), slot > r.lastRowPhotos + 1)
                << r.photos << " slot " << slot;
        }
        // The contact block and the button follow the photo table down.
        EXPECT_EQ(form->viewMesssage()->frame().top(), form->viewCamera()->frame().bottom() + 10);
        EXPECT_EQ(form->btnSubmit()->frame().top(), form->viewMesssage()->frame().bottom() + 10);
    };
    check({0, 1, 0});
    // A 3000×4000 picture is kept in memory and on disk at 300×400; a 4000×3000 one at 300×225,
    // keeping its ratio.
    addPhoto(form, picture(3000, 4000));
    EXPECT_EQ(form->photos().arrPhoto().at(0).size(), QSize(300, 400));
    EXPECT_EQ(QImageReader(form->photos().arrPhotoPath().at(0)).size(), QSize(300, 400));
    addPhoto(form, picture(4000, 3000));
    EXPECT_EQ(form->photos().arrPhoto().at(1).size(), QSize(300, 225));
    addPhoto(form, picture(200, 100));
    check({3, 1, 3});
    addPhoto(form, picture(300, 300));
    // Four photos fill row 0, so a second row opens with only the camera slot in slot 1.
    check({4, 2, 0});
    addPhoto(form, picture(300, 300));
    check({5, 2, 1});

    // The camera slot closes the keyboard before the sheet; without a camera "拍照" opens nothing.
    driver().tap(form->textNotice());
    // With no camera, choosing 拍照 sends no request to the picker.
    devices->imagePicker.setSourceAvailable(pf::ImageSource::Camera, false);
    form->openAlbum();
    EXPECT_FALSE(form->textNotice()->isEditing());
    ASSERT_TRUE(tapSheetButton("拍照"));
    EXPECT_FALSE(devices->imagePicker.hasPendingRequest());
}

TEST_F(ComplaintRepairFormTest, TheViewerZoomsByHalfAgainPerDoubleTapUpToFullSize)
{
    auto viewer = std::make_unique<ShowPhotoViewController>();
    viewer->setIsCanDelete(true);
    viewer->setImageSelect(picture(300, 400));
    ShowPhotoViewController *shown = push(std::move(viewer));
    MRZoomScrollView *zoom = shown->zoomScrollView();
    // A 300×400 image opens at scale 0.4. Each double tap multiplies it by 1.5, to 0.6 and 0.9,
    // and the third tap, 1.35, is capped at 1.0.
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 0.4);
    for (double expected : {0.6, 0.9, 1.0}) {
        zoom->handleDoubleTap(QPointF(400, 600));
        clock->advance(1);
        EXPECT_NEAR(zoom->zoomScale(), expected, 1e-9);
    }
    // The zoom view starts 64 down and fills the rest of the 320×568 screen.
    EXPECT_EQ(zoom->frame(), QRectF(0, 64, 320, 568 - 64));

    // A photo from the server shows the placeholder until it arrives; no delete button then.
    auto remote = std::make_unique<ShowPhotoViewController>();
    // A URL-loaded photo shows a non-null placeholder at once and the 40×40 server image once it
    // arrives.
    remote->setStrImage(server.baseUrl() + "/files/shop_a.png");
    ShowPhotoViewController *remoteShown = push(std::move(remote));
    EXPECT_EQ(remoteShown->deleteButton(), nullptr);
    NetImageView *image = remoteShown->zoomScrollView()->imageView();
    EXPECT_FALSE(image->image().isNull());
    EXPECT_TRUE(testsupport::waitFor([&] { return image->image().size() == QSizeF(40, 40); }));
}

TEST_F(ComplaintRepairFormTest, ACommunityChangeSendsTheNewIdAndKeepsTheContactBlock)
{
    ComplaintRepairDetailViewController *form = openForm(3);
    // The community field presents the switch screen without a bar.
    form->communityPressed();
    settle();
    auto *presented = dynamic_cast<pf::NavigationController *>(navigation->presentedViewController());
    ASSERT_NE(presented, nullptr);
    auto *community = dynamic_cast<CommunityViewController *>(presented->viewControllers().front());
    ASSERT_NE(community, nullptr);
    // The switch screen is opened with model 1, strFromPage "2" and no address.
    EXPECT_EQ(community->model, 1);
    EXPECT_EQ(community->strFromPage, "2");
    EXPECT_FALSE(community->isHaveAddress);
    navigation->dismissViewController(false);
    settle();

    // The notification carries the new id and name. The community label changes, the address
    // stays, and the next submission sends the id 1004.
    pf::NotificationCenter::defaultCenter().post("changeCommuntiy", QStringList{"1004", "望京花园"});
    EXPECT_EQ(form->lblCommunity()->text(), "望京花园");
    EXPECT_EQ(form->lblAddress()->text(), "广东省广州市天河区翠湖花园1栋1201");
    chooseCategory(form, 2);
    describe(form, "服务人员态度很差，希望改进");
    submit(form);
    ASSERT_TRUE(waitForRequest("POST", "/1.0/complain"));
    EXPECT_EQ(fields(requestsTo("POST", "/1.0/complain").last()).value("community_id"), "1004");
    // Row 2 on a complaint form sends category 23.
    EXPECT_EQ(fields(requestsTo("POST", "/1.0/complain").last()).value("category_id"), "23");
}

// The description rises just above the keyboard's "完成" bar and stays below the title bar, whose back arrow
// still takes a tap; "完成" puts every frame back. On both screen heights.
TEST_F(ComplaintRepairFormTest, TheDescriptionRisesAboveTheKeyboardUnderTheTitleBarAndComesBack)
{
    // Run at both screen heights, reopening the app at each.
    for (const qreal height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        reopenAt(height);
        ComplaintRepairDetailViewController *form = openForm(2);
        auto *bar = dynamic_cast<pf::Toolbar *>(form->textNotice()->inputAccessoryView());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->frame().size(), QSizeF(320, 38));
        EXPECT_EQ(bar->barStyle(), pf::BarStyle::BlackTranslucent);
        ASSERT_EQ(bar->items().size(), 1u);
        EXPECT_EQ(bar->items().at(0).title(), "完成");
        EXPECT_EQ(bar->items().at(0).style(), pf::BarButtonItem::Style::Done);
        // Records the title bar's and scroll view's frames before editing, so the lifted and
        // restored layouts can be compared against them.
        const keyboardlook::FormAtRest atRest(form->barView(), form->scrollMain(), form->scrollMain());

        ASSERT_TRUE(driver().tap(form->textNotice()));
        ASSERT_TRUE(driver().typeText(form->textNotice(), "电梯坏了"));
        settle();
        // Typed text empties the placeholder label.
        EXPECT_TRUE(form->lblPlaceholder()->text().isEmpty());
        atRest.expectLifted(form->textNotice(), bar);

        ASSERT_TRUE(driver().tap(bar->buttonForItem(0)));
        settle();
        EXPECT_FALSE(form->textNotice()->isEditing());
        atRest.expectBack();
        EXPECT_EQ(form->textNotice()->text(), "电梯坏了");
        // Emptied, the description shows its placeholder again when the keyboard goes.
        form->textNotice()->setText(QString());
        ASSERT_TRUE(driver().tap(form->textNotice()));
        settle();
        ASSERT_TRUE(driver().tap(bar->buttonForItem(0)));
        settle();
        EXPECT_EQ(form->lblPlaceholder()->text(), "请描述报修的内容");
        navigation->popToRootViewController(false);
        settle();
    }
}
