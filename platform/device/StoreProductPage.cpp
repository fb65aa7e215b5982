#include "platform/device/StoreProductPage.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace pf {

StoreProductPage::StoreProductPage(bool loadSucceeds) : m_loadSucceeds(loadSucceeds)
{
    setTitle(QStringLiteral("App Store"));
}

void StoreProductPage::loadProduct(const QString &itemId, std::function<void(bool)> done)
{
    m_itemId = itemId;
    // done is called synchronously, before loadProduct returns, and may be empty.
    if (done)
        done(m_loadSucceeds);
}

void StoreProductPage::finish()
{
    // With no callback set, finishing does nothing.
    if (m_onFinish)
        m_onFinish(this);
}

void StoreProductPage::viewDidLoad()
{
    view()->setBackgroundColor(Color::whiteColor());
    auto *item = new Label(QRectF(20, 84, 280, 30), QStringLiteral("应用 %1（演示）").arg(m_itemId));
    auto *done = new Button(QRectF(20, 130, 280, 44));
    done->setTitle(QStringLiteral("完成"));
    done->setTitleColor(Color::black());
    done->addTarget(Control::TouchUpInside, [this](Control *) { finish(); });
    view()->addSubview(item);
    view()->addSubview(done);
}

StoreProductPage *StandInStore::makeProductPage()
{
    ++m_pagesMade;
    return new StoreProductPage(m_loadSucceeds);
}

} // namespace pf
