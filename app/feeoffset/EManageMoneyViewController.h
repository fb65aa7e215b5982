// "E理财": an empty screen that a server-sent home item may open.
#pragma once

#include "app/shell/BaseViewController.h"

class EManageMoneyViewController : public BaseViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
};
