/*
 * Checks the picture helpers and the share helpers: centre-cut scaling of images and of encoded
 * data, base64 JPEG text in both directions, rounded-corner copies, the camera permission answer
 * with its alert, generated names, the saved image file and the shadow gradient. The pictures are
 * flat-colour images made on the spot, so only sizes, alpha and one marked band are compared. The
 * fixture's camera, clock and driver let a test set a permission status, then find and tap the
 * alert that follows.
 */
#include "app/webcontainer/Photo.h"

#include "app/views/GradientLayer.h"
#include "app/webcontainer/ShareMethod.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Files.h"
#include "platform/ui/AlertView.h"
#include "tests/shell/ShellFixture.h"

#include <QBuffer>
#include <QRegularExpression>

namespace {

// A solid RGB32 picture of the given size, so each result can be judged by its size and by marked
// pixels alone.
QImage photoPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    return image;
}

} // namespace

TEST(Photo, ScaleFitsOneSideThenCutsAroundTheCentre)
{
    const struct {
        QSize picture;
        QSize target;
        QSize result;
    } cases[] = {
        {{200, 100}, {100, 100}, {100, 50}}, // wider: fit the width; the cut starts above the picture
        {{100, 300}, {100, 100}, {33, 100}}, // width equal, taller: fit the height, cut clipped on the left
        {{400, 300}, {100, 100}, {100, 75}},
        {{50, 50}, {100, 100}, {100, 100}},
        {{100, 100}, {100, 100}, {100, 100}},
        {{300, 400}, {100, 100}, {100, 100}}, // wider than the target first: fit the width, cut the height
        {{1000, 10}, {100, 100}, {100, 100}}, // lower than the target before wider: fit the height
    };
    for (const auto &c : cases) {
        // Worked through: 400x300 fits the width at a quarter, giving 100x75; 300x400 fits the
        // width at a third, giving 100x133, and the centre cut leaves 100x100; 1000x10 fits the
        // height at ten times, giving 10000x100, cut to 100 wide.
        const QImage scaled = Photo::scaleImage(photoPicture(c.picture.width(), c.picture.height()),
                                                c.target.width(), c.target.height());
        EXPECT_EQ(scaled.size(), c.result) << c.picture.width() << "x" << c.picture.height();
    }

    // The cut is the centre: a picture with a marked middle keeps the mark in the middle.
    QImage marked = photoPicture(300, 100);
    // The band covers columns 140 to 159; scaled by a third it lands near columns 47 to 53, so
    // column 50 is green and column 5 keeps the base colour.
    for (int x = 140; x < 160; ++x)
        for (int y = 0; y < 100; ++y)
            marked.setPixelColor(x, y, Qt::green);
    const QImage centre = Photo::scaleImage(marked, 100, 100);
    // 300x100 fits the width at a third: 100 wide, and 100/3 truncated to 33 high.
    ASSERT_EQ(centre.size(), QSize(100, 33));
    EXPECT_EQ(centre.pixelColor(50, 16), QColor(Qt::green));
    EXPECT_NE(centre.pixelColor(5, 16), QColor(Qt::green));

    // The data form decodes, cuts and encodes again; no picture gives no data.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photoPicture(200, 100).save(&buffer, "PNG");
    QImage decoded;
    // The input is PNG but the result is decoded as JPEG, so scaleData re-encodes rather than
    // keeping the input's format.
    ASSERT_TRUE(decoded.loadFromData(Photo::scaleData(png, 100, 100), "JPEG"));
    EXPECT_EQ(decoded.size(), QSize(100, 50));
    // Bytes that hold no image give an empty array rather than an error.
    EXPECT_TRUE(Photo::scaleData("not a picture", 100, 100).isEmpty());
}

TEST(Photo, Base64RoundTripAndRoundedCopies)
{
    const QString text = Photo::image2String(photoPicture(640, 480));
    // The text is bare base64 with padding only at its end, with no prefix and no line breaks.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9+/]+=*$").match(text).hasMatch());
    EXPECT_TRUE(QByteArray::fromBase64(text.toLatin1()).startsWith("\xFF\xD8")); // a JPEG
    const QImage back = Photo::string2Image(text);
    EXPECT_EQ(back.size(), QSize(640, 480));
    // Well-formed base64 that holds no image, and text that is not base64 at all, both give a null
    // image.
    EXPECT_TRUE(Photo::string2Image("bm90IGEgcGljdHVyZQ==").isNull());
    EXPECT_TRUE(Photo::string2Image("%%%").isNull());

    const QImage rounded = Photo::createRoundedRectImage(photoPicture(90, 90), QSizeF(60.9, 40.2));
    // The fractional size is truncated, not rounded: 60.9 by 40.2 gives 60 by 40.
    ASSERT_EQ(rounded.size(), QSize(60, 40));
    // The corner pixel lies outside the rounded outline and is fully transparent, while the centre
    // stays fully opaque.
    EXPECT_EQ(rounded.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(rounded.pixelColor(30, 20).alpha(), 255);
}

class Utilities : public ShellFixture {};

TEST_F(Utilities, CameraPermissionAnswersByTheStatusAndTellsAUserWhoRefusedWhereToAllowIt)
{
    pf::StandInCamera &camera = devices->camera;
    const auto alerts = [this] { return driver().findAll<pf::AlertView>(); };

    // Authorized and Restricted are answered at once from the status; only a refusal brings an
    // alert, so Restricted leaves none.
    camera.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    EXPECT_TRUE(ShareMethod::checkIfCameraAvailable());
    camera.setAuthorizationStatus(pf::AuthorizationStatus::Restricted);
    EXPECT_FALSE(ShareMethod::checkIfCameraAvailable());
    EXPECT_TRUE(alerts().empty());

    // Undecided: asked, and yes at once whatever the answer will be.
    camera.setAuthorizationStatus(pf::AuthorizationStatus::NotDetermined);
    // With no answer set, the request stays open, and the check has already returned before it is
    // settled.
    camera.setAccessAnswer(std::nullopt);
    EXPECT_TRUE(ShareMethod::checkIfCameraAvailable());
    EXPECT_EQ(camera.accessRequestCount(), 1);
    EXPECT_TRUE(camera.hasPendingAccessRequest());
    camera.answerAccessRequest(false);

    // Refused: an alert each time.
    camera.setAuthorizationStatus(pf::AuthorizationStatus::Denied);
    // Run twice: each refusal shows its own alert once the clock moves on, and its button
    // dismisses it.
    for (int time = 1; time <= 2; ++time) {
        EXPECT_FALSE(ShareMethod::checkIfCameraAvailable());
        clock->advance(1);
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0]->title(), QStringLiteral("提示"));
        EXPECT_EQ(alerts()[0]->message(), QStringLiteral("请在设备的 设置-隐私-相机 中允许访问相机。"));
        ASSERT_TRUE(driver().tapText(QStringLiteral("确定")));
        clock->advance(1);
        EXPECT_TRUE(alerts().empty());
    }

    // Systems before 7.0 never use the camera from here.
    camera.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    // The version rule overrides the status, so even Authorized answers no here.
    pf::Screen::setSystemVersion("6.1");
    EXPECT_FALSE(ShareMethod::checkIfCameraAvailable());
}

TEST_F(Utilities, NamesFilesAndShadow)
{
    // randString is ten digits followed by one to four more; randStringLong is eighteen digits
    // followed by one to five more, and its first fourteen are the current time to the second.
    const QRegularExpression shortName("^\\d{10}\\d{1,4}$");
    const QRegularExpression longName("^\\d{18}\\d{1,5}$");
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(shortName.match(ShareMethod::randString()).hasMatch())
            << ShareMethod::randString().toStdString();
        EXPECT_TRUE(longName.match(ShareMethod::randStringLong()).hasMatch());
    }
    EXPECT_TRUE(
        ShareMethod::randStringLong().startsWith(pf::DateFormat::format(pf::Date::now(), "yyyyMMddHHmmss")));

    // The file lands in the documents folder's Images subfolder under a .jpg name and reads back
    // at the picture's size; a null image writes nothing and gives an empty path.
    const QString path = ShareMethod::writeImageToFile(photoPicture(30, 20));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(pf::Files::documentsFolder() + "/Images/"));
    EXPECT_TRUE(path.endsWith(".jpg"));
    EXPECT_EQ(QImage(path).size(), QSize(30, 20));
    EXPECT_TRUE(ShareMethod::writeImageToFile(QImage()).isEmpty());

    // The caller owns the returned layer, hence the unique_ptr; its gradient runs from about 0.3
    // alpha to fully transparent.
    std::unique_ptr<GradientLayer> shadow(ShareMethod::createShadowWithFrame(QRectF(0, 0, 320, 10)));
    ASSERT_EQ(shadow->colors().size(), 2);
    EXPECT_NEAR(shadow->colors()[0].toQColor().alphaF(), 0.3, 0.01);
    EXPECT_EQ(shadow->colors()[1].toQColor().alpha(), 0);
}
