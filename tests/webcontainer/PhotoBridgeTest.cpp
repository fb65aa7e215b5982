/*
 * Checks the photo bridge of PVWebViewController. A page navigates to a gallery: address; the
 * controller refuses that navigation, keeps the id, shows an action sheet, gets a picture through
 * the image picker, posts it to kUploadPath and answers the page by calling its callBackJS with
 * the id and either the uploaded address or a status. The PhotoBridge fixture gives the upload
 * route a default successful reply whose address is uploadedUrl. Its helpers ask, tap sheet
 * buttons, read the answers the page has collected and filter uploads out of the server's recorded
 * requests. The last test checks the static helpers without a page.
 */
#include "app/webcontainer/PVWebViewController.h"
#include "app/webcontainer/WebAddresses.h"
#include "platform/device/ImageOps.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/WindowHost.h"
#include "platform/web/WebSetup.h"
#include "tests/webcontainer/WebFixture.h"

#include <QDir>
#include <QPainter>

static testsupport::BeforeApplication preparePhotoBridgeEngine([] { pf::prepareWebEngine(); });

namespace {

// The page stores each answer it is given as JSON text, and ask() starts the gallery navigation
// that the controller intercepts.
const QByteArray kPhotoPage = R"(<html><head><meta charset="utf-8"><title>上传照片</title><script>
    var answers = [];
    function callBackJS(answer) { answers.push(JSON.stringify(answer)); }
    function ask(id) { location.href = 'gallery:' + id; }
    </script></head><body style="font-family: sans-serif; background: #fdf6e3">
    <h2>活动报名</h2><p>请上传一张现场照片。</p></body></html>)";

// A solid picture of the requested size, so tests can check the size the upload arrives with.
QImage bridgePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

} // namespace

class PhotoBridge : public WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        devices->imagePicker.setAnswerFile(QString());
        // The default reply has state 1 and msg set to uploadedUrl, which the page should get back
        // unchanged.
        server.on("POST", PVWebViewController::kUploadPath,
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"state", 1}, {"msg", uploadedUrl}}));
    }

    // Opens the container on a page and waits for it.
    PVWebViewController *open(const QString &url)
    {
        auto *screen = new PVWebViewController(QStringLiteral("活动"), url);
        navigation->pushViewController(screen, false);
        loads = std::make_unique<Loads>(screen->webview());
        // EXPECT rather than ASSERT, because this helper returns a value.
        EXPECT_TRUE(loads->waitFor(1));
        return screen;
    }

    // The page asks for photo `id`; true when the sheet came up.
    bool ask(PVWebViewController *screen, const QString &id)
    {
        run(screen->webview(), QStringLiteral("ask('%1')").arg(id));
        // The sheet counts as shown once its 取消 button can be found; advancing the clock then lets
        // it finish sliding in.
        const bool shown =
            testsupport::waitFor([this] { return !driver().findAllByText(QStringLiteral("取消")).empty(); },
                                 testsupport::kEngineWaitMs);
        clock->advance(1);
        return shown;
    }

    // Taps a button of the sheet and lets it slide away.
    bool choose(const QString &button)
    {
        const bool tapped = driver().tapText(button);
        clock->advance(1);
        return tapped;
    }

    QStringList answers(PVWebViewController *screen)
    {
        const QString text = run(screen->webview(), QStringLiteral("answers.join('\\n')"));
        // An empty join means no answers; answers are compact JSON with no newline, so splitting
        // on '\n' gives one entry per answer.
        return text.isEmpty() ? QStringList() : text.split('\n');
    }

    bool waitForAnswers(PVWebViewController *screen, int count)
    {
        return testsupport::waitFor([&] { return answers(screen).size() >= count; },
                                    testsupport::kEngineWaitMs);
    }

    QList<server::RecordedRequest> uploads() const
    {
        QList<server::RecordedRequest> found;
        for (const auto &request : server.requests())
            if (request.path == PVWebViewController::kUploadPath)
                found << request;
        return found;
    }

    bool waitForUploads(int count)
    {
        return testsupport::waitFor([&] { return uploads().size() >= count; }, testsupport::kEngineWaitMs);
    }

    static QString answer(const QString &id, const QString &url)
    {
        // Compact JSON with keys in QJsonObject's sorted order, id before url, matching the
        // JSON.stringify text the page stores for the same object.
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"url", url}}).toJson(QJsonDocument::Compact));
    }

    // A URL with characters that would break a hand-built script.
    const QString uploadedUrl = QStringLiteral("http://127.0.0.1/upload/a.jpg?x=\"1\"&y='2'\\</script>");
    std::unique_ptr<Loads> loads;
};

TEST_F(PhotoBridge, PictureIsUploadedWithEachSideLimitedAndThePageGetsItsAddress)
{
    PVWebViewController *screen = open(addPage("/pages/photo", kPhotoPage));
    EXPECT_EQ(screen->lblTitle()->text(), QStringLiteral("活动"));

    // Width is capped at 800 and height at 600 independently: 500 by 1000 arrives as 500 by 600,
    // 1000 by 500 as 800 by 500, and 640 by 480, within both limits, is sent unchanged.
    const struct {
        QSize picked;
        QSize sent;
    } cases[] = {{{3264, 2448}, {800, 600}},
                 {{640, 480}, {640, 480}},
                 {{500, 1000}, {500, 600}},
                 {{1000, 500}, {800, 500}},
                 {{2448, 3264}, {800, 600}}};
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.picked.width()).arg(c.picked.height()).toStdString());
        // A new id each round (abc0, abc1 and so on), so each answer can be matched to its
        // request.
        const QString id = QStringLiteral("abc%1").arg(round);
        ASSERT_TRUE(ask(screen, id));
        EXPECT_EQ(screen->phtoID(), id);
        // The page's path is unchanged because the controller refused the gallery navigation.
        EXPECT_EQ(screen->webview()->url().path(),
                  QStringLiteral("/pages/photo")); // the navigation was refused
        if (round == 0) {
            save(screenWithPage(screen->webview(), driver().find<pf::ActionSheet>()),
                 "web-container-photo-sheet.png");
        }
        ASSERT_TRUE(choose(QStringLiteral("从相册选择")));
        ASSERT_TRUE(devices->imagePicker.hasPendingRequest());
        EXPECT_EQ(devices->imagePicker.requests().last().source, pf::ImageSource::PhotoLibrary);
        EXPECT_TRUE(devices->imagePicker.requests().last().allowsEditing);
        ASSERT_TRUE(devices->imagePicker.answerWithImage(bridgePicture(c.picked.width(), c.picked.height())));
        ASSERT_NE(hud(), nullptr);
        EXPECT_EQ(hud()->text(), QStringLiteral("正在玩命上传..."));

        // Uploads accumulate on the server, so round n waits for n + 1 uploads in total.
        ASSERT_TRUE(waitForUploads(round + 1));
        const server::RecordedRequest upload = uploads().last();
        EXPECT_TRUE(upload.signatureValid);
        // The picture arrives base64-encoded in the img field, and the name is the current time as
        // yyyyMMddHHmmss plus .jpg.
        const QImage sent = pf::ImageOps::fromBase64(upload.formValue("img").value_or(QString()));
        EXPECT_EQ(sent.size(), c.sent);
        EXPECT_EQ(upload.formValue("name"),
                  pf::DateFormat::format(pf::Date::now(), "yyyyMMddHHmmss") + QStringLiteral(".jpg"));

        ASSERT_TRUE(waitForAnswers(screen, round + 1));
        EXPECT_EQ(answers(screen).last(), answer(id, uploadedUrl));
        EXPECT_EQ(hud()->text(), QStringLiteral("上传成功"));
        // Advancing the clock lets the success message go before the next round.
        clock->advance(3);
        ++round;
    }
    EXPECT_TRUE(devices->photoAlbum.saved().isEmpty()); // library pictures are not saved again
}

TEST_F(PhotoBridge, CancelsAnswerOneRefusalAnswersZeroAndOtherRepliesAnswerNothing)
{
    PVWebViewController *screen = open(addPage("/pages/photo", kPhotoPage));

    // The sheet's cancel, the picker's cancel and a picker without a picture all answer "1".
    ASSERT_TRUE(ask(screen, "abc"));
    ASSERT_TRUE(choose(QStringLiteral("取消")));
    ASSERT_TRUE(waitForAnswers(screen, 1));
    ASSERT_TRUE(ask(screen, "abc"));
    ASSERT_TRUE(choose(QStringLiteral("从相册选择")));
    ASSERT_TRUE(devices->imagePicker.cancel());
    ASSERT_TRUE(waitForAnswers(screen, 2));
    ASSERT_TRUE(ask(screen, "abc"));
    ASSERT_TRUE(choose(QStringLiteral("从相册选择")));
    // A file that does not exist gives the picker no picture, and this is answered like a cancel.
    ASSERT_TRUE(devices->imagePicker.answerWithFile(testsupport::dataFolder() + "/no-such-picture.jpg"));
    ASSERT_TRUE(waitForAnswers(screen, 3));
    // All three ways answer "1" for the same id, and none of them uploads.
    EXPECT_EQ(answers(screen), QStringList(3, answer("abc", "1")));
    EXPECT_TRUE(uploads().isEmpty());

    // State 0, as number or as string, is an upload error answered with "0"; state 1 shows success
    // but, with no msg, answers nothing; a reply without state, or with state 2, shows a network
    // error and answers nothing.
    const struct {
        QJsonObject reply;
        QString hudText;
        QString answered; // null: the page hears nothing
    } cases[] = {
        {{{"result", 0}, {"state", 0}}, "上传出错", "0"},
        {{{"result", 0}, {"state", "0"}}, "上传出错", "0"},
        {{{"result", 0}, {"state", 1}}, "上传成功", QString()},
        {{{"result", 0}, {"msg", "http://x/1.jpg"}}, "网络错误", QString()},
        {{{"result", 0}, {"state", 2}, {"msg", "http://x/1.jpg"}}, "网络错误", QString()},
    };
    int sent = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QJsonDocument(c.reply).toJson(QJsonDocument::Compact).toStdString());
        // Each case replaces the route's reply before its upload.
        server.on("POST", PVWebViewController::kUploadPath, server::ApiReply::json(c.reply));
        const int before = int(answers(screen).size());
        ASSERT_TRUE(ask(screen, "abc"));
        ASSERT_TRUE(choose(QStringLiteral("从相册选择")));
        devices->imagePicker.answerWithImage(bridgePicture(64, 48));
        ASSERT_TRUE(waitForUploads(++sent));
        ASSERT_TRUE(testsupport::waitFor([&] { return hud() && hud()->text() == c.hudText; },
                                         testsupport::kEngineWaitMs));
        EXPECT_EQ(hud()->state(),
                  c.hudText == "上传成功" ? pf::ProgressHud::State::Success : pf::ProgressHud::State::Error);
        // Let a stray answer arrive before counting.
        run(screen->webview(), "0");
        const QStringList now = answers(screen);
        if (c.answered.isNull()) {
            EXPECT_EQ(now.size(), before);
        } else {
            ASSERT_EQ(now.size(), before + 1);
            EXPECT_EQ(now.last(), answer("abc", c.answered));
        }
        // Advancing the clock lets the HUD go before the next case.
        clock->advance(4);
    }
}

TEST_F(PhotoBridge, CameraPicturesAreSavedToTheAlbumAndTheSheetFollowsTheCamera)
{
    // The sample routes give the upload an address under /photos/ on the fixture server.
    ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty()); // the demo's upload route
    logInOnServer();
    PVWebViewController *screen = open(addPage("/pages/photo", kPhotoPage));

    ASSERT_TRUE(ask(screen, "cam"));
    auto *sheet = driver().find<pf::ActionSheet>();
    ASSERT_NE(sheet, nullptr);
    // With a camera, the sheet has album, camera and cancel buttons, with the camera button at
    // index 1.
    EXPECT_EQ(sheet->tag(), PVWebViewController::kSheetWithCamera);
    EXPECT_EQ(sheet->numberOfButtons(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("拍照"));
    ASSERT_TRUE(choose(QStringLiteral("拍照")));
    ASSERT_EQ(devices->imagePicker.requests().last().source, pf::ImageSource::Camera);
    devices->imagePicker.answerWithImage(bridgePicture(1200, 900));
    ASSERT_TRUE(waitForUploads(1));
    // The camera picture is saved to the album once, unlike pictures from the library.
    EXPECT_EQ(devices->photoAlbum.saved().size(), 1);
    ASSERT_TRUE(waitForAnswers(screen, 1));
    // The page is given the address the server keeps the picture at.
    const QJsonObject given = QJsonDocument::fromJson(answers(screen).last().toUtf8()).object();
    EXPECT_EQ(given["id"].toString(), "cam");
    EXPECT_TRUE(given["url"].toString().startsWith(server.baseUrl() + "/photos/"))
        << given["url"].toString().toStdString();
    clock->advance(3);

    // Without a camera: album and cancel only.
    devices->imagePicker.setSourceAvailable(pf::ImageSource::Camera, false);
    // With the camera marked unavailable, the sheet built for this request has no camera button.
    ASSERT_TRUE(ask(screen, "nocam"));
    sheet = driver().find<pf::ActionSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->tag(), PVWebViewController::kSheetWithoutCamera);
    EXPECT_EQ(sheet->numberOfButtons(), 2);
    EXPECT_TRUE(driver().findAllByText(QStringLiteral("拍照")).empty());
    ASSERT_TRUE(choose(QStringLiteral("取消")));
    ASSERT_TRUE(waitForAnswers(screen, 2));
    // Cancelling answers "1" for the new id.
    EXPECT_EQ(answers(screen).last(), answer("nocam", "1"));
}

TEST_F(PhotoBridge, PagesOfOtherOriginsAreRefusedUnlessTheirHostIsTrusted)
{
    ForeignPages foreign;
    foreign.add("photo", kPhotoPage);
    // ForeignPages serves on its own port, an origin apart from the fixture's pages.
    PVWebViewController *screen = open(foreign.url("photo"));

    pf::LogCapture log;
    run(screen->webview(), "ask('abc')");
    // The refusal is seen in the log, so the test waits for that line.
    ASSERT_TRUE(testsupport::waitFor([&] { return log.contains("photo request refused"); }));
    clock->advance(1);
    EXPECT_TRUE(driver().findAllByText(QStringLiteral("从相册选择")).empty());
    EXPECT_EQ(screen->phtoID(), QString());
    // The page stays where it was: the gallery navigation is refused even when the photo request
    // is refused too.
    EXPECT_EQ(screen->webview()->url(), QUrl(foreign.url("photo")));
    EXPECT_TRUE(devices->imagePicker.requests().isEmpty());
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_TRUE(answers(screen).isEmpty());

    // A frame of another origin inside a trusted page cannot ask either.
    foreign.add("frame", "<script>location.href = 'gallery:frame';</script>");
    pf::LogCapture frameLog;
    // The iframe from the foreign origin asks as soon as it loads, and the outer page's standing
    // does not extend to it.
    PVWebViewController *framed = open(addPage(
        "/pages/framed", kPhotoPage + "<iframe src='" + foreign.url("frame").toUtf8() + "'></iframe>"));
    ASSERT_TRUE(testsupport::waitFor([&] { return frameLog.contains("photo request refused"); }));
    clock->advance(1);
    EXPECT_TRUE(driver().findAllByText(QStringLiteral("从相册选择")).empty());
    EXPECT_EQ(framed->phtoID(), QString());
    // Pops the framed screen, so the first screen is on top again.
    navigation->popViewController(false);

    // A deployment that lists the host lets its pages ask.
    settings.setValue(WebAddresses::kTrustedHostsKey, QStringLiteral("pay.example.com, 127.0.0.1"));
    ASSERT_TRUE(ask(screen, "abc"));
    EXPECT_EQ(screen->phtoID(), QStringLiteral("abc"));
}

TEST(PhotoBridgeProtocol, PhotoRequestsAnswersAndUploadNames)
{
    // The id runs from after "gallery:" to the next colon, so "gallery:17:x" gives "17" and an
    // empty id gives an empty string, while another case, a longer scheme, no colon or the word
    // inside an http address gives no match.
    const struct {
        const char *url;
        std::optional<QString> id;
    } requests[] = {{"gallery:abc", QStringLiteral("abc")},
                    {"gallery:17:x", QStringLiteral("17")},
                    {"gallery:", QString()},
                    {"Gallery:abc", std::nullopt},
                    {"mygallery:abc", std::nullopt},
                    {"gallery", std::nullopt},
                    {"http://127.0.0.1/gallery:abc", std::nullopt}};
    for (const auto &r : requests)
        EXPECT_EQ(PVWebViewController::photoIdOf(QString::fromLatin1(r.url)), r.id) << r.url;

    // The id and url are written as a JSON object, so a quote in the id is escaped and stays
    // inside the string instead of ending the call.
    EXPECT_EQ(PVWebViewController::callBackScript("abc", "http://h/1.jpg"),
              QStringLiteral(R"(callBackJS({"id":"abc","url":"http://h/1.jpg"}))"));
    EXPECT_EQ(PVWebViewController::callBackScript(R"(a"),alert(1),(")", "1"),
              QStringLiteral(R"(callBackJS({"id":"a\"),alert(1),(\"","url":"1"}))"));

    // The calendar year, also in the days that belong to the next year's first week.
    const auto at = [](const char *text) { return *pf::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss"); };
    // 29 December 2014 lies in the first week of 2015, yet the name starts with 2014; 1 January
    // 2016 lies in the last week of 2015 and keeps 2016.
    EXPECT_EQ(PVWebViewController::uploadName(at("2014-12-29 08:05:09")), "20141229080509.jpg");
    EXPECT_EQ(PVWebViewController::uploadName(at("2016-01-01 23:59:59")), "20160101235959.jpg");
}
