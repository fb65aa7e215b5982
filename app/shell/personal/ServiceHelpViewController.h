// "服务帮助": answers to the questions residents ask most, and the call to customer service.
#pragma once

#include "app/shell/BaseViewController.h"
#include "app/shell/personal/CustomerServiceCall.h"

class ServiceHelpViewController : public BaseViewController {
    Q_OBJECT
public:
    ServiceHelpViewController();
    ~ServiceHelpViewController() override;

    void viewDidLoad() override;
    void callClick();
    void backClicked();
    void backPressed(pf::Control *sender) override;

    CustomerServiceCall *call() const { return m_call; }

private:
    void buildViews();

    CustomerServiceCall *m_call = nullptr;
};
