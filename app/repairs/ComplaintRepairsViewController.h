// "E投诉": the service hotline, the complaint form and the praise page.
#pragma once

#include "app/shell/BaseViewController.h"

class ComplaintRepairsViewController : public BaseViewController {
    Q_OBJECT
public:
    enum Tag { HotlineTag = 1, ComplaintTag = 2, PraiseTag = 3 };

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void buttonEvents(pf::Control *sender);
};
