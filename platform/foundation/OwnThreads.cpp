/*
 * Keeps a process-wide set of thread names the app notes as its own, cut to the kernel's name
 * length, and compares it with the names read from each of the process's task folders under
 * /proc/self/task. running repeats that comparison every 5 ms until no noted name is found or the
 * grace time has passed.
 */
#include "platform/foundation/OwnThreads.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <sys/syscall.h>
#include <unistd.h>

namespace pf {
namespace {

// The kernel's limit on a thread's name, without its terminating zero.
constexpr qsizetype kThreadNameBytes = 15;

struct NotedThreadNames {
    QMutex mutex;
    QSet<QByteArray> names;
};

NotedThreadNames &notedThreadNames()
{
    static NotedThreadNames registry;
    return registry;
}

QByteArray kernelThreadName(const QString &name)
{
    // Cut to 15 bytes so a long name matches the kernel's shortened one: "scheduler.network.queue"
    // is stored as "scheduler.netwo".
    return name.toUtf8().left(kThreadNameBytes);
}

} // namespace

void OwnThreads::note(const QString &name)
{
    NotedThreadNames &registry = notedThreadNames();
    QMutexLocker lock(&registry.mutex);
    registry.names.insert(kernelThreadName(name));
}

QStringList OwnThreads::all()
{
    // The calling thread's kernel id, which is also its task folder's name.
    const QString self = QString::number(qint64(::syscall(SYS_gettid)));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    QStringList names;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == self)
            continue;
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        // A thread that ended since the folder was listed has no name left to read.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    names.sort();
    return names;
}

QStringList OwnThreads::running(int graceMs)
{
    // A grace of 0 has expired at the first check, so only one pass is made.
    const QDeadlineTimer deadline(graceMs);
    for (;;) {
        QSet<QByteArray> own;
        {
            NotedThreadNames &registry = notedThreadNames();
            QMutexLocker lock(&registry.mutex);
            // Copied so the slow folder reads below run without holding the lock.
            own = registry.names;
        }
        QStringList found;
        for (const QString &name : all()) {
            if (own.contains(name.toUtf8()))
                found << name;
        }
        if (found.isEmpty() || deadline.hasExpired())
            return found;
        QThread::msleep(5);
    }
}

} // namespace pf
