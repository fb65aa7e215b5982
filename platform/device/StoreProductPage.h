// The app store's product page, shown inside the app: it loads one item, is presented by the caller and
// reports when the person closes it. In the stand-in the load answers as the test or the demo scripts
// (`setLoadSucceeds`), and the page shows the item's id with a "完成" button that finishes it.
#pragma once

#include "platform/ui/ViewController.h"

#include <functional>

namespace pf {

class StoreProductPage : public ViewController {
    Q_OBJECT
public:
    explicit StoreProductPage(bool loadSucceeds);

    // Loads `itemId`; `done` hears whether it loaded.
    void loadProduct(const QString &itemId, std::function<void(bool loaded)> done);
    QString itemId() const { return m_itemId; }

    // Heard when the person closes the page.
    void setOnFinish(std::function<void(StoreProductPage *page)> onFinish)
    {
        m_onFinish = std::move(onFinish);
    }
    void finish();

    void viewDidLoad() override;

private:
    bool m_loadSucceeds;
    QString m_itemId;
    std::function<void(StoreProductPage *)> m_onFinish;
};

// Makes the store's product pages and records which items they loaded.
class StandInStore {
public:
    // A new page (owned by the caller until presented).
    StoreProductPage *makeProductPage();
    void setLoadSucceeds(bool succeeds) { m_loadSucceeds = succeeds; }
    int pagesMade() const { return m_pagesMade; }

private:
    bool m_loadSucceeds = true;
    int m_pagesMade = 0;
};

} // namespace pf
