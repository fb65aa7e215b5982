#include "platform/web/WebBackend.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>

namespace pf {
namespace {

// Messages below warning level stay off unless the category's rules enable them.
Q_LOGGING_CATEGORY(webBackend, "halvio.web", QtWarningMsg)

struct BackendSource {
    WebBackendFactory factory = nullptr;
    WebDataEraser eraser = nullptr;
    std::function<void()> loader;
    bool loaderRan = false;
    bool warned = false;
};

BackendSource &source()
{
    static BackendSource registry;
    return registry;
}

// The factory, after the loader has run if there is none yet.
WebBackendFactory loadedFactory()
{
    BackendSource &from = source();
    // loaderRan is set before the call, so a loader that asks for the factory again does not run
    // twice. If it registers no factory, the result stays null and it is not tried again.
    if (!from.factory && from.loader && !from.loaderRan) {
        from.loaderRan = true;
        from.loader();
    }
    return from.factory;
}

// Without an engine: nothing shows, and every load fails as an address that cannot be shown.
class NoEngineBackend : public WebBackend {
public:
    explicit NoEngineBackend(Events events) : m_events(std::move(events)) {}

    void load(const QUrl &url) override { fail(url); }
    // An HTML load fails with its base URL as the page's address.
    void setHtml(const QString &, const QUrl &baseUrl) override { fail(baseUrl); }
    void reload() override { fail(m_url); }
    void stop() override {}
    bool canGoBack() const override { return false; }
    bool canGoForward() const override { return false; }
    void goBack() override {}
    void goForward() override {}
    QUrl url() const override { return m_url; }
    QString title() const override { return {}; }
    bool isJavaScriptEnabled() const override { return m_javaScript; }
    void setJavaScriptEnabled(bool enabled) override { m_javaScript = enabled; }
    void runJavaScript(const QString &, std::function<void(const QVariant &)>) override {}
    void fitWidth(qreal) override {}
    void showIn(QWidget *, const QRect &) override {}

private:
    void fail(const QUrl &url)
    {
        m_url = url;
        // Reported after the caller's own call has returned, as a page's failure would be.
        QMetaObject::invokeMethod(
            &m_guard,
            [this, url] {
                if (m_events.loadEnded)
                    m_events.loadEnded(false, {WebView::kUnsupportedUrl,
                                               webErrorDescription(WebView::kUnsupportedUrl), url});
            },
            Qt::QueuedConnection);
    }

    Events m_events;
    QObject m_guard;
    QUrl m_url;
    bool m_javaScript = true;
};

} // namespace

QString webErrorDescription(int code)
{
    // Any code not listed gets the generic load-failure description.
    switch (code) {
    case WebView::kCancelled:
        return QStringLiteral("已取消");
    case WebView::kTimedOut:
        return QStringLiteral("请求超时。");
    case WebView::kUnsupportedUrl:
        return QStringLiteral("不支持的URL");
    case WebView::kCannotFindHost:
        return QStringLiteral("未能找到使用指定主机名的服务器。");
    case WebView::kCannotConnect:
        return QStringLiteral("未能连接到服务器。");
    case WebView::kNotConnected:
        return QStringLiteral("似乎已断开与互联网的连接。");
    default:
        return QStringLiteral("网页载入失败。");
    }
}

void setWebBackendFactory(WebBackendFactory factory)
{
    source().factory = factory;
}

void setWebBackendLoader(std::function<void()> loader)
{
    source().loader = std::move(loader);
    // Clearing loaderRan lets a newly set loader run even if an earlier one already did.
    source().loaderRan = false;
}

void setWebDataEraser(WebDataEraser eraser)
{
    source().eraser = eraser;
}

void forgetWebData()
{
    // Never loads the engine: an engine not loaded holds nothing.
    if (WebDataEraser eraser = source().eraser)
        eraser();
}

void startWebEngine()
{
    if (WebBackendFactory factory = loadedFactory())
        factory({});
}

std::unique_ptr<WebBackend> makeWebBackend(WebBackend::Events events)
{
    BackendSource &from = source();
    if (loadedFactory())
        return from.factory(std::move(events));
    if (!from.warned) {
        from.warned = true;
        qCWarning(webBackend) << "no web engine: pages are not shown";
    }
    return std::make_unique<NoEngineBackend>(std::move(events));
}

} // namespace pf
