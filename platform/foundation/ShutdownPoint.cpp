#include "platform/foundation/ShutdownPoint.h"

#include "platform/foundation/OwnThreads.h"
#include "platform/foundation/Shutdown.h"

#include <QCoreApplication>
#include <QFile>

namespace pf {

ShutdownPoint::~ShutdownPoint()
{
    Shutdown::run();
    const QString report = qEnvironmentVariable(kReportVariable);
    if (report.isEmpty())
        return;
    // Lines: "application alive" (or "application gone"), then "own <name>" for each of the app's threads
    // still running and "thread <name>" for every thread, the app's own included.
    QByteArray text = QCoreApplication::instance() ? "application alive\n" : "application gone\n";
    for (const QString &name : OwnThreads::running(kLeavingMs))
        text += "own " + name.toUtf8() + '\n';
    for (const QString &name : OwnThreads::all())
        text += "thread " + name.toUtf8() + '\n';
    QFile file(report);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

} // namespace pf
