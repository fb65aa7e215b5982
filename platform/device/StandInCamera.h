// A camera whose pictures come from image files: the demo's and the tests'. Codes in a delivered
// picture are found with ZBar and reported by each running session's metadata output.
//
// Live (with the frame pump running), the camera looks at nothing until the resident says what it points
// at: every session that starts running and every reader that opens shows an empty frame, and a sheet
// over the window lists the pictures by name (`CameraPictureSheet`); the one chosen is held up from then on,
// until the next session or reader starts empty again. So a scanner opened by mistake reads nothing. The
// sheet goes with the session or reader it was shown for: when that one stops running, is cancelled or ends.
#pragma once

#include "platform/device/Camera.h"
#include "platform/device/CodeReader.h"
#include "platform/device/LegacyCodeReader.h"
#include "platform/foundation/Scheduler.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace pf {

class StandInCaptureDevice : public CaptureDevice {
public:
    bool hasTorch() const override { return m_hasTorch; }
    bool isTorchModeSupported(TorchMode mode) const override;
    TorchMode torchMode() const override { return m_mode; }
    float torchLevel() const override { return m_level; }
    bool lockForConfiguration() override;
    void unlockForConfiguration() override;
    bool setTorchMode(TorchMode mode) override;

    void setHasTorch(bool hasTorch) { m_hasTorch = hasTorch; }
    void setAutoSupported(bool supported) { m_autoSupported = supported; }
    // The level the torch reports; in automatic mode it is what the light sensor chose.
    void setTorchLevel(float level) { m_level = level; }
    bool isLocked() const { return m_locked; }
    int lockCount() const { return m_lockCount; }

private:
    bool m_hasTorch = true;
    bool m_autoSupported = true;
    bool m_locked = false;
    int m_lockCount = 0;
    TorchMode m_mode = TorchMode::Off;
    float m_level = 0.0f;
};

class CameraPictureSheet;
class StandInCaptureSession;

class StandInCamera : public Camera {
public:
    StandInCamera();
    ~StandInCamera() override;

    AuthorizationStatus authorizationStatus() const override { return m_status; }
    void requestAccess(std::function<void(bool granted)> answered) override;
    CaptureDevice *defaultDevice() override { return m_hasDevice ? &m_device : nullptr; }
    std::unique_ptr<CaptureSession> createSession() override;
    std::unique_ptr<LegacyCodeReader> createLegacyReader() override;

    // Test and demo controls.
    void setAuthorizationStatus(AuthorizationStatus status) { m_status = status; }
    // With an answer set, requests are answered at once; without one they wait for answerAccessRequest.
    void setAccessAnswer(std::optional<bool> answer) { m_accessAnswer = answer; }
    void answerAccessRequest(bool granted);
    int accessRequestCount() const { return m_accessRequests; }
    bool hasPendingAccessRequest() const { return !m_pending.empty(); }
    void setHasDevice(bool hasDevice) { m_hasDevice = hasDevice; }
    StandInCaptureDevice &device() { return m_device; }

    // The pictures the camera sees, in order: image files, or every image file of a folder sorted by
    // name. With looping on, the last picture is followed by the first again.
    void setFrameFiles(const QStringList &paths);
    bool setFrameFolder(const QString &folder);
    void setLooping(bool looping) { m_looping = looping; }
    QStringList frameFiles() const { return m_frames; }

    // Shows the next picture to every running session and open legacy reader. False when there is no
    // next picture, no device or nobody looking.
    bool deliverNextFrame();
    // Shows this picture to every running session.
    bool deliverFrame(const QImage &picture);
    int runningSessionCount() const;

    // Shows the held picture every `seconds` through the scheduler (the demo's live camera), until
    // stopFramePump or the camera's end: the empty frame until the resident chooses one.
    void startFramePump(Scheduler &scheduler, double seconds);
    void stopFramePump();
    // The picture held up now (empty before a choice), and the frame shown while nothing is chosen.
    QString heldFrameFile() const { return m_held; }
    static QImage emptyFrame();
    static inline const QString kChooserTitle = QStringLiteral("摄像头对准哪张图片？");
    static inline const QString kChooserCancel = QStringLiteral("取消");

private:
    // A session or reader starts looking: the empty frame, and the pictures offered for as long as it looks.
    void startLooking(QObject *looker);
    bool deliverHeldFrame();

    AuthorizationStatus m_status = AuthorizationStatus::Authorized;
    std::optional<bool> m_accessAnswer = true;
    std::vector<std::function<void(bool)>> m_pending;
    int m_accessRequests = 0;
    bool m_hasDevice = true;
    StandInCaptureDevice m_device;
    QStringList m_frames;
    qsizetype m_nextFrame = 0;
    bool m_looping = false;
    std::vector<QPointer<StandInCaptureSession>> m_sessions;
    std::vector<QPointer<LegacyCodeReader>> m_legacyReaders;
    Scheduler *m_pumpScheduler = nullptr;
    std::weak_ptr<void> m_pumpSchedulerAlive;
    TimerId m_pump = 0;
    bool m_live = false;
    QString m_held;
    QPointer<CameraPictureSheet> m_chooser;
    std::shared_ptr<void> m_alive = std::make_shared<int>(0);
};

class StandInCaptureSession : public CaptureSession {
    Q_OBJECT
public:
    explicit StandInCaptureSession(bool hasInput);
    void startRunning() override;
    void stopRunning() override;
    bool isRunning() const override { return m_running; }
    void setMetadataTypes(const QStringList &types) override { m_types = types; }
    QImage previewFrame() const override { return m_preview; }

    // Reads the picture and reports its codes; false when not running or without input.
    bool show(const QImage &picture);

signals:
    void started();
    void stopped();

private:
    bool m_hasInput;
    bool m_running = false;
    QStringList m_types;
    QImage m_preview;
    CodeReader m_reader = CodeReader::qrOnly();
};

} // namespace pf
