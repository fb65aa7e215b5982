// "关于我们": the product's name with the app's version, a description of the service, a picture and the
// customer-service hotline with a call button.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "app/shell/personal/CustomerServiceCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>

class AboutViewController : public PVBaseViewController {
    Q_OBJECT
public:
    // The product description: the product and its operator, then what the service offers.
    static const QString kDescription;

    AboutViewController();
    ~AboutViewController() override;

    void viewDidLoad() override;
    void loadData();
    // On the 3.5-inch screen: a smaller description, and the picture and the hotline moved up.
    void setUIFrame();
    void callClick();
    void backClicked();
    void backPressed(pf::Control *sender) override;

    pf::Label *numLabel() const { return m_numLabel; }
    pf::Label *infoLabel() const { return m_infoLabel; }
    pf::Label *callNumber() const { return m_callNumber; }
    pf::ImageView *codeImage() const { return m_codeImage; }
    pf::Button *callBtn() const { return m_callBtn; }
    pf::ImageView *callImage() const { return m_callImage; }
    pf::Label *line() const { return m_line; }
    CustomerServiceCall *call() const { return m_call; }

private:
    void buildViews();

    QPointer<pf::Label> m_numLabel;
    QPointer<pf::Label> m_infoLabel;
    QPointer<pf::Label> m_callNumber;
    QPointer<pf::ImageView> m_codeImage;
    QPointer<pf::Button> m_callBtn;
    QPointer<pf::ImageView> m_callImage;
    QPointer<pf::Label> m_line;
    CustomerServiceCall *m_call = nullptr;
};
