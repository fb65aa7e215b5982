/*
 * Builds the rule page once the view loads: its own title bar with a back button, the form
 * background, then the shared rule texts.
 */
#include "app/bills/RedBagDetailInfoViewController.h"

#include "app/bills/RedBagRules.h"
#include "app/common/AppStyle.h"

void RedBagDetailInfoViewController::viewDidLoad()
{
    PlainPageViewController::viewDidLoad();
    setTitle(QString::fromUtf8(RedBagRules::kTitle), true, pf::Font());
    view()->setBackgroundColor(AppColor::formBackground());
    RedBagRules::createBaseView(view());
}
