/*
 * Draws the page's own title bar and reports page views. viewWillAppear and viewWillDisappear call
 * the base first, then begin or end the analytics page under the subclass's pageName(), and they
 * skip reporting when the app context has no devices. setTitle must run once the view exists: it
 * adds the bar image and the centred title, and adds a back button only when asked. The button's
 * tap goes to the virtual backPressed, so a subclass can replace the pop.
 */
#include "app/bills/PlainPageViewController.h"

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace {

// Null when the app context holds no devices; each caller then skips the page event.
pf::Analytics *plainPageAnalytics()
{
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

} // namespace

void PlainPageViewController::viewWillAppear(bool animated)
{
    pf::ViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = plainPageAnalytics())
        pages->beginPage(pageName());
}

void PlainPageViewController::viewWillDisappear(bool animated)
{
    pf::ViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = plainPageAnalytics())
        pages->endPage(pageName());
}

void PlainPageViewController::setTitle(const QString &title, bool showButton, const pf::Font &)
{
    const pf::Image bar = pf::Image::named(QStringLiteral("top_bar"));
    // The bar's width comes from the image but its height is fixed at 44; interaction is on
    // because the back button is added inside the bar.
    m_topBar =
        pf::add(view(), new pf::ImageView(QRectF(0, 0, bar.size().width(), 44)), {.interaction = true});
    m_topBar->setImage(bar);
    // Centred where a 20-point line at y 12 would be, tall enough for the bold 20-point type.
    m_title = pf::add(m_topBar, new pf::Label(QRectF(75, 10, 170, 24), title),
                      {.background = pf::Color::clear(),
                       .textColor = pf::Color::whiteColor(),
                       .font = pf::Font::boldSystemFont(20),
                       .alignment = Qt::AlignCenter});
    // Without a button the bar offers no way back and m_back stays null.
    if (!showButton)
        return;
    const pf::Image back = pf::Image::named(QStringLiteral("button_back1"));
    m_back = pf::add(m_topBar, new pf::Button(QRectF(QPointF(10, 8), back.size())));
    m_back->setBackgroundImage(back);
    m_back->setBackgroundImage(pf::Image::named(QStringLiteral("button_back2")), pf::Control::Highlighted);
    // The tap goes through the virtual backPressed, so a subclass's override runs instead of the
    // plain pop.
    m_back->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { backPressed(sender); });
}

void PlainPageViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
