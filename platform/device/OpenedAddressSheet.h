// What the system stand-in shows for an address the app hands it to open, since it dials and launches
// nothing: over the dimmed window, a panel saying what a phone would do ("呼叫" and the number for a
// "tel:" address, "打开" and the address otherwise) and "返回", which closes it. It deletes itself.
#pragma once

#include "platform/ui/View.h"

#include <QUrl>

namespace pf {

class Window;

class OpenedAddressSheet : public View {
    Q_OBJECT
public:
    explicit OpenedAddressSheet(const QUrl &url);

    static inline const QString kBack = QStringLiteral("返回");
    // The panel's heading and the line under it for `url`: the number to dial, or the address.
    static QString heading(const QUrl &url);
    static QString shownAddress(const QUrl &url);

    // Shows a sheet for `url` over `window`; false when there is no window.
    static bool show(const QUrl &url, Window *window);
    QUrl url() const { return m_url; }

private:
    void close();

    QUrl m_url;
};

} // namespace pf
