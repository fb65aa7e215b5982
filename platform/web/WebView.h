// A web page in the view tree. The page itself runs in Qt WebEngine; in a window on the desktop it is
// shown by a native web widget placed over the host window at the view's frame, offscreen (tests) it
// works without being shown.
//
// Every navigation, the first load included, is put to the navigation decision, which may refuse it.
// Start, finish and failure are reported by signals; a load cancelled by another navigation or by
// stopLoading() fails with code kCancelled (−999). Load progress is reported as resource counts.
//
// The engine's own types stay behind a private pointer, so this header costs its includers nothing of
// the engine, and the engine itself is a library of its own (platform/webengine): the program loads it
// when its first web view is made (see WebSetup.h). Code that works with the page itself links that
// library and includes platform/webengine/WebPage.h.
#pragma once

#include "platform/ui/View.h"

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QWebEngineView;

namespace pf {

class WebPage;

struct WebError {
    int code = 0;
    QString description;
    QUrl url;
};

class WebView : public View {
    Q_OBJECT
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };
    struct NavigationRequest {
        QString url; // the full URL text, as the page asked for it
        NavigationType type = NavigationType::Other;
        bool isMainFrame = true;
    };
    using Decision = std::function<bool(const NavigationRequest &)>;

    static constexpr int kCancelled = -999;
    static constexpr int kUnsupportedUrl = -1002;
    static constexpr int kCannotFindHost = -1003;
    static constexpr int kCannotConnect = -1004;
    static constexpr int kTimedOut = -1001;
    static constexpr int kNotConnected = -1009;

    explicit WebView(const QRectF &frame = {});
    ~WebView() override;

    void loadUrl(const QUrl &url);
    void loadHtml(const QString &html, const QUrl &baseUrl = {});
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    bool isLoading() const { return m_loading; }
    // The URL of the page shown (or being loaded), and its title.
    QUrl url() const;
    QString title() const;

    // Answers whether a navigation may start; without one, every navigation starts. The decision is
    // dropped when `context` is destroyed, so a gone screen is never asked.
    void setDecision(QObject *context, Decision decision);

    // Runs a script in the page; `done` gets its result as text on the main thread: a string as it is,
    // a number or a boolean in its text form, anything else (undefined, null, objects) as "". Not
    // called when `context` (when given) or this view is gone first.
    void evaluateJavaScript(const QString &script, QObject *context,
                            std::function<void(const QString &)> done);
    // The same, waiting for the result in a local event loop: other events (timers, network replies,
    // input) are handled meanwhile, so the caller must expect to be re-entered. Answers nullopt when no
    // result came within `timeoutMs` milliseconds of real time: a bound for an engine that hangs, long
    // enough for one that is only slow on a busy machine.
    std::optional<QString> evaluateJavaScriptAndWait(const QString &script, int timeoutMs = 90000);

    // Resources whose loading started and those that finished or failed, since the last reset.
    int resourceCount() const { return m_resourceCount; }
    int resourceCompletedCount() const { return m_resourceCompleted; }
    void resetResourceCounts();

    // Whether the page's own scripts run (on by default); pages from outside parties are shown with it off.
    bool isJavaScriptEnabled() const;
    void setJavaScriptEnabled(bool enabled);

    // Shrinks a page wider than the view so that its width fits, after each load.
    bool scalesPageToFit() const { return m_scalesToFit; }
    void setScalesPageToFit(bool scales) { m_scalesToFit = scales; }

    // The page, and the native widget showing it when the view is in a window shown on the desktop. Both
    // are the engine's: they are defined by platform/webengine, for code that links it.
    WebPage *page() const;
    QWebEngineView *nativeView() const;
    // Places the native widget over the view's frame again, or hides it while the view is not shown or
    // something lies over it (called after every change of the scene; public for hosts that scroll or
    // scale by themselves).
    void syncNativeView();

    // Whether views shown in no window on the desktop still render their pages and draw them in the
    // view tree, so that a picture of a screen taken without a display shows the page. Off unless
    // switched on (it costs an engine widget per view): the program turns it on for its screenshots.
    static void setDrawsWithoutDesktopWindow(bool draws);
    static bool drawsWithoutDesktopWindow();

signals:
    void didStartLoad(pf::WebView *view);
    void didFinishLoad(pf::WebView *view);
    void didFailLoad(pf::WebView *view, const pf::WebError &error);
    // completed and total resources, after each change.
    void resourceProgress(pf::WebView *view, int completed, int total);

protected:
    void draw(QPainter &painter, const QRectF &rect) override;
    void frameChanged() override;
    void didMoveToWindow() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Engine;
    friend class WebBackendAccess;

    void watchScene();
    void queueSync();
    // How the shown views stacked above this one lie over its frame (scene coordinates): `covered` when
    // one overlaps it anywhere but in a band along its bottom edge across its whole width (a HUD, an
    // alert, a presented or pushed screen); `visible` is the part of the frame above such bands (a tab
    // bar, a toolbar, the keyboard), which draw over the page's bottom as they would on the phone, and
    // below a thin bar along its top edge (a load's progress bar), so that a loading page is seen under it.
    struct Overlap {
        bool covered = false;
        QRectF visible;
    };
    Overlap overlap() const;
    void setCovered(bool covered);
    void replaceLoad();
    void onLoadStarted();
    void onLoadEnded(bool succeeded, const WebError &error);
    void onResourceStarted();
    void onLoadProgress(int percent);
    void setCompleted(int completed);
    void fitPage();

    std::unique_ptr<Engine> d;
    bool m_loading = false;
    bool m_scalesToFit = false;
    int m_resourceCount = 0;
    int m_resourceCompleted = 0;
};

} // namespace pf

Q_DECLARE_METATYPE(pf::WebError)
