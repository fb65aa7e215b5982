// The red-packet rules ("红包说明") under the app's title bar, opened from the parking fee and the phone
// top-up; back pops it.
#pragma once

#include "app/shell/BaseViewController.h"

class RedBagExplainViewController : public BaseViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
};
