// The baseline: a bare Qt program that opens one 320 × 568 window, renders its first frame and prints
// its peak resident memory in KiB: "<KiB> 0".
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Halvio"));
    window.resize(320, 568);
    window.show();
    if (window.grab().toImage().isNull())
        return 1;
    QFile status(QStringLiteral("/proc/self/status"));
    long kib = -1;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                kib = line.mid(6).trimmed().split(' ').front().toLong();
    }
    std::printf("%ld 0\n", kib);
    return 0;
}
