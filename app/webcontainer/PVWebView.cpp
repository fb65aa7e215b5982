/*
 * Each resource-progress signal is forwarded to the progress delegate, but only while one is set
 * and still alive.
 */
#include "app/webcontainer/PVWebView.h"

PVWebView::PVWebView(const QRectF &frame) : pf::WebView(frame)
{
    connect(this, &pf::WebView::resourceProgress, this, [this](pf::WebView *, int completed, int total) {
        if (PVWebViewProgressDelegate *delegate = m_progressDelegate.get())
            delegate->webViewDidReceiveResourceNumber(this, completed, total);
    });
}
