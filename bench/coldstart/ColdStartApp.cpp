// Starts the app as its program does, up to the first rendered frame of the tab frame, and exits. The
// API server address leads nowhere, so no reply changes what the frame shows.
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/ShutdownPoint.h"
#include "platform/ui/Window.h"
#include "platform/web/WebSetup.h"

#include <QApplication>
#include <QImage>

int main(int argc, char **argv)
{
    pf::prepareWebEngineModule(QStringLiteral(HALVIO_WEBENGINE_MODULE));
    QApplication application(argc, argv);
    // Goes just before the application object: the shared owners' threads end while it still exists.
    pf::ShutdownPoint shutdownPoint;
    AppConfig config;
    QString error;
    if (!AppConfig::parse({QStringLiteral("coldstart_app"), QStringLiteral("--server"),
                           QStringLiteral("http://127.0.0.1:9")},
                          &config, &error))
        return 2;
    config.apply();
    HalvioApp app(config, false);
    app.launch();
    const QImage frame = app.delegate().window()->render();
    return frame.isNull() ? 1 : 0;
}
