// The baseline: a bare Qt program that opens one 320 × 568 window and renders its first frame.
#include <QApplication>
#include <QImage>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Halvio"));
    window.resize(320, 568);
    window.show();
    const QImage frame = window.grab().toImage();
    return frame.isNull() ? 1 : 0;
}
