/*
 * Drives StandInCamera in place of a real camera. Sessions created from it report QR codes as
 * metadata objects, either from images handed to deliverFrame, from a list or folder of frame
 * files stepped through by deliverNextFrame, or from a virtual-clock frame pump with an on-screen
 * picture chooser. Other tests cover authorization requests, a missing device, torch changes under
 * a configuration lock, and the legacy reader, which sees frames only while it exists. saveCode
 * writes QR pictures into the test data folder, and Watcher turns each reported object into a
 * "type value" string.
 */
#include "platform/device/QrImageMaker.h"
#include "platform/device/StandInCamera.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// Draws `text` as a QR picture and saves it under `name` in the test data folder, returning its
// path. A failed save is reported, but the path is still returned.
QString saveCode(const QString &name, const QString &text)
{
    const QString path = QDir(testsupport::dataFolder()).filePath(name);
    EXPECT_TRUE(QrImageMaker::make(text).save(path));
    return path;
}

struct Watcher {
    explicit Watcher(CaptureSession &session)
    {
        // Each reported object becomes its type and value joined by one space, for example
        // "org.iso.QRCode first". Blanks inside the value are kept.
        QObject::connect(&session, &CaptureSession::metadataOutput, [this](const auto &objects) {
            for (const MetadataObject &object : objects)
                seen << object.type + QLatin1Char(' ') + object.stringValue;
        });
    }
    QStringList seen;
};

} // namespace

TEST(Camera, DeniedAccessIsReportedAndRequestsAreAnsweredByTheUser)
{
    StandInCamera camera;
    camera.setAuthorizationStatus(AuthorizationStatus::Denied);
    EXPECT_EQ(camera.authorizationStatus(), AuthorizationStatus::Denied);

    camera.setAuthorizationStatus(AuthorizationStatus::NotDetermined);
    // With no preset answer, the request stays pending, and the callback runs only when
    // answerAccessRequest is called.
    camera.setAccessAnswer(std::nullopt);
    std::optional<bool> answer;
    camera.requestAccess([&](bool granted) { answer = granted; });
    EXPECT_TRUE(camera.hasPendingAccessRequest());
    EXPECT_FALSE(answer);
    camera.answerAccessRequest(false);
    EXPECT_EQ(answer, false);
    EXPECT_EQ(camera.authorizationStatus(), AuthorizationStatus::Denied);

    camera.setAccessAnswer(true);
    // With a preset answer, the callback runs at once. accessRequestCount counts both requests.
    camera.requestAccess([&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(camera.authorizationStatus(), AuthorizationStatus::Authorized);
    EXPECT_EQ(camera.accessRequestCount(), 2);
}

TEST(Camera, RunningSessionReportsQrCodesFromFrameFilesInOrder)
{
    StandInCamera camera;
    camera.setFrameFiles({saveCode("a.png", "first"), saveCode("b.png", "  second  ")});
    auto session = camera.createSession();
    Watcher watcher(*session);

    // Not running yet, then running without QR among its metadata types: nothing is reported.
    EXPECT_FALSE(camera.deliverFrame(QrImageMaker::make(QStringLiteral("early"))));
    session->startRunning();
    EXPECT_TRUE(camera.deliverFrame(QrImageMaker::make(QStringLiteral("untyped"))));
    EXPECT_FALSE(session->previewFrame().isNull());
    EXPECT_TRUE(watcher.seen.isEmpty());

    session->setMetadataTypes({MetadataObject::qrType});
    EXPECT_TRUE(camera.deliverNextFrame());
    EXPECT_TRUE(camera.deliverNextFrame());
    // After the two files, deliverNextFrame returns false. With looping on, it starts over at the
    // first file, giving a third report.
    EXPECT_FALSE(camera.deliverNextFrame());
    EXPECT_EQ(watcher.seen, QStringList({"org.iso.QRCode first", "org.iso.QRCode   second  "}));

    camera.setLooping(true);
    EXPECT_TRUE(camera.deliverNextFrame());
    EXPECT_EQ(watcher.seen.size(), 3);

    session->stopRunning();
    // A stopped session takes no more frames, so the count stays 3.
    EXPECT_FALSE(camera.deliverNextFrame());
    EXPECT_EQ(watcher.seen.size(), 3);
}

TEST(Camera, FramesFromAFolderAreTakenInNameOrderAndAMissingFolderIsRefused)
{
    const QString folder = QDir(testsupport::dataFolder()).filePath("frames");
    QDir().mkpath(folder);
    QrImageMaker::make(QStringLiteral("two")).save(folder + "/2.png");
    QrImageMaker::make(QStringLiteral("one")).save(folder + "/1.jpg");
    // Opening for writing creates an empty text file that the folder scan must skip.
    QFile notes(folder + "/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));

    StandInCamera camera;
    ASSERT_TRUE(camera.setFrameFolder(folder));
    ASSERT_EQ(camera.frameFiles().size(), 2);
    // Only the two pictures are taken, sorted by name, so "1.jpg" comes first though it was
    // written second.
    EXPECT_TRUE(camera.frameFiles()[0].endsWith("1.jpg"));
    EXPECT_FALSE(camera.setFrameFolder(folder + "/missing"));
}

TEST(Camera, WithoutADeviceASessionRunsBlind)
{
    StandInCamera camera;
    camera.setHasDevice(false);
    // Without a device, a session can be set up and started, but no frame reaches it.
    EXPECT_EQ(camera.defaultDevice(), nullptr);
    auto session = camera.createSession();
    session->setMetadataTypes({MetadataObject::qrType});
    session->startRunning();
    Watcher watcher(*session);
    EXPECT_FALSE(camera.deliverFrame(QrImageMaker::make(QStringLiteral("x"))));
    EXPECT_TRUE(watcher.seen.isEmpty());
}

TEST(Camera, TorchChangesNeedALockAndASupportedMode)
{
    StandInCamera camera;
    CaptureDevice &device = *camera.defaultDevice();
    // Without lockForConfiguration, the change is refused and the mode stays Off.
    EXPECT_FALSE(device.setTorchMode(TorchMode::On));
    EXPECT_EQ(device.torchMode(), TorchMode::Off);

    ASSERT_TRUE(device.lockForConfiguration());
    EXPECT_TRUE(device.setTorchMode(TorchMode::Auto));
    device.unlockForConfiguration();
    EXPECT_EQ(device.torchMode(), TorchMode::Auto);
    // Auto mode gives level 0.0, and On gives 1.0 below.
    EXPECT_EQ(device.torchLevel(), 0.0f);

    // The changes made through camera.device() take effect on `device`. Once Auto is unsupported,
    // only On is accepted; with no torch, On is refused too.
    camera.device().setAutoSupported(false);
    device.lockForConfiguration();
    EXPECT_FALSE(device.setTorchMode(TorchMode::Auto));
    EXPECT_TRUE(device.setTorchMode(TorchMode::On));
    EXPECT_EQ(device.torchLevel(), 1.0f);
    device.unlockForConfiguration();

    camera.device().setHasTorch(false);
    device.lockForConfiguration();
    EXPECT_FALSE(device.setTorchMode(TorchMode::On));
    device.unlockForConfiguration();
}

TEST(Camera, LegacyReaderSeesTheCamerasFramesUntilItIsGone)
{
    StandInCamera camera;
    auto reader = camera.createLegacyReader();
    EXPECT_TRUE(reader->deviceHasTorch());
    QStringList seen;
    // Only the first result's text is kept from each finishedPicking.
    QObject::connect(reader.get(), &LegacyCodeReader::finishedPicking,
                     [&](const auto &results) { seen << results.value(0).text; });
    EXPECT_TRUE(camera.deliverFrame(QrImageMaker::make(QStringLiteral("legacy"))));
    EXPECT_EQ(seen, QStringList{"legacy"});
    reader.reset();
    // After the reader is destroyed, the camera refuses the frame.
    EXPECT_FALSE(camera.deliverFrame(QrImageMaker::make(QStringLiteral("legacy"))));
}

TEST(Camera, TheLiveCameraLooksAtNothingUntilThePictureIsChosen)
{
    // A virtual clock drives the frame pump, so advance() moves time without waiting.
    ScopedVirtualScheduler clock;
    Window window;
    window.makeKeyAndVisible();
    TestDriver driver(&window);
    StandInCamera camera;
    camera.setFrameFiles({saveCode("a.png", "a"), saveCode("b.png", "b")});
    camera.startFramePump(*clock, 0.5);
    auto session = camera.createSession();
    session->setMetadataTypes({MetadataObject::qrType});
    Watcher watcher(*session);

    // A session that starts shows the empty frame and reads nothing, however long it runs.
    session->startRunning();
    EXPECT_EQ(session->previewFrame(), StandInCamera::emptyFrame());
    // Four pump ticks at 0.5 s still read nothing, because no picture has been chosen.
    clock->advance(2);
    EXPECT_TRUE(watcher.seen.isEmpty());

    // The pictures are one choice away: the chosen one is read at once and held up from then on.
    ASSERT_TRUE(driver.tapText("b"));
    EXPECT_EQ(watcher.seen, QStringList({"org.iso.QRCode b"}));
    // Each later tick reads the held picture again, giving a second "b".
    clock->advance(0.5);
    EXPECT_EQ(watcher.seen, QStringList({"org.iso.QRCode b", "org.iso.QRCode b"}));

    // Starting again looks at nothing until asked again; cancel leaves it so.
    session->stopRunning();
    session->startRunning();
    // Restarting the session clears the held picture.
    EXPECT_TRUE(camera.heldFrameFile().isEmpty());
    ASSERT_TRUE(driver.tapText(StandInCamera::kChooserCancel));
    clock->advance(2);
    EXPECT_EQ(watcher.seen.size(), 2);
    // After cancelling, the chooser is gone, so the other picture's "a" is no longer on screen.
    EXPECT_EQ(driver.findByText("a"), nullptr);

    camera.stopFramePump();
    // Stopping the pump leaves no timer scheduled.
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST(Camera, ThePictureListGoesWithTheSessionOrReaderThatShowedIt)
{
    ScopedVirtualScheduler clock;
    Window window;
    window.makeKeyAndVisible();
    TestDriver driver(&window);
    StandInCamera camera;
    camera.setFrameFiles({saveCode("a.png", "a")});
    camera.startFramePump(*clock, 0.5);
    // The chooser counts as shown while its title text is on screen.
    const auto listShown = [&] { return driver.findByText(StandInCamera::kChooserTitle) != nullptr; };

    // A scanner left without a choice: its session stops, or goes without stopping.
    struct SessionEnd {
        const char *how;
        std::function<void(std::unique_ptr<CaptureSession> &)> end;
    };
    const SessionEnd sessionEnds[] = {
        {"stopped", [](auto &session) { session->stopRunning(); }},
        {"destroyed", [](auto &session) { session.reset(); }},
    };
    for (const SessionEnd &c : sessionEnds) {
        SCOPED_TRACE(c.how);
        auto session = camera.createSession();
        session->startRunning();
        // The chooser appears for a running session once the clock has moved.
        clock->advance(1);
        ASSERT_TRUE(listShown());
        c.end(session);
        EXPECT_FALSE(listShown());
        clock->advance(1);
        // Advancing the clock after the session ends does not bring the chooser back.
        EXPECT_FALSE(listShown());
    }

    // The older systems' reader: cancelled, or closed without cancelling.
    struct ReaderEnd {
        const char *how;
        std::function<void(std::unique_ptr<LegacyCodeReader> &)> end;
    };
    const ReaderEnd readerEnds[] = {
        {"cancelled", [](auto &reader) { reader->cancel(); }},
        {"destroyed", [](auto &reader) { reader.reset(); }},
    };
    for (const ReaderEnd &c : readerEnds) {
        SCOPED_TRACE(c.how);
        auto reader = camera.createLegacyReader();
        // A legacy reader shows the chooser as soon as it is created.
        ASSERT_TRUE(listShown());
        c.end(reader);
        EXPECT_FALSE(listShown());
    }

    // A session that started after another shows its own list, which the first one's end leaves alone.
    auto first = camera.createSession();
    first->startRunning();
    auto second = camera.createSession();
    second->startRunning();
    ASSERT_TRUE(listShown());
    first.reset();
    // Destroying the first session leaves the chooser that the second session showed. Only
    // stopping the second removes it.
    EXPECT_TRUE(listShown());
    second->stopRunning();
    EXPECT_FALSE(listShown());
    camera.stopFramePump();
}
