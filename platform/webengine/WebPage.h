// The engine side of a WebView, for code that works with the engine itself: the page behind the view,
// which asks the view whether each navigation may start, and the native widget that shows it.
#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

namespace pf {

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using Decision = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;

    // On the app's profile (AppProfile), which it holds while it lives.
    explicit WebPage(QObject *parent = nullptr);
    ~WebPage() override;
    void setDecision(Decision decision) { m_decision = std::move(decision); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    Decision m_decision;
};

} // namespace pf
