#include "platform/device/ImageOps.h"
#include "platform/device/PhotoAlbum.h"
#include "platform/device/StandInImagePicker.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/JpegFiles.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// Makes an opaque w × h picture of one colour, red unless one is given, so every pixel sample in
// the tests has a single known value.
QImage solid(int w, int h, QColor color = Qt::red)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

} // namespace

TEST(ImageOps, ClampsEachSideByItself)
{
    // Each side is limited on its own, so the aspect ratio is not kept: 1000 × 500 against 800 ×
    // 600 gives 800 × 500, and a portrait 2448 × 3264 is cut on both sides to 800 × 600.
    const struct {
        QSize in, out;
    } cases[] = {
        {{640, 480}, {640, 480}},   {{1000, 500}, {800, 500}}, {{2448, 3264}, {800, 600}},
        {{3264, 2448}, {800, 600}}, {{500, 1000}, {500, 600}},
    };
    // The input size is streamed into the failure message, so a failing row names itself.
    for (const auto &c : cases)
        EXPECT_EQ(ImageOps::clampedEachSide(c.in, {800, 600}), c.out) << c.in.width() << "x" << c.in.height();
}

TEST(ImageOps, RedrawsResizesAndCrops)
{
    const QImage picture = solid(1000, 500);
    // redrawn returns exactly the asked size at a device pixel ratio of 1, whatever the source's
    // size.
    EXPECT_EQ(ImageOps::redrawn(picture, {800, 500}).size(), QSize(800, 500));
    EXPECT_EQ(ImageOps::redrawn(picture, {800, 500}).devicePixelRatio(), 1.0);
    // A target with a zero side yields a null picture.
    EXPECT_TRUE(ImageOps::redrawn(picture, {0, 10}).isNull());

    // limitedTo scales so the longer side is at most the limit, keeping the ratio and never
    // enlarging: 1025 × 1000 scales by 1024/1025, and 1000 × 1024/1025 ≈ 999.02 becomes 999; 500 ×
    // 2000 scales by 0.512 to 256 × 1024; 640 × 640 stays as it is.
    EXPECT_EQ(ImageOps::limitedTo(solid(2048, 2048), 1024).size(), QSize(1024, 1024));
    EXPECT_EQ(ImageOps::limitedTo(solid(1025, 1000), 1024).size(), QSize(1024, 999));
    EXPECT_EQ(ImageOps::limitedTo(solid(500, 2000), 1024).size(), QSize(256, 1024));
    EXPECT_EQ(ImageOps::limitedTo(solid(640, 640), 1024).size(), QSize(640, 640));

    // A cut-out reaching past the edges is cut to the picture.
    EXPECT_EQ(ImageOps::cropped(solid(100, 50), QRect(0, -25, 100, 100)).size(), QSize(100, 50));
    // The cut-out is intersected with the picture: x runs from −33 to 67 against a width of 33,
    // which leaves 33 columns, and y from 0 to 100 lies inside, giving 33 × 100.
    EXPECT_EQ(ImageOps::cropped(solid(33, 300), QRect(-33, 0, 100, 100)).size(), QSize(33, 100));
    // A cut-out wholly outside the picture gives a null picture.
    EXPECT_TRUE(ImageOps::cropped(solid(10, 10), QRect(20, 20, 5, 5)).isNull());
}

TEST(ImageOps, ClipsLeaveCornersTransparentAndStrokeTheEllipse)
{
    // The 50 × 50 picture is fitted to the full 120 × 80 target. The radius masks the corners to
    // alpha 0, while the middle of the top edge is still red, so no border is left around the
    // picture.
    const QImage rounded = ImageOps::roundedClip(solid(50, 50), {120, 80}, 10);
    ASSERT_EQ(rounded.size(), QSize(120, 80));
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(rounded.pixel(119, 79)), 0);
    EXPECT_EQ(rounded.pixelColor(60, 40), QColor(Qt::red));
    EXPECT_EQ(rounded.pixelColor(60, 0), QColor(Qt::red));

    const QColor stroke(207, 219, 249);
    // The ellipse fills the 100 × 100 square. The corner point (2, 2) lies outside it and is
    // transparent, the centre keeps the picture, and (50, 1) falls within the 4-point outline at
    // the top, so it takes the stroke colour.
    const QImage circle = ImageOps::ellipseClip(solid(100, 100), 4, stroke);
    EXPECT_EQ(qAlpha(circle.pixel(2, 2)), 0);
    EXPECT_EQ(circle.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(circle.pixelColor(50, 1), stroke);
}

TEST(ImageOps, JpegInBase64KeepsTheSizeAndRejectsNonPictures)
{
    const QImage picture = solid(640, 480, QColor(10, 120, 200));
    // The same picture at quality 0.3 and at 1.0 must both encode, begin with the JPEG
    // start-of-image marker, and grow in size with quality.
    const QByteArray low = ImageOps::jpeg(picture, 0.3);
    const QByteArray high = ImageOps::jpeg(picture, 1.0);
    ASSERT_FALSE(low.isEmpty());
    EXPECT_TRUE(low.startsWith("\xFF\xD8"));
    EXPECT_LT(low.size(), high.size());

    // Decoding the base64 text gives back a picture of the original 640 × 480 size; JPEG loses
    // detail, so pixels are not compared.
    const QImage back = ImageOps::fromBase64(ImageOps::base64(low));
    EXPECT_EQ(back.size(), picture.size());

    // Text that is not base64, and valid base64 of bytes that are not a picture, both give a null
    // picture; a null picture encodes to no bytes at all.
    EXPECT_TRUE(ImageOps::fromBase64(QStringLiteral("not base64 !!")).isNull());
    EXPECT_TRUE(ImageOps::fromBase64(ImageOps::base64("plain text")).isNull());
    EXPECT_TRUE(ImageOps::jpeg(QImage(), 0.3).isEmpty());
}

TEST(ImagePicker, AnswersFromAFileAChooserOrTheWaitingRequest)
{
    // The 300 × 200 PNG is saved in the test data folder and reused by each way of answering
    // below.
    const QString file = QDir(testsupport::dataFolder()).filePath("photo.png");
    ASSERT_TRUE(solid(300, 200).save(file));
    StandInImagePicker picker;
    std::optional<PickedImage> result;
    // keep stores the latest result, so each check reads the most recent callback; an empty
    // optional means no callback has come yet.
    auto keep = [&](const PickedImage &picked) { result = picked; };

    // Nothing set: the request waits for the test.
    picker.pick(ImageSource::PhotoLibrary, true, keep);
    EXPECT_TRUE(picker.hasPendingRequest());
    EXPECT_FALSE(result);
    // With editing asked for, the edited picture is the 200 × 200 square of the shorter side, kept
    // beside the untouched original.
    ASSERT_TRUE(picker.answerWithFile(file));
    EXPECT_FALSE(result->cancelled);
    EXPECT_EQ(result->original.size(), QSize(300, 200));
    EXPECT_EQ(result->edited.size(), QSize(200, 200));

    // With an answer file set, pick calls back before it returns; editing was not asked for, so no
    // edited picture is made.
    picker.setAnswerFile(file);
    picker.pick(ImageSource::Camera, false, keep);
    EXPECT_EQ(result->source, ImageSource::Camera);
    EXPECT_TRUE(result->edited.isNull());

    // A chooser wins over the answer file; an empty choice cancels.
    picker.setChooser([](ImageSource) { return QString(); });
    picker.pick(ImageSource::PhotoLibrary, true, keep);
    EXPECT_TRUE(result->cancelled);
    EXPECT_TRUE(result->original.isNull());
    // Every pick is recorded, including the first one, which waited.
    EXPECT_EQ(picker.requests().size(), 3);

    // An unreadable file comes back without a picture.
    picker.setChooser([&](ImageSource) { return file + ".missing"; });
    picker.pick(ImageSource::PhotoLibrary, false, keep);
    EXPECT_FALSE(result->cancelled);
    // Failing to read is not a cancel: cancelled stays false while the original is null.
    EXPECT_TRUE(result->original.isNull());
}

TEST(ImagePicker, CancelsAndRefusesUnavailableSources)
{
    StandInImagePicker picker;
    std::optional<PickedImage> result;
    picker.pick(ImageSource::PhotoLibrary, false, [&](const PickedImage &picked) { result = picked; });
    // cancel ends the waiting request with a cancelled result and returns true; with nothing
    // waiting, a second cancel returns false.
    EXPECT_TRUE(picker.cancel());
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(picker.cancel());

    picker.setSourceAvailable(ImageSource::Camera, false);
    EXPECT_FALSE(picker.isSourceAvailable(ImageSource::Camera));
    result.reset();
    // An unavailable source is answered at once, as cancelled with an error message, and leaves no
    // request waiting.
    picker.pick(ImageSource::Camera, false, [&](const PickedImage &picked) { result = picked; });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(result->error.isEmpty());
    EXPECT_FALSE(picker.hasPendingRequest());
}

TEST(ImagePicker, SaysSoWhenTheFileChosenIsNoPicture)
{
    // The window is made key and visible so the picker's alert has somewhere to appear and the
    // driver can find and tap its text.
    Window window;
    window.makeKeyAndVisible();
    TestDriver driver(&window);
    const QDir folder(testsupport::dataFolder());
    // Writes the bytes under the data folder and returns the path; EXPECT is used because ASSERT
    // cannot appear in a lambda that returns a value.
    const auto saved = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    };
    QByteArray jpeg;
    {
        // The buffer lives only inside this block, so it is closed before the JPEG bytes are used
        // below.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(testsupport::detailedPicture(QSize(400, 300), Qt::darkBlue).save(&buffer, "JPEG", 90));
    }
    const QByteArray thumbnail =
        testsupport::cameraJpeg(testsupport::detailedPicture({160, 120}, Qt::red), {});
    // As a phone's camera writes its picture, at its usual size of 12 megapixels.
    const QByteArray phone = testsupport::cameraJpeg(testsupport::detailedPicture({4032, 3024}, Qt::red),
                                                     {.progressive = true,
                                                      .restartRows = 2,
                                                      .exif = testsupport::exifWithThumbnail(thumbnail),
                                                      .icc = testsupport::srgbProfile()});
    // Its size alone would have the decoder hold more than 5 GB for its coefficients.
    const QByteArray huge = testsupport::declaringSize(
        testsupport::progressiveJpeg(testsupport::detailedPicture({16, 16}, Qt::red)), {30000, 30000});
    // The declared-size JPEG must exist for its case to test anything.
    ASSERT_FALSE(huge.isEmpty());
    // Each case names a file and says whether the picker must read it as a picture: only the
    // whole, progressive and phone JPEGs must be accepted, while the declared-size, cut and half
    // JPEGs, the text file and the missing path must each be refused.
    const struct {
        const char *what;
        QString file;
        bool picture;
    } cases[] = {
        {"a whole JPEG", saved("whole.jpg", jpeg), true},
        {"a progressive JPEG",
         saved("progressive.jpg",
               testsupport::progressiveJpeg(testsupport::detailedPicture({300, 200}, Qt::red))),
         true},
        {"a phone's picture: progressive, with restart markers, EXIF and an ICC profile",
         saved("phone.jpg", phone), true},
        {"a small JPEG declaring 30000 × 30000", saved("huge.jpg", huge), false},
        {"a JPEG cut inside its scan, its end marker put back",
         saved("cut.jpg", testsupport::cutInsideItsScan(jpeg)), false},
        {"the first half of a JPEG", saved("half.jpg", jpeg.first(jpeg.size() / 2)), false},
        {"a text file", saved("notes.jpg", "买菜，交物业费"), false},
        {"a file that is not there", folder.filePath("gone.jpg"), false},
    };
    StandInImagePicker picker;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The chooser captures the current case by reference; pick calls it before the iteration
        // ends.
        picker.setChooser([&](ImageSource) { return c.file; });
        std::optional<PickedImage> result;
        picker.pick(ImageSource::PhotoLibrary, true, [&](const PickedImage &picked) { result = picked; });
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->cancelled);
        // A refused file gives neither an original nor an edited picture and leaves the
        // kUnreadable alert on screen, which must be dismissed before the next case.
        EXPECT_EQ(result->original.isNull(), !c.picture);
        EXPECT_EQ(result->edited.isNull(), !c.picture);
        EXPECT_EQ(driver.findByText(StandInImagePicker::kUnreadable) != nullptr, !c.picture);
        if (!c.picture) {
            ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
            EXPECT_EQ(driver.findByText(StandInImagePicker::kUnreadable), nullptr);
            // The next pick's alert is answered once this one has closed.
            EXPECT_TRUE(testsupport::waitFor([&] { return !window.touchesHeld(); }));
        }
    }
}

TEST(PhotoAlbum, SavesEachPictureAsANewFile)
{
    PhotoAlbum album;
    // The album keeps its files under the test data folder.
    EXPECT_TRUE(album.folder().startsWith(testsupport::dataFolder()));
    const QString first = album.save(solid(40, 30));
    const QString second = album.save(solid(40, 30));
    ASSERT_FALSE(first.isEmpty());
    // Two identical pictures still get two different files.
    EXPECT_NE(first, second);
    EXPECT_EQ(QImage(second).size(), QSize(40, 30));
    // A null picture is not saved: the path is empty, and saved() counts only the two real
    // pictures.
    EXPECT_TRUE(album.save(QImage()).isEmpty());
    EXPECT_EQ(album.saved().size(), 2);
}
