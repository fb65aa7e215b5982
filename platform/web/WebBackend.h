// The engine behind a WebView: the page with its history and scripts, and the native widget that shows
// it. A view owns one, made by the factory the engine installs. The engine lives in a library of its
// own (platform/webengine), linked by test binaries and loaded by the program when its first view is
// made, so nothing here names the engine's types.
#pragma once

#include "platform/web/WebView.h"

#include <QImage>
#include <QRect>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace pf {

class WebBackend {
public:
    // What the page reports to its view. Every callback runs on the main thread.
    struct Events {
        // Whether a navigation may start; `redirect` when the engine follows a server's redirect.
        std::function<bool(const WebView::NavigationRequest &request, bool redirect)> decide;
        std::function<void()> loadStarted;
        std::function<void(bool succeeded, const WebError &error)> loadEnded;
        std::function<void()> resourceStarted;
        std::function<void(int percent)> loadProgress;
    };

    virtual ~WebBackend() = default;

    virtual void load(const QUrl &url) = 0;
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual QUrl url() const = 0;
    // The title as the engine has it (a page without one may get its address).
    virtual QString title() const = 0;
    virtual bool isJavaScriptEnabled() const = 0;
    virtual void setJavaScriptEnabled(bool enabled) = 0;
    // `done` gets the script's result; not called when the backend is gone first.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
    // Zooms a page wider than `width` out until it fits (never below a quarter), or back to 1.
    virtual void fitWidth(qreal width) = 0;
    // Shows the page in `viewport` at `geometry` (in the viewport's pixels), making the native widget
    // there when the viewport changed; a null viewport hides it.
    virtual void showIn(QWidget *viewport, const QRect &geometry) = 0;
    // Keeps the page rendered at `size` pixels with no window to show it in, so that snapshot() has its
    // pixels; an empty size stops it. Nothing without an engine.
    virtual void renderDetached(const QSize &size) { Q_UNUSED(size); }
    // The page as last rendered without a window; null when it is not rendered so.
    virtual QImage snapshot() const { return {}; }
    // The page as the native widget shows it now in its viewport; null when it is not shown there.
    virtual QImage shownPicture() const { return {}; }
};

// The backend of a view, for the engine's own accessors (WebView::page() and nativeView()).
class WebBackendAccess {
public:
    static WebBackend *backend(const WebView *view);
};

using WebBackendFactory = std::unique_ptr<WebBackend> (*)(WebBackend::Events events);

// The engine's factory, installed once by the engine's start (see WebSetup.h).
void setWebBackendFactory(WebBackendFactory factory);
// Runs when a view needs a backend and no factory is installed yet: the program loads the engine there.
void setWebBackendLoader(std::function<void()> loader);
using WebDataEraser = void (*)();
// The engine's way of dropping what its pages keep, installed with its factory.
void setWebDataEraser(WebDataEraser eraser);
// Drops the cookies, storage and HTTP cache the pages kept: the resident who used them has left. Nothing
// when the engine was never loaded, as no page kept anything then.
void forgetWebData();
// What a failed load says to the resident, by its code (one of WebView's, or any other): the words the
// phone's web view uses, never the engine's technical text.
QString webErrorDescription(int code);

// A backend for a new view: the engine's, or, without an engine, one that shows nothing and fails
// every load as an unsupported address.
std::unique_ptr<WebBackend> makeWebBackend(WebBackend::Events events);
// Makes the engine ready for the first view: loads it (see setWebBackendLoader) and starts it by making
// a page and letting it go, which starts its profile and its browser side. Nothing without an engine.
void startWebEngine();

} // namespace pf
