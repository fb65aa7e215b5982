// The web view's backend on Qt WebEngine: a WebPage, and the native widget that shows it on the desktop.
#pragma once

#include "platform/web/WebBackend.h"
#include "platform/webengine/WebPage.h"

#include <QMetaObject>
#include <QPointer>

namespace pf {

class QtWebBackend : public WebBackend {
public:
    explicit QtWebBackend(Events events);
    ~QtWebBackend() override;

    static std::unique_ptr<WebBackend> create(Events events);
    // The app's own schemes: registered with the engine before its first object is made, each answered
    // by a handler that refuses it (a navigation the decision let through has nothing to show).
    static void registerSchemes(const QStringList &schemes);

    WebPage *page() { return &m_page; }
    QWebEngineView *nativeView() const;

    void load(const QUrl &url) override;
    void setHtml(const QString &html, const QUrl &baseUrl) override;
    void reload() override;
    void stop() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    QUrl url() const override;
    QString title() const override;
    bool isJavaScriptEnabled() const override;
    void setJavaScriptEnabled(bool enabled) override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override;
    void fitWidth(qreal width) override;
    void showIn(QWidget *viewport, const QRect &geometry) override;
    void renderDetached(const QSize &size) override;
    QImage snapshot() const override;
    QImage shownPicture() const override;

private:
    // The native widget's picture when it renders `detached` (without a window) or, if not, shown in one.
    QImage picture(bool detached) const;

    Events m_events;
    WebPage m_page;
    // Held as a widget: the viewport that owns it may destroy it while the page still reports to the
    // view, when its QWebEngineView part is already gone.
    QPointer<QWidget> m_native;
    bool m_detached = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace pf
