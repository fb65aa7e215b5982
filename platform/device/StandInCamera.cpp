#include "platform/device/StandInCamera.h"

#include <QDir>
#include <QImageReader>

namespace pf {

bool StandInCaptureDevice::isTorchModeSupported(TorchMode mode) const
{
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
    if (mode == TorchMode::On)
        m_level = 1.0f;
    else if (mode == TorchMode::Off)
        m_level = 0.0f;
    return true;
}

StandInCamera::StandInCamera() = default;
StandInCamera::~StandInCamera()
{
    stopFramePump();
}

void StandInCamera::startFramePump(Scheduler &scheduler, double seconds)
{
    stopFramePump();
    m_looping = true;
    m_pumpScheduler = &scheduler;
    m_pumpSchedulerAlive = scheduler.lifetime();
    m_pump = scheduler.every(seconds, nullptr, [this] { deliverNextFrame(); });
}

void StandInCamera::stopFramePump()
{
    if (m_pump && !m_pumpSchedulerAlive.expired())
        m_pumpScheduler->cancel(m_pump);
    m_pump = 0;
    m_pumpScheduler = nullptr;
}

void StandInCamera::requestAccess(std::function<void(bool granted)> answered)
{
    ++m_accessRequests;
    m_pending.push_back(std::move(answered));
    if (m_accessAnswer)
        answerAccessRequest(*m_accessAnswer);
}

void StandInCamera::answerAccessRequest(bool granted)
{
    m_status = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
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
    std::erase_if(m_sessions, [](const auto &held) { return held.isNull(); });
    m_sessions.emplace_back(session.get());
    return session;
}

std::unique_ptr<LegacyCodeReader> StandInCamera::createLegacyReader()
{
    auto reader = std::make_unique<LegacyCodeReader>(m_hasDevice && m_device.hasTorch());
    std::erase_if(m_legacyReaders, [](const auto &held) { return held.isNull(); });
    m_legacyReaders.emplace_back(reader.get());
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

bool StandInCaptureSession::show(const QImage &picture)
{
    if (!m_running || !m_hasInput)
        return false;
    m_preview = picture;
    emit previewChanged();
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
