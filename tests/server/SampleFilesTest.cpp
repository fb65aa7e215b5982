// The sample's pages and pictures are served without a signature; sample bodies name the server's origin.
#include "server/SampleFiles.h"

#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

using servertest::kKey;
using servertest::kSecret;

namespace {

class SampleFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Listening comes first, so the sample loads against a running server.
        ASSERT_NE(server.listenLocal(), 0);
        // The sample folder is fixed at build time; any load error is printed with the failure.
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
    }
    // The target goes out exactly as given, with no signature added, to show what is reachable
    // without one.
    servertest::Reply unsignedGet(const QString &path) { return client.send(pf::HttpMethod::Get, path); }

    server::ApiServer server{{kKey, kSecret}};
    servertest::ServerClient client{server};
};

} // namespace

TEST_F(SampleFilesTest, PagesAndPicturesNeedNoSignatureAndNothingElseIsOpened)
{
    const servertest::Reply page = unsignedGet("/files/notice.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.text().contains("社区公告"));

    const servertest::Reply picture = unsignedGet("/files/banner_a.jpg");
    EXPECT_EQ(picture.status, 200);
    // The body must decode as a picture of the sample's size, not merely arrive.
    EXPECT_EQ(QImage::fromData(picture.body).size(), QSize(320, 130));

    // Files that are not there, files elsewhere and signed paths are all refused without a signature.
    for (const char *path : {"/files/icon_party.gif", "/files/..%2Faccount.json", "/files/", "/1.0/version"})
        EXPECT_EQ(unsignedGet(path).status, server::ApiServer::kSignatureRefused) << path;
    // An unsigned route can never be added under the signed API.
    EXPECT_FALSE(server.onUnsigned(
        "GET", "/1.0/files/x", [](const server::RecordedRequest &) { return server::ApiReply::empty(); }));
}

TEST_F(SampleFilesTest, TheAgreementPagesAreServedAtTheirSitePaths)
{
    // Each site path is paired with text that its page must contain.
    const std::pair<const char *, const char *> pages[] = {{"/xieyiApp", "用户协议"},
                                                           {"/xieyiApp/protocol", "隐私条款"}};
    // Only these two exact paths are pages; the loop below checks that near variants are refused.
    for (const auto &[path, title] : pages) {
        const servertest::Reply page = unsignedGet(path);
        EXPECT_EQ(page.status, 200) << path;
        EXPECT_TRUE(page.text().contains(QString::fromUtf8(title))) << path;
    }
    for (const char *path : {"/xieyiApp.html", "/xieyiApp/", "/xieyiApp/other"})
        EXPECT_EQ(unsignedGet(path).status, server::ApiServer::kSignatureRefused) << path;
}

TEST_F(SampleFilesTest, SampleBodiesNameTheRunningServersOrigin)
{
    // A signed POST of the config call that carries the advertisement list.
    const servertest::Reply config =
        client.post("/1.0/setAble/getData", {{"community_id", "1001"}, {"mobileType", "1"}});
    // The first advertisement's picture address.
    const QString banner = config.json["adlist"].toArray().at(0)["img"].toString();
    // The sample's origin placeholder is replaced by the running server's base URL.
    EXPECT_EQ(banner, QString(server.baseUrl() + "/files/banner_a.jpg"));
    // The address the sample names is served as it stands.
    EXPECT_EQ(unsignedGet(banner.mid(server.baseUrl().size())).status, 200);
    // No unreplaced placeholder remains anywhere in the body.
    EXPECT_FALSE(config.text().contains(server::kOriginPlaceholder));
}

TEST(SampleFiles, ServesOnlyTheFilesOfTheFolderWithTheirTypes)
{
    QTemporaryDir folder;
    // Both files are left empty; only their names and extensions matter here.
    QFile(folder.filePath("a.png")).open(QIODevice::WriteOnly);
    QFile(folder.filePath("b.html")).open(QIODevice::WriteOnly);
    // A subfolder is not a file to serve.
    QDir(folder.path()).mkdir("sub");
    server::ApiServer server{{kKey, kSecret}};
    // Two files are served; the subfolder is not counted.
    EXPECT_EQ(server::serveFiles(server, folder.path()), 2);
    // The extension is matched regardless of case.
    EXPECT_EQ(server::fileContentType("a.PNG"), "image/png");
    EXPECT_EQ(server::fileContentType("b.html"), "text/html; charset=utf-8");
    EXPECT_EQ(server::fileContentType("c.jpeg"), "image/jpeg");
}
