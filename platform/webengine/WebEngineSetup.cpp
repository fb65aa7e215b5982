// The engine linked in: it is ready from the start, and the view answers its page and native widget.
#include "platform/web/WebSetup.h"
#include "platform/webengine/AppProfile.h"
#include "platform/webengine/QtWebBackend.h"

namespace pf {

void prepareWebEngine(const QStringList &schemes)
{
    prepareForWebEngine(schemes);
    QtWebBackend::registerSchemes(schemes);
    setWebBackendFactory(&QtWebBackend::create);
    setWebDataEraser(&AppProfile::forgetResident);
}

// The view's accessors to the engine's side, for code that links the engine.
WebPage *WebView::page() const
{
    auto *backend = dynamic_cast<QtWebBackend *>(WebBackendAccess::backend(this));
    return backend ? backend->page() : nullptr;
}

QWebEngineView *WebView::nativeView() const
{
    auto *backend = dynamic_cast<QtWebBackend *>(WebBackendAccess::backend(this));
    return backend ? backend->nativeView() : nullptr;
}

} // namespace pf
