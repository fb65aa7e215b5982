// The bare window with what the web engine needs before the application object: the scheme
// registration loads the engine's libraries on every start, whether a page is shown or not.
#include "platform/web/WebSetup.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

int main(int argc, char **argv)
{
    pf::prepareWebEngine();
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Halvio"));
    window.resize(320, 568);
    window.show();
    const QImage frame = window.grab().toImage();
    return frame.isNull() ? 1 : 0;
}
