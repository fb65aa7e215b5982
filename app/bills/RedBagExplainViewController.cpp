#include "app/bills/RedBagExplainViewController.h"

#include "app/bills/RedBagRules.h"
#include "app/common/AppStyle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

void RedBagExplainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QString::fromUtf8(RedBagRules::kTitle), true);
    view()->setBackgroundColor(AppColor::formBackground());
    // The texts are placed for a title bar at the top of the view; the app's bar sits under the status
    // strip, so they move down with it.
    const qreal strip = pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
    pf::View *content =
        pf::add(view(), new pf::View(QRectF(0, strip, 320, pf::Screen::bounds().height() - strip)),
                {.background = pf::Color::clear(), .interaction = false});
    RedBagRules::createBaseView(content);
}

void RedBagExplainViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
