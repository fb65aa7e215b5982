#include "platform/web/WebBackend.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>

namespace pf {
namespace {

Q_LOGGING_CATEGORY(webBackend, "halvio.web", QtWarningMsg)

struct BackendSource {
    WebBackendFactory factory = nullptr;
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
                    m_events.loadEnded(false,
                                       {WebView::kUnsupportedUrl, QStringLiteral("no web engine"), url});
            },
            Qt::QueuedConnection);
    }

    Events m_events;
    QObject m_guard;
    QUrl m_url;
    bool m_javaScript = true;
};

} // namespace

void setWebBackendFactory(WebBackendFactory factory)
{
    source().factory = factory;
}

void setWebBackendLoader(std::function<void()> loader)
{
    source().loader = std::move(loader);
    source().loaderRan = false;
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
