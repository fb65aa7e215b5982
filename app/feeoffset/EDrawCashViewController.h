// "提现": the amount payable at maturity and the notice that it cannot be withdrawn yet. The button
// "提现" has no action and the screen sends nothing: the system has no withdrawal.
#pragma once

#include "app/shell/BaseViewController.h"

class EDrawCashViewController : public BaseViewController {
    Q_OBJECT
public:
    std::optional<QString> canDrawTotalMoney;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void loadDefaultData();
    void creatCannotDrawCashView();
};
