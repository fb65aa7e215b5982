// Starts the app on the home screen (see HomeScene), renders one frame and prints its peak resident
// memory in KiB and whether the web engine was loaded: "<KiB> <0|1>".
#include "HomeScene.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/ShutdownPoint.h"
#include "platform/ui/Window.h"
#include "platform/web/WebSetup.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QTemporaryDir data;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, data.path().toUtf8());
    pf::prepareWebEngineModule(QStringLiteral(HALVIO_WEBENGINE_MODULE));
    QApplication application(argc, argv);
    // Goes just before the application object: the shared owners' threads end while it still exists.
    pf::ShutdownPoint shutdownPoint;
    HomeScene scene;
    const QImage frame = scene.app->delegate().window()->render();
    if (frame.isNull() || !scene.home())
        return 1;
    std::printf("%ld %d\n", peakResidentKiB(), webEngineLoaded() ? 1 : 0);
    return 0;
}
