// Opens pages of the in-app browser by its screen name. The browser lives in a library of its own that only
// the program links, so screens that open a page never include it and never load the web engine.
#pragma once

#include <QString>
#include <memory>

namespace pf {
class ViewController;
} // namespace pf

namespace webpages {

inline const QString kBrowserScreen = QStringLiteral("PVWebViewController");
inline const QString kPlainPageScreen = QStringLiteral("AgreementController");

// The in-app browser, made from the screen registry, showing `url` under `title` (a blank title takes the
// first page's own). Null, with the registry's log line, when no browser is registered.
std::unique_ptr<pf::ViewController> browser(const QString &title, const QString &url);

} // namespace webpages
