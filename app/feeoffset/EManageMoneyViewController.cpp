/*
 * Shows an empty screen titled E理财 with the plan background; pressing back pops it.
 */
#include "app/feeoffset/EManageMoneyViewController.h"

#include "app/feeoffset/PlanStyle.h"

void EManageMoneyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("E理财"), true);
}

void EManageMoneyViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
