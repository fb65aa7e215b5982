// The app's web view: counts the resources of the page being loaded and tells its progress delegate after
// each resource that finishes or fails.
#pragma once

#include "app/views/WeakDelegate.h"
#include "platform/web/WebView.h"

class PVWebView;

class PVWebViewProgressDelegate {
public:
    virtual ~PVWebViewProgressDelegate() = default;
    // `completed` of `total` resources started since the last reset have finished or failed.
    virtual void webViewDidReceiveResourceNumber(PVWebView *webView, int completed, int total) = 0;
};

class PVWebView : public pf::WebView {
    Q_OBJECT
public:
    explicit PVWebView(const QRectF &frame = {});

    // Not owned; a delegate that is a QObject is dropped when it is destroyed.
    PVWebViewProgressDelegate *progressDelegate() const { return m_progressDelegate.get(); }
    void setProgressDelegate(PVWebViewProgressDelegate *delegate) { m_progressDelegate = delegate; }

private:
    WeakDelegate<PVWebViewProgressDelegate> m_progressDelegate;
};
