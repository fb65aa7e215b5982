// The pictures a resident uploads to the real program: the photos his repairs and complaints are filed
// with show in their details and are served at the addresses named there, as a web page's picture is at
// the address it was given, also after the program is stopped and after it is killed; a picture id joins
// only a photo of the resident's own that no record holds; and every picture upload (the avatar, a
// report's photo, a web page's picture) takes the pictures phones write and refuses in words a picture
// that does not decode whole or asks too much decoding, keeping nothing.
#include "platform/foundation/SqliteDatabase.h"
#include "server/UploadedPicture.h"
#include "tests/server/ServerClient.h"
#include "tests/support/JpegFiles.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <functional>

namespace {

using servertest::logInTo;
using servertest::Pair;
using servertest::Reply;
using servertest::sendSigned;

const QStringList kPairArguments{"--key", servertest::kKey, "--secret", servertest::kSecret};

// A JPEG of `size` pixels shaded from `colour` to white, whose bytes are its own: as a camera's picture,
// any part of it is no whole picture.
QByteArray shadedJpeg(const QSize &size, const QColor &colour)
{
    return servertest::pictureFile(testsupport::shadedPicture(size, colour), "JPEG", 90);
}

QString uploadPhoto(const QString &address, const QByteArray &jpeg, const Pair &pair = {})
{
    return servertest::uploadPicture(address, "/1.0/photo", jpeg, pair).json["id"].toString();
}

// A web page's picture as the app's photo bridge sends it: a form with the JPEG in Base64.
QJsonObject uploadWebPicture(const QString &address, const QByteArray &jpeg)
{
    return sendSigned(pf::HttpMethod::Post, address, "/1.0/activity/postUploadPic",
                      {{"name", "20261213100000.jpg"}, {"img", QString::fromLatin1(jpeg.toBase64())}})
        .json;
}

// Files a report on `path` with the photos `pictureIds`; answers its id.
QString file(const QString &address, const QString &path, const QString &pictureIds, const Pair &pair = {})
{
    return sendSigned(
               pf::HttpMethod::Post, address, path,
               {{"category_id", "11"}, {"content", "电梯按钮失灵，请尽快处理"}, {"picture_id", pictureIds}},
               pair)
        .json["id"]
        .toString();
}

// The addresses of the photos the detail `detail` shows: its info's texts, which the addresses beside
// the info of a public repair's or a complaint's detail name as well.
QStringList photosOf(const QJsonObject &detail)
{
    QStringList photos;
    for (const QJsonValue &photo : detail["info"]["photos"].toArray())
        photos << photo.toString();
    if (detail.contains("photos")) {
        QStringList full;
        for (const QJsonValue &photo : detail["photos"].toArray())
            full << photo["fullUrl"].toString();
        EXPECT_EQ(full, photos) << "both lists of the detail name the same photos";
    }
    return photos;
}

QString digest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
}

// The digests of what is served unsigned at `addresses`; a status other than 200 is given instead.
QStringList served(const QStringList &addresses)
{
    QStringList pictures;
    for (const QString &address : addresses) {
        const Reply reply = servertest::exchange("GET", address);
        pictures << (reply.status == 200 ? digest(reply.body) : QString::number(reply.status));
    }
    return pictures;
}

QStringList digests(std::initializer_list<QByteArray> pictures)
{
    QStringList texts;
    for (const QByteArray &picture : pictures)
        texts << digest(picture);
    return texts;
}

QStringList repairPhotos(const QString &address, const QString &id, const Pair &pair = {})
{
    return photosOf(sendSigned(pf::HttpMethod::Get, address, "/1.0/repair/" + id, {}, pair).json);
}

// A road a picture is uploaded by: what the upload names it ("头像", "照片", "图片") and what it answers
// a picture with, its refusal's words or "" when it took it.
struct Road {
    const char *what;
    std::function<QString(const QByteArray &)> refusal;
};

QList<Road> uploadRoads(const QString &address)
{
    return {
        {"头像",
         [address](const QByteArray &picture) {
             const QJsonObject reply =
                 servertest::uploadPicture(address, "/1.0/customer/portrait", picture).json;
             return reply["result"].toInt(-1) == 0 ? QString() : reply["reason"].toString();
         }},
        {"照片",
         [address](const QByteArray &picture) {
             const QJsonObject reply = servertest::uploadPicture(address, "/1.0/photo", picture).json;
             if (reply["ok"].toString() == "1")
                 return QString();
             // The app's upload chain shows the words of a reply whose "result" is not 0.
             EXPECT_EQ(reply["ok"].toString(), "0");
             EXPECT_EQ(reply["result"].toInt(-1), 1);
             return reply["reason"].toString();
         }},
        {"图片",
         [address](const QByteArray &picture) {
             const QJsonObject reply = uploadWebPicture(address, picture);
             return reply["state"].toInt(-1) == 1 ? QString() : reply["msg"].toString();
         }},
    };
}

} // namespace

TEST(PhotoUploadTest, PhotosOfReportsAndAWebPagesPictureAreShownAndServedAfterAStopAndAKill)
{
    ServerProgram program;
    const QString address = program.startWithStateOfItsOwn(servertest::kKey, servertest::kSecret);
    ASSERT_FALSE(address.isEmpty()) << program.output().toStdString();
    ASSERT_EQ(logInTo(address, "13800138000", "1").json["result"].toInt(-1), 0);
    const QByteArray red = shadedJpeg(QSize(300, 400), Qt::red);
    const QByteArray green = shadedJpeg(QSize(300, 200), Qt::green);
    const QByteArray blue = shadedJpeg(QSize(300, 300), Qt::blue);
    const QByteArray cyan = shadedJpeg(QSize(300, 500), Qt::cyan);
    const QByteArray page = shadedJpeg(QSize(800, 600), Qt::magenta);
    const QString repair =
        file(address, "/1.0/repair", uploadPhoto(address, red) + '|' + uploadPhoto(address, green));
    const QString complaint = file(address, "/1.0/complain", uploadPhoto(address, blue));
    const QString personal = file(address, "/1.0/personalRepairsInfo/create", uploadPhoto(address, cyan));
    const QJsonObject pageReply = uploadWebPicture(address, page);
    EXPECT_EQ(pageReply["state"].toInt(), 1);
    const QString pageAddress = pageReply["msg"].toString();
    EXPECT_TRUE(pageAddress.startsWith(address + "/photos/")) << pageAddress.toStdString();

    const auto shown = [&] {
        const QJsonObject personalDetail =
            sendSigned(pf::HttpMethod::Post, address, "/1.0/personalRepairsInfo/getInfo",
                       {{"repairs_id", personal}})
                .json;
        return QList<QStringList>{served(repairPhotos(address, repair)),
                                  served(repairPhotos(address, complaint)), served(photosOf(personalDetail)),
                                  served({pageAddress})};
    };
    const QList<QStringList> filed{digests({red, green}), digests({blue}), digests({cyan}), digests({page})};
    EXPECT_EQ(shown(), filed);
    for (const ServerProgram::Stop how : {ServerProgram::Stop::Term, ServerProgram::Stop::Kill}) {
        SCOPED_TRACE(how == ServerProgram::Stop::Term ? "stopped" : "killed");
        ASSERT_EQ(program.startOver(how), address) << program.output().toStdString();
        EXPECT_EQ(shown(), filed);
    }
}

TEST(PhotoUploadTest, APictureIdJoinsOnlyAPhotoOfTheResidentsOwnThatNoRecordHolds)
{
    ServerProgram program;
    const QString address = program.start(kPairArguments);
    ASSERT_FALSE(address.isEmpty()) << program.output().toStdString();
    ASSERT_EQ(logInTo(address, "13800138000", "1").json["result"].toInt(-1), 0);
    const Pair li = servertest::exchangedPair(address);
    ASSERT_EQ(logInTo(address, "13900139000", "1", li).json["result"].toInt(-1), 0);
    const QByteArray picture = shadedJpeg(QSize(300, 400), Qt::red);
    const QString zhangs = uploadPhoto(address, picture);
    ASSERT_FALSE(zhangs.isEmpty());

    // 李四 names 张三's photo and a number nobody was given.
    EXPECT_EQ(repairPhotos(address, file(address, "/1.0/repair", zhangs + "|99999", li), li), QStringList());
    // 张三's photo is the first record's: named again, it joins nothing.
    EXPECT_EQ(served(repairPhotos(address, file(address, "/1.0/repair", zhangs))), digests({picture}));
    EXPECT_EQ(repairPhotos(address, file(address, "/1.0/complain", zhangs)), QStringList());

    // Of the photos no record holds, the latest 30 are kept: of 31, the first is gone.
    QStringList ids;
    for (int i = 0; i < 31; ++i)
        ids << uploadPhoto(address, shadedJpeg(QSize(40, 30), QColor::fromHsv(i * 11, 200, 200)));
    ASSERT_FALSE(ids.contains(QString()));
    EXPECT_EQ(repairPhotos(address, file(address, "/1.0/repair", ids.first() + '|' + ids.last())).size(), 1);
}

TEST(PhotoUploadTest, EveryPictureUploadRefusesInWordsAPictureThatDoesNotDecodeWholeAndKeepsNothing)
{
    QTemporaryDir dir;
    ServerProgram program;
    const QString address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty()) << program.output().toStdString();
    const auto avatar = [&] { return logInTo(address, "13800138000", "1").json["portraitUrl"].toString(); };
    const QString sampleAvatar = avatar();
    const QByteArray whole = shadedJpeg(QSize(200, 200), Qt::darkCyan);
    const QByteArray png = servertest::plainPicture(QSize(64, 48), "PNG");
    const struct {
        const char *what;
        QByteArray picture;
        const char *words; // "%1" names what the upload is
    } cases[] = {
        // Cut in its coded data, which the decoder fills with grey and takes.
        {"the first half of a picture of 200 × 200", whole.first(whole.size() / 2), "%1不完整，请重新选择"},
        {"a picture of 400 × 300 cut inside its scan, its end-of-image marker put back",
         testsupport::cutInsideItsScan(servertest::pictureFile(
             testsupport::detailedPicture(QSize(400, 300), Qt::darkBlue), "JPEG", 90)),
         "%1不完整，请重新选择"},
        {"a picture without its end-of-image marker", whole.chopped(2), "%1不完整，请重新选择"},
        {"a PNG picture", png, "%1须为JPEG图片"},
        {"a picture 1025 pixels wide", shadedJpeg(QSize(1025, 16), Qt::red), "%1太大，请换一张"},
        {"a picture of more than 1 MB", whole + QByteArray(server::picture::kBytes, '\0'),
         "%1太大，请换一张"},
        {"no picture", {}, "请选择%1"},
    };
    const auto keptPictures = [&] {
        pf::SqliteDatabase db;
        EXPECT_TRUE(db.open(dir.filePath("state.sqlite")));
        pf::SqliteStatement count = db.prepare("select count(*) from pictures");
        return count.step() == pf::SqliteStatement::Row ? count.textColumn(0).toInt() : -1;
    };
    const QList<Road> roads = uploadRoads(address);
    for (const Road &road : roads) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            EXPECT_EQ(road.refusal(c.picture), QString::fromUtf8(c.words).arg(QString::fromUtf8(road.what)));
        }
    }
    EXPECT_EQ(keptPictures(), 0);
    EXPECT_EQ(avatar(), sampleAvatar);
    // The whole picture is taken by each.
    for (const Road &road : roads)
        EXPECT_EQ(road.refusal(whole), QString()) << road.what;
    EXPECT_EQ(keptPictures(), 3);
}

TEST(PhotoUploadTest, APictureOfTensOfThousandsOfTinyScansIsRefusedInWordsAndHoldsNoOtherRequest)
{
    ServerProgram program;
    const QString address = program.start(kPairArguments);
    ASSERT_FALSE(address.isEmpty()) << program.output().toStdString();
    ASSERT_EQ(logInTo(address, "13800138000", "1").json["result"].toInt(-1), 0);
    const QByteArray picture = testsupport::scanRepeatedJpeg(QSize(1024, 1024), 80000);
    ASSERT_EQ(picture.count("\xFF\xDA"), 80000);
    ASSERT_LE(picture.size(), server::picture::kBytes);

    // The clock asked while the photo is out is answered, and so is the photo.
    const QByteArray boundary = "----photo-boundary";
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(address + servertest::signedPath("/1.0/photo"))};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + boundary));
    const std::unique_ptr<QNetworkReply> photo(network.post(
        request, QByteArray("--" + boundary +
                            "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.jpg\"\r\n"
                            "Content-Type: image/jpeg\r\n\r\n" +
                            picture + "\r\n--" + boundary + "--\r\n")));
    const Reply clock = servertest::exchange("GET", address + "/1.0/ts?ts=1400000000");
    EXPECT_EQ(clock.status, 200);
    EXPECT_EQ(clock.json["result"].toInt(-1), 0) << clock.text().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return photo->isFinished(); }));
    EXPECT_EQ(QJsonDocument::fromJson(photo->readAll()).object()["reason"].toString(), "照片太大，请换一张");

    for (const Road &road : uploadRoads(address))
        EXPECT_EQ(road.refusal(picture),
                  QStringLiteral("%1太大，请换一张").arg(QString::fromUtf8(road.what)));
}

TEST(PhotoUploadTest, EveryPictureUploadTakesThePicturesPhonesWrite)
{
    ServerProgram program;
    const QString address = program.start(kPairArguments);
    ASSERT_FALSE(address.isEmpty()) << program.output().toStdString();
    ASSERT_EQ(logInTo(address, "13800138000", "1").json["result"].toInt(-1), 0);
    const QImage picture = testsupport::detailedPicture(QSize(1024, 768), Qt::darkGreen);
    const QByteArray thumbnail =
        servertest::pictureFile(testsupport::detailedPicture(QSize(160, 120), Qt::darkGreen), "JPEG", 80);
    const QByteArray exif = testsupport::exifWithThumbnail(thumbnail);
    const QByteArray icc = testsupport::srgbProfile();
    ASSERT_FALSE(icc.isEmpty());
    using Camera = testsupport::CameraJpeg;
    const struct {
        const char *what;
        QByteArray jpeg;
        QByteArrayList signs; // what the file holds for being so
    } cases[] = {
        {"progressive", testsupport::progressiveJpeg(picture), {"\xFF\xC2"}},
        {"with restart markers",
         testsupport::cameraJpeg(picture,
                                 Camera{.progressive = false, .restartRows = 1, .exif = {}, .icc = {}}),
         {"\xFF\xD0"}},
        {"with EXIF carrying a thumbnail",
         testsupport::cameraJpeg(picture,
                                 Camera{.progressive = false, .restartRows = 0, .exif = exif, .icc = {}}),
         {"\xFF\xE1", "Exif", "\xFF\xD9\xFF"}},
        {"with an ICC profile",
         testsupport::cameraJpeg(picture,
                                 Camera{.progressive = false, .restartRows = 0, .exif = {}, .icc = icc}),
         {"\xFF\xE2", "ICC_PROFILE"}},
        {"progressive, with restart markers, EXIF and an ICC profile",
         testsupport::cameraJpeg(picture,
                                 Camera{.progressive = true, .restartRows = 2, .exif = exif, .icc = icc}),
         {"\xFF\xC2", "\xFF\xD0", "Exif", "ICC_PROFILE"}},
    };
    for (const Road &road : uploadRoads(address)) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            for (const QByteArray &sign : c.signs)
                ASSERT_TRUE(c.jpeg.contains(sign)) << sign.toHex().toStdString();
            ASSERT_LE(c.jpeg.size(), server::picture::kBytes);
            EXPECT_EQ(road.refusal(c.jpeg), QString());
        }
    }
}

TEST(PhotoUploadTest, AnAvatarAnEarlierRunKeptWithTheAccountsIsServedStill)
{
    QTemporaryDir dir;
    const QStringList arguments = servertest::keepingArguments(dir);
    const QByteArray avatar = shadedJpeg(QSize(200, 200), Qt::darkRed);
    QString path;
    {
        ServerProgram first;
        const QString address = first.start(arguments);
        ASSERT_FALSE(address.isEmpty()) << first.output().toStdString();
        ASSERT_EQ(logInTo(address, "13800138000", "1").json["result"].toInt(-1), 0);
        path =
            QUrl(servertest::uploadPicture(address, "/1.0/customer/portrait", avatar).json["url"].toString())
                .path();
        ASSERT_TRUE(path.startsWith("/portraits/")) << path.toStdString();
    }
    // The file as an earlier run left it: the avatar's bytes with its account, and no table of pictures.
    const auto accounts = [&](pf::SqliteDatabase &db) {
        pf::SqliteStatement select = db.prepare("select document from state where kind = 'accounts'");
        EXPECT_EQ(select.step(), pf::SqliteStatement::Row);
        return QJsonDocument::fromJson(select.textColumn(0).toUtf8()).object();
    };
    {
        pf::SqliteDatabase db;
        ASSERT_TRUE(db.open(dir.filePath("state.sqlite")));
        QJsonObject state = accounts(db);
        QJsonObject all = state["accounts"].toObject();
        QJsonObject zhang = all["13800138000"].toObject();
        QJsonObject portrait = zhang["portrait"].toObject();
        portrait.insert("jpeg", QString::fromLatin1(avatar.toBase64()));
        zhang.insert("portrait", portrait);
        all.insert("13800138000", zhang);
        state.insert("accounts", all);
        pf::SqliteStatement update = db.prepare("update state set document = ? where kind = 'accounts'");
        ASSERT_TRUE(
            update.bindText(1, QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact))));
        ASSERT_EQ(update.step(), pf::SqliteStatement::Done);
        ASSERT_EQ(db.prepare("drop table pictures").step(), pf::SqliteStatement::Done);
    }
    ServerProgram second;
    const QString address = second.start(arguments);
    ASSERT_FALSE(address.isEmpty()) << second.output().toStdString();
    EXPECT_EQ(served({address + path}), digests({avatar}));
    EXPECT_EQ(QUrl(logInTo(address, "13800138000", "1").json["portraitUrl"].toString()).path(), path);
    // The bytes moved to the table of pictures, out of the accounts' state.
    pf::SqliteDatabase db;
    ASSERT_TRUE(db.open(dir.filePath("state.sqlite")));
    EXPECT_FALSE(
        accounts(db)["accounts"].toObject()["13800138000"].toObject()["portrait"].toObject().contains(
            "jpeg"));
}
