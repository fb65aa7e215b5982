// The threads the app's own objects start, by the names their owners give them (a scheduler queue's, a
// network manager's), and which of them are running: what the shutdown point checks.
#pragma once

#include <QString>
#include <QStringList>

namespace pf {

class OwnThreads {
public:
    // Notes that threads named `name` are the app's own.
    static void note(const QString &name);

    // The names of the process's threads, the calling one left out (the kernel keeps the first 15 bytes
    // of a name). Empty where the system does not list them.
    static QStringList all();

    // The app's own threads still running, by name. A thread that was just joined leaves the system's
    // list a moment later: those that go within `graceMs` are not counted.
    static QStringList running(int graceMs = 0);
};

} // namespace pf
