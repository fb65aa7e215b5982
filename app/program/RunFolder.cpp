/*
 * Manages per-run temporary data folders whose names carry the creating process's id. Folders
 * whose process has ended are deleted later.
 */
#include "app/program/RunFolder.h"

#include "platform/foundation/Log.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("halvio-run-");

// Whether process `pid` exists (ours or another user's).
bool running(qint64 pid)
{
    // Signal 0 only probes the process. EPERM means the process exists but belongs to another
    // user, so it still counts as running.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

// The process id in the name is what removeLeftovers reads back. QTemporaryDir fills in the six
// X's.
RunFolder::RunFolder()
    : m_folder(QDir::tempPath() + QLatin1Char('/') + kPrefix + QString::number(::getpid()) +
               QStringLiteral("-XXXXXX"))
{}

int RunFolder::removeLeftovers()
{
    int removed = 0;
    const QDir temporary(QDir::tempPath());
    const QStringList names = temporary.entryList({kPrefix + QLatin1Char('*')},
                                                  QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : names) {
        bool numeric = false;
        // For "halvio-run-1234-ab12Cd" this yields 1234. A name with no number is skipped, so is
        // this run's own folder since its process is alive.
        const qint64 pid = name.mid(kPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&numeric);
        if (!numeric || running(pid))
            continue;
        QDir leftover(temporary.filePath(name));
        // Only folders owned by this user are removed.
        if (QFileInfo(leftover.path()).ownerId() != ::getuid())
            continue;
        // Only folders removed in full are counted and logged.
        if (leftover.removeRecursively()) {
            ++removed;
            pf::log("Removed the data folder %@ that an ended run left behind", leftover.path());
        }
    }
    return removed;
}
