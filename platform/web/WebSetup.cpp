#include "platform/web/WebSetup.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>
#include <unistd.h>

namespace pf {
namespace {

QStringList &registered()
{
    static QStringList names;
    return names;
}

} // namespace

QStringList appSchemes()
{
    return registered();
}

void prepareWebEngine(const QStringList &schemes)
{
    for (const QString &name : schemes) {
        if (!registered().contains(name))
            registered() << name;
        const QByteArray bytes = name.toLatin1();
        if (QWebEngineUrlScheme::schemeByName(bytes).name() == bytes)
            continue;
        QWebEngineUrlScheme scheme(bytes);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace pf
