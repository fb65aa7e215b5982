/*
 * Sends each log line to the installed sink, or to standard error when none is set. One mutex
 * guards the sink and keeps standard-error writes whole, and an atomic flag switches debug lines
 * on and off.
 */
#include "platform/foundation/Log.h"

#include <atomic>
#include <cstdio>

namespace pf {
namespace {

QMutex &sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

Log::Sink &currentSink()
{
    static Log::Sink sink;
    return sink;
}

} // namespace

void Log::write(const QString &line)
{
    // The sink is copied out under the lock and called after it is released, so a sink that logs
    // or calls setSink does not deadlock on the mutex.
    Sink sink;
    {
        QMutexLocker lock(&sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    QMutexLocker lock(&sinkMutex());
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

namespace {
std::atomic<bool> g_debugLines{false};
} // namespace

bool Log::debugEnabled()
{
    return g_debugLines.load();
}

void Log::setDebugEnabled(bool enabled)
{
    g_debugLines.store(enabled);
}

Log::Sink Log::setSink(Sink sink)
{
    QMutexLocker lock(&sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture()
{
    // Lines from any thread are appended under the capture's own mutex. The destructor puts
    // m_previous back.
    m_previous = Log::setSink([this](const QString &line) {
        QMutexLocker lock(&m_mutex);
        m_lines << line;
    });
}

LogCapture::~LogCapture()
{
    Log::setSink(std::move(m_previous));
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

bool LogCapture::contains(const QString &text) const
{
    QMutexLocker lock(&m_mutex);
    for (const QString &line : m_lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace pf
