// What a child process's shutdown point reported (see pf::ShutdownPoint): whether the application object
// still existed there and which threads were left, the app's own ones apart.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ShutdownReport {
    bool written = false;
    bool applicationAlive = false;
    QStringList own;
    QStringList threads;

    static ShutdownReport read(const QString &path)
    {
        ShutdownReport report;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return report;
        report.written = true;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text == QLatin1String("application alive"))
                report.applicationAlive = true;
            else if (text.startsWith(QLatin1String("own ")))
                report.own << text.mid(4);
            else if (text.startsWith(QLatin1String("thread ")))
                report.threads << text.mid(7);
        }
        return report;
    }
};

} // namespace testsupport
