/*
 * Simulates the camera from image files. createSession and createLegacyReader register lookers in
 * QPointer lists, and deliverFrame fans each picture out to them. While live, a scheduler timer
 * repeats the held picture; each looker that starts clears it and opens a chooser sheet, whose
 * choice becomes the held picture. The capture device accepts torch changes only between
 * lockForConfiguration and unlockForConfiguration.
 */
#include "platform/device/StandInCamera.h"

#include "platform/device/CameraPictureSheet.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace pf {

bool StandInCaptureDevice::isTorchModeSupported(TorchMode mode) const
{
    // Without a torch only Off counts as supported; with one, Auto also needs
    // setAutoSupported(true).
    if (!m_hasTorch)
        return mode == TorchMode::Off;
    return mode != TorchMode::Auto || m_autoSupported;
}

bool StandInCaptureDevice::lockForConfiguration()
{
    m_locked = true;
    ++m_lockCount;
    return true;
}

void StandInCaptureDevice::unlockForConfiguration()
{
    m_locked = false;
}

bool StandInCaptureDevice::setTorchMode(TorchMode mode)
{
    if (!m_locked || !isTorchModeSupported(mode))
        return false;
    m_mode = mode;
    // Auto leaves the level as setTorchLevel set it; On and Off pin it to 1 and 0.
    if (mode == TorchMode::On)
        m_level = 1.0f;
    else if (mode == TorchMode::Off)
        m_level = 0.0f;
    return true;
}

StandInCamera::StandInCamera() = default;
StandInCamera::~StandInCamera()
{
    // The pump's callback captures this, so it is cancelled before the camera goes.
    stopFramePump();
    delete m_chooser.data();
}

void StandInCamera::startFramePump(Scheduler &scheduler, double seconds)
{
    stopFramePump();
    m_live = true;
    m_held.clear();
    m_pumpScheduler = &scheduler;
    m_pumpSchedulerAlive = scheduler.lifetime();
    m_pump = scheduler.every(seconds, nullptr, [this] { deliverHeldFrame(); });
}

void StandInCamera::stopFramePump()
{
    // The weak token tells whether the scheduler still exists; a destroyed scheduler is not
    // touched.
    if (m_pump && !m_pumpSchedulerAlive.expired())
        m_pumpScheduler->cancel(m_pump);
    m_pump = 0;
    m_pumpScheduler = nullptr;
    m_live = false;
}

QImage StandInCamera::emptyFrame()
{
    QImage frame(32, 57, QImage::Format_RGB32);
    frame.fill(QColor(40, 40, 40));
    return frame;
}

void StandInCamera::startLooking(QObject *looker)
{
    if (!m_live)
        return;
    // Each new looker drops the previous choice and any earlier chooser, so it first sees the
    // empty frame.
    m_held.clear();
    delete m_chooser.data();
    deliverHeldFrame();
    if (m_frames.isEmpty())
        return;
    QStringList names;
    for (const QString &path : std::as_const(m_frames))
        names << QFileInfo(path).completeBaseName();
    auto *sheet = new CameraPictureSheet(kChooserTitle, names, kChooserCancel);
    // The chooser keeps its own copy of the paths, so a later setFrameFiles does not shift the
    // indices it reports.
    const QStringList paths = m_frames;
    sheet->chosen = [this, paths](int index) {
        if (index < 0 || index >= paths.size())
            return;
        m_held = paths.at(index);
        deliverHeldFrame();
    };
    if (!sheet->showIn(Window::keyWindow())) {
        delete sheet; // no window to show it on
        return;
    }
    m_chooser = sheet;
    // The list belongs to the session or reader that asked for it: it goes when that one stops or ends.
    // It may be asked to go while it reports a choice: it leaves the window at once and ends later.
    const auto close = [sheet] {
        sheet->removeFromSuperview();
        sheet->deleteLater();
    };
    // Only sessions have stopped and only readers have cancelled; any other looker closes the
    // sheet only when destroyed.
    QObject::connect(looker, &QObject::destroyed, sheet, close);
    if (auto *session = qobject_cast<StandInCaptureSession *>(looker))
        QObject::connect(session, &StandInCaptureSession::stopped, sheet, close);
    if (auto *reader = qobject_cast<LegacyCodeReader *>(looker))
        QObject::connect(reader, &LegacyCodeReader::cancelled, sheet, close);
}

bool StandInCamera::deliverHeldFrame()
{
    // An empty held path means no choice yet; otherwise the file is loaded afresh for every frame.
    return deliverFrame(m_held.isEmpty() ? emptyFrame() : QImage(m_held));
}

void StandInCamera::requestAccess(std::function<void(bool granted)> answered)
{
    ++m_accessRequests;
    // The callback is queued first, so a preset answer (true by default) runs it at once, while no
    // answer leaves it waiting.
    m_pending.push_back(std::move(answered));
    if (m_accessAnswer)
        answerAccessRequest(*m_accessAnswer);
}

void StandInCamera::answerAccessRequest(bool granted)
{
    m_status = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    // The waiting callbacks are taken out before any runs, so one that requests access again waits
    // for the next answer rather than this one.
    auto waiting = std::move(m_pending);
    m_pending.clear();
    for (auto &answered : waiting) {
        if (answered)
            answered(granted);
    }
}

std::unique_ptr<CaptureSession> StandInCamera::createSession()
{
    auto session = std::make_unique<StandInCaptureSession>(m_hasDevice);
    // Entries whose session has been destroyed are pruned before the new one is added.
    std::erase_if(m_sessions, [](const auto &held) { return held.isNull(); });
    m_sessions.emplace_back(session.get());
    // Sessions may outlive the camera: a late start finds it gone.
    StandInCaptureSession *looker = session.get();
    QObject::connect(looker, &StandInCaptureSession::started, looker,
                     [this, looker, alive = std::weak_ptr<void>(m_alive)] {
                         if (!alive.expired())
                             startLooking(looker);
                     });
    return session;
}

std::unique_ptr<LegacyCodeReader> StandInCamera::createLegacyReader()
{
    auto reader = std::make_unique<LegacyCodeReader>(m_hasDevice && m_device.hasTorch());
    std::erase_if(m_legacyReaders, [](const auto &held) { return held.isNull(); });
    m_legacyReaders.emplace_back(reader.get());
    // A reader starts looking as soon as it is created; a session waits for its started signal.
    startLooking(reader.get());
    return reader;
}

void StandInCamera::setFrameFiles(const QStringList &paths)
{
    m_frames = paths;
    m_nextFrame = 0;
}

bool StandInCamera::setFrameFolder(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    QStringList filters;
    // Each format the image plugins read becomes a pattern such as *.png; matching files are
    // sorted by name, subfolders skipped.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        filters << QStringLiteral("*.") + QString::fromLatin1(format);
    QStringList paths;
    for (const QString &name : dir.entryList(filters, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    setFrameFiles(paths);
    return true;
}

bool StandInCamera::deliverNextFrame()
{
    // With three files, the fourth call fails unless looping is on, when it wraps to index 0 and
    // shows the first again.
    if (m_nextFrame >= m_frames.size()) {
        if (!m_looping || m_frames.isEmpty())
            return false;
        m_nextFrame = 0;
    }
    return deliverFrame(QImage(m_frames.at(m_nextFrame++)));
}

bool StandInCamera::deliverFrame(const QImage &picture)
{
    if (!m_hasDevice)
        return false;
    bool shown = false;
    // A session may stop or be destroyed while reporting; walk a copy.
    const auto sessions = m_sessions;
    for (const auto &session : sessions) {
        // Sessions that are stopped or lack input decline the picture; an open reader always
        // counts as shown.
        if (session && session->show(picture))
            shown = true;
    }
    const auto readers = m_legacyReaders;
    for (const auto &reader : readers) {
        if (reader) {
            reader->show(picture);
            shown = true;
        }
    }
    return shown;
}

int StandInCamera::runningSessionCount() const
{
    return int(std::count_if(m_sessions.begin(), m_sessions.end(),
                             [](const auto &session) { return session && session->isRunning(); }));
}

StandInCaptureSession::StandInCaptureSession(bool hasInput) : m_hasInput(hasInput) {}

void StandInCaptureSession::startRunning()
{
    m_running = true;
    emit started();
}

void StandInCaptureSession::stopRunning()
{
    if (!m_running)
        return;
    m_running = false;
    emit stopped();
}

bool StandInCaptureSession::show(const QImage &picture)
{
    if (!m_running || !m_hasInput)
        return false;
    m_preview = picture;
    emit previewChanged();
    // The picture becomes the preview either way; codes are scanned only when the QR type was
    // requested.
    if (!m_types.contains(MetadataObject::qrType))
        return true;
    QList<MetadataObject> objects;
    for (const DecodedSymbol &symbol : m_reader.scan(picture))
        objects.append({MetadataObject::qrType, symbol.text});
    if (!objects.isEmpty())
        emit metadataOutput(objects);
    return true;
}

} // namespace pf
