// The compact complaint and repair sender, presented over the home screen: its checks in order, the
// trimming, its one photo file, the fields it sends and the result panel.
#include "app/repairs/SendMsgViewController.h"
#include "platform/foundation/Files.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/repairs/RepairFixture.h"

#include <QFile>
#include <QImageReader>

namespace {

// Fixture for the compact sender. Each helper drives the controller the way a user would and
// settles the UI before returning.
class SendMsgTest : public RepairFixture {
protected:
    // Presents the sender without animation. Pages 1 and 2 wait until the three categories have
    // loaded, because choose() picks rows by index; other pages are returned at once.
    SendMsgViewController *present(int page)
    {
        auto *sender = SendMsgViewController::initWithPage(page).release();
        navigation->presentViewController(sender, false);
        settle();
        if (page == 1 || page == 2) {
            EXPECT_TRUE(testsupport::waitFor([&] { return sender->categorys.size() == 3; }));
        }
        return sender;
    }
    // Opens the type picker and taps the row in section 0. The ASSERT only ends this helper, so
    // the calling test goes on after a missing popup, with the failure recorded.
    void choose(SendMsgViewController *sender, int row)
    {
        sender->typePressed();
        settle();
        ASSERT_NE(sender->mPopupView(), nullptr);
        sender->mPopupView()->selectItem(
            sender->mPopupView()->mTableView()->cellForRowAtIndexPath(pf::IndexPath{0, row}));
        settle();
    }
    // An empty string means no alert, so a case whose expected message is empty passes only when
    // nothing was said.
    QString alertText(SendMsgViewController *sender) const
    {
        return sender->mAlertView() ? sender->mAlertView()->message() : QString();
    }
    // Adds a photo through the album sheet button and the picker. Either step failing ends the
    // helper with a fatal failure.
    void addPhoto(SendMsgViewController *sender, const QImage &image)
    {
        sender->photoPressed();
        ASSERT_TRUE(tapSheetButton("相册"));
        ASSERT_TRUE(answerPicker(image));
        settle();
    }
    // Answers the photo uploads with `reply`, held back until the test releases it.
    void holdUploads(const server::ApiReply &reply)
    {
        // Every other path gets nullopt and goes to its normal route. `reply` is captured by
        // value, so it outlives this call.
        server.setFault([reply](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
            if (request.path == "/1.0/photo")
                return reply.heldBack();
            return std::nullopt;
        });
    }
};

} // namespace

TEST_F(SendMsgTest, ChecksRunInOrderAndTheDescriptionIsTrimmedOfSpacesAndTabsOnly)
{
    SendMsgViewController *sender = present(1);
    EXPECT_TRUE(driver().visibleTexts().contains("投诉"));
    // Ten characters but no category: the category check runs before any content check.
    sender->contentView()->setText("0123456789");
    sender->submitPressed();
    EXPECT_EQ(alertText(sender), SendMsgViewController::kNoCategory);
    choose(sender, 1);
    EXPECT_EQ(sender->typeTextField()->text(), "噪音扰民");
    struct Case {
        QString text;
        QString message; // empty: sent
    };
    // All spaces trim to nothing and give kNoContent. Spaces and tabs around nine digits trim to 9
    // characters and give kTooShort, while ten digits are sent further down.
    const Case cases[] = {
        {"          ", SendMsgViewController::kNoContent},
        {" \t012345678\t ", SendMsgViewController::kTooShort},
    };
    for (const Case &c : cases) {
        // Clears the last alert's message, so each case reads only what its own submit said.
        if (sender->mAlertView())
            sender->mAlertView()->setMessage(QString());
        sender->contentView()->setText(c.text);
        sender->submitPressed();
        EXPECT_EQ(alertText(sender), c.message) << c.text.toStdString();
    }
    EXPECT_TRUE(requestsTo("POST", "/1.0/complain").isEmpty());
    // Only spaces and tabs are trimmed from the ends. Newlines stay, so " \t" + ten newlines + "\t
    // " leaves the ten newlines.
    EXPECT_EQ(SendMsgViewController::trimmedDescription(" \t\n\n\n\n\n\n\n\n\n\n\t "), QString(10, '\n'));

    sender->contentView()->setText(" \t0123456789\t ");
    sender->submitPressed();
    ASSERT_TRUE(waitForRequest("POST", "/1.0/complain"));
    const QMap<QString, QString> sent = fields(requestsTo("POST", "/1.0/complain").last());
    // With the fixture's data, row 1 on page 1 is sent as category 22. Exactly two fields are
    // sent, and the content arrives trimmed.
    EXPECT_EQ(sent, (QMap<QString, QString>{{"category_id", "22"}, {"content", "0123456789"}}));
}

TEST_F(SendMsgTest, ReopeningThePickerWithoutAChoiceForgetsTheEarlierOne)
{
    SendMsgViewController *sender = present(2);
    choose(sender, 0);
    // The picker is reopened and then closed by clicking the popup itself, without a row. The
    // earlier text stays in the field but the choice is dropped, so submit says kNoCategory again.
    sender->typePressed();
    settle();
    sender->mPopupView()->click();
    settle();
    EXPECT_EQ(sender->typeTextField()->text(), "电梯故障");
    sender->contentView()->setText("电梯门关不上已经两天了");
    sender->submitPressed();
    EXPECT_EQ(alertText(sender), SendMsgViewController::kNoCategory);
}

TEST_F(SendMsgTest, OnePhotoFileIsUploadedWithTheReportAndTheResultPanelShowsTheNumber)
{
    SendMsgViewController *sender = present(2);
    // At the default 568 height the form takes 568 - 63.
    EXPECT_EQ(sender->mainHeight, 568 - 63);
    choose(sender, 2);
    // A 200x150 photo is stored at its own size. A 600x800 one replaces it in the same file as a
    // 300x400 PNG, halved to 300 wide. The image view takes that size at y = 245, and submit moves
    // to 245 + 400 + 10 = 655.
    addPhoto(sender, picture(200, 150));
    const QString file = SendMsgViewController::photoPath();
    EXPECT_EQ(QImageReader(file).size(), QSize(200, 150));
    addPhoto(sender, picture(600, 800, Qt::blue));
    EXPECT_EQ(QImageReader(file).size(), QSize(300, 400));
    EXPECT_EQ(QImageReader(file).format(), "png");
    EXPECT_EQ(sender->imgView()->frame(), QRectF(10, 245, 300, 400));
    EXPECT_FALSE(sender->deleteBut()->isHidden());
    EXPECT_EQ(sender->submitBtn()->frame().top(), 655);

    // The upload is held back while the screen is looked at.
    holdUploads(server::ApiReply::json(QJsonObject{{"ok", "1"}, {"id", "601"}}));
    sender->contentView()->setText("供水管道漏水，楼下都湿了");
    sender->submitPressed();
    // The upload reaches the server and is held, so the notice can be checked while it is pending.
    ASSERT_TRUE(testsupport::waitFor([&] { return server.heldCount("/1.0/photo") == 1; }));
    // The upload starts with its notice; a second tap and the notice's end send nothing more, and the
    // report waits for the upload.
    EXPECT_EQ(hudText(), SendMsgViewController::kUploadNotice);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Success);
    // A second tap during the upload sends no report.
    sender->submitPressed();
    settle();
    EXPECT_TRUE(requestsTo("POST", "/1.0/repair").isEmpty());
    // releaseHeld returns how many held replies it let go; exactly one upload was held.
    ASSERT_EQ(server.releaseHeld("/1.0/photo"), 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return sender->resultView() != nullptr; }));
    settle();
    ASSERT_EQ(requestsTo("POST", "/1.0/photo").size(), 1);
    const QMap<QString, QString> sent = fields(requestsTo("POST", "/1.0/repair").last());
    EXPECT_EQ(sent.value("category_id"), "13");
    EXPECT_EQ(sent.value("picture_id"), "601");
    // Besides category_id and picture_id only one more field is sent. picture_id is the id from
    // the upload reply.
    EXPECT_EQ(sent.size(), 3);
    ASSERT_NE(sender->resultView(), nullptr);
    const QStringList texts = driver().visibleTexts();
    EXPECT_TRUE(texts.contains("报修提交成功！"));
    EXPECT_TRUE(texts.contains("  报修编号：1024"));
    EXPECT_TRUE(texts.contains("  报修类型：供水管道"));
    EXPECT_EQ(sender->okBtn()->frame(), QRectF(10, 150, 300, 43));

    // OK closes the presented sender, and its photo file goes with it.
    ASSERT_TRUE(driver().tap(sender->okBtn()));
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SendMsgTest, AFailedUploadIsSaidEvenAfterItsNoticeHasGoneAndSendsNothing)
{
    // The notice shows for under 2 seconds. A failure at 0.5 s arrives while it shows and one at 3
    // s after it has gone; either way the failure message must appear.
    const struct {
        const char *when;
        double seconds; // from the start of the upload to its failure
    } cases[] = {{"while the notice shows", 0.5}, {"after the notice has gone", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        // Requests are cleared so each case counts only its own uploads.
        server.clearRequests();
        SendMsgViewController *sender = present(1);
        choose(sender, 0);
        addPhoto(sender, picture(200, 200));
        sender->contentView()->setText("楼上装修噪音太大了，影响休息");
        holdUploads(server::ApiReply::failure(1, "图片上传失败"));
        sender->submitPressed();
        ASSERT_TRUE(testsupport::waitFor([&] { return server.heldCount("/1.0/photo") == 1; }));
        clock->advance(c.seconds);
        EXPECT_EQ(hudText() == SendMsgViewController::kUploadNotice, c.seconds < 2);
        ASSERT_EQ(server.releaseHeld("/1.0/photo"), 1);
        EXPECT_TRUE(hudShows("图片上传失败"));
        settle();
        EXPECT_TRUE(requestsTo("POST", "/1.0/complain").isEmpty());

        // The form is as it was: the next tap uploads the photo again and sends the report.
        server.setFault({});
        sender->submitPressed();
        ASSERT_TRUE(waitForRequest("POST", "/1.0/complain"));
        // Two uploads in all: the failed one and the one sent again.
        EXPECT_EQ(requestsTo("POST", "/1.0/photo").size(), 2);
        ASSERT_TRUE(testsupport::waitFor([&] { return sender->resultView() != nullptr; }));
        settle();
        // Dismissed so the next case presents a fresh sender.
        sender->dismissViewController(false);
        settle();
    }
}

TEST_F(SendMsgTest, RemovingThePhotoRemovesItsFileAndSendsNoPictureId)
{
    SendMsgViewController *sender = present(1);
    choose(sender, 0);
    addPhoto(sender, picture(300, 300));
    // Deleting the photo removes its file. Submit moves back up to y = 245, where the image was,
    // and the content height shrinks to 245 + 43 + 10 = 298.
    driver().tap(sender->deleteBut());
    EXPECT_FALSE(QFile::exists(SendMsgViewController::photoPath()));
    EXPECT_TRUE(sender->deleteBut()->isHidden());
    EXPECT_EQ(sender->submitBtn()->frame(), QRectF(10, 245, 300, 43));
    EXPECT_EQ(sender->scrollView()->contentSize(), QSizeF(320, 298));
    sender->contentView()->setText("楼上装修噪音太大了");
    sender->contentView()->setText("楼上装修噪音太大了，影响休息");
    sender->submitPressed();
    ASSERT_TRUE(waitForRequest("POST", "/1.0/complain"));
    // With no photo there is no upload, and the report carries no picture_id.
    EXPECT_FALSE(fields(requestsTo("POST", "/1.0/complain").last()).contains("picture_id"));
    EXPECT_TRUE(requestsTo("POST", "/1.0/photo").isEmpty());
    EXPECT_TRUE(
        testsupport::waitFor([&] { return driver().visibleTexts().contains("  投诉类型：环境卫生"); }));
}

TEST_F(SendMsgTest, TheFormFillsTheScreenBelowTheTitleBarOnEitherHeight)
{
    // At 480 the form keeps the same 63 offset: 480 - 63 = 417.
    reopenAt(480);
    SendMsgViewController *sender = present(1);
    EXPECT_EQ(sender->mainHeight, 417);
    EXPECT_EQ(sender->scrollView()->frame().height(), 417);
}
