/*
 * Gets the process ready for the web engine before the application object exists and, in the
 * module form, installs a loader that opens the engine's library when a view first needs a
 * backend. The schemes live in one function-local list that appSchemes() hands to the module's
 * start, so prepareForWebEngine must run before loadWebEngineModule for them to reach the engine.
 */
#include "platform/web/WebSetup.h"

#include "platform/web/WebBackend.h"
#include "platform/web/WebEngineIdleStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>
#include <unistd.h>

namespace pf {
namespace {

Q_LOGGING_CATEGORY(webSetup, "halvio.web", QtWarningMsg)

QStringList &registered()
{
    static QStringList names;
    return names;
}

using ModuleStart = WebBackendFactory (*)(const QStringList &schemes);

} // namespace

QStringList appSchemes()
{
    return registered();
}

void prepareForWebEngine(const QStringList &schemes)
{
    for (const QString &name : schemes) {
        // Names already listed are skipped, so preparing twice with "gallery" keeps one entry.
        if (!registered().contains(name))
            registered() << name;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Without a display there is no OpenGL for the engine's scene graph: it draws in software instead.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // An effective user id of 0 means root; a value the environment already sets is left alone.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool loadWebEngineModule(const QString &file)
{
    const QString path =
        QDir::isAbsolutePath(file) ? file : QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
    // Never unloaded: the engine's objects live as long as the process.
    QLibrary module(path);
    auto start = reinterpret_cast<ModuleStart>(module.resolve(kWebEngineModuleStart));
    if (!start) {
        qCWarning(webSetup) << "cannot load the web engine:" << module.errorString();
        return false;
    }
    // The factory comes from the schemes registered so far.
    setWebBackendFactory(start(appSchemes()));
    setWebDataEraser(reinterpret_cast<WebDataEraser>(module.resolve(kWebEngineModuleForget)));
    return true;
}

void startWebEngineWhenIdle(QWindow *window)
{
    WebEngineIdleStart::attach(window);
}

void prepareWebEngineModule(const QString &file, const QStringList &schemes)
{
    prepareForWebEngine(schemes);
    // The file name is captured by value; the load runs only when a view needs a backend without a
    // factory, and its boolean result goes unused.
    setWebBackendLoader([file] { loadWebEngineModule(file); });
}

} // namespace pf
