#include "tests/support/PortClaim.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// How many ports below the system's own range are claimed: every claim leaves its empty lock file, so
// the files stay as few.
constexpr int kClaimedPorts = 4096;

// The first port the system hands out by itself.
int systemRangeStart()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (!range.open(QIODevice::ReadOnly))
        return 32768;
    bool ok = false;
    const int first = range.readAll().simplified().split(' ').value(0).toInt(&ok);
    return ok ? first : 32768;
}

} // namespace

PortClaim::PortClaim()
{
    const int end = qMin(systemRangeStart(), 65536);
    const int start = qMax(end - kClaimedPorts, 1024);
    if (end <= start)
        return;
    const QString folder = QDir::temp().filePath(QStringLiteral("halvio-test-ports"));
    if (!QDir().mkpath(folder))
        return;
    const int count = end - start;
    const int first = int(QRandomGenerator::global()->bounded(count));
    for (int i = 0; i < count; ++i) {
        const int port = start + (first + i) % count;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QString::number(port));
        // Not passed on to the programs started: the lock is this process's alone.
        const int lock = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock < 0)
            return;
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            continue;
        }
        // Free of programs outside the tests too.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, quint16(port))) {
            ::close(lock);
            continue;
        }
        probe.close();
        m_lock = lock;
        m_port = quint16(port);
        return;
    }
}

PortClaim::~PortClaim()
{
    if (m_lock >= 0)
        ::close(m_lock);
}
