// The engine page behind a WebView: it asks the view whether each navigation may start.
#pragma once

#include <QWebEnginePage>
#include <functional>

namespace pf {

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using Decision = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;

    explicit WebPage(QObject *parent = nullptr);
    void setDecision(Decision decision) { m_decision = std::move(decision); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    Decision m_decision;
};

} // namespace pf
