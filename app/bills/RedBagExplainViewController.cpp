#include "app/bills/RedBagExplainViewController.h"

#include "app/bills/RedBagRules.h"
#include "app/common/AppStyle.h"

void RedBagExplainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QString::fromUtf8(RedBagRules::kTitle), true);
    view()->setBackgroundColor(AppColor::formBackground());
    RedBagRules::createBaseView(view());
}

void RedBagExplainViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
