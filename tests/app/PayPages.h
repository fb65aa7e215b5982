// What the journeys read off the pages a payment ends on: the gateway page's text and the result page's
// rows.
#pragma once

#include "app/cashier/result/PayResultViewController.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestDriver.h"
#include "platform/web/WebView.h"
#include "tests/support/TestSupport.h"

#include <QStringList>

namespace paypages {

// True once the gateway page (loaded over HTTP from the local server) shows `text`.
inline bool gatewayShows(TenWebPayViewController *page, const QString &text)
{
    return page && testsupport::waitFor(
                       [&] {
                           return page->myWebView()
                               ->evaluateJavaScriptAndWait("document.body ? document.body.innerText : ''")
                               .value_or(QString())
                               .contains(text);
                       },
                       15000);
}

// The texts of the result page's rows once its status is drawn; none when it never is.
inline QStringList resultRows(const pf::TestDriver &driver, PayResultViewController *result)
{
    if (!result || !testsupport::waitFor([&] { return result->viewTop() != nullptr; }, 10000))
        return {};
    QStringList rows;
    for (pf::Label *label : driver.findAll<pf::Label>())
        if (label->isDescendantOf(result->viewTop()))
            rows << label->text();
    return rows;
}

} // namespace paypages
