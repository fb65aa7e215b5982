// The order confirmation of every plan kind: the plan's figures, an optional referrer, the agreement the
// resident must accept, and "预存", which creates the order of the kind and hands it to the pay step.
// While an order request is out, "预存" does nothing; the indicator stops on every outcome.
#pragma once

#include "app/feeoffset/PlanHandOver.h"
#include "app/shell/BaseViewController.h"
#include "app/views/UIKeyboardCoView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/web/WebView.h"

#include <QPointer>

class ECalculateViewController : public BaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kOrderTag = 1001;
    static inline const QString kAgreementAlert =
        QStringLiteral("阅读完《保本保收益冲抵物业费协议》并同意之后，您就可以去预存了");

    ECalculateViewController();
    ~ECalculateViewController() override;

    // The plan and address the plan screen hands over.
    PlanHandOver handOver;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void createMiddleView();
    void enterERuleView();
    void showTheDealText();
    void isAgreeTheDealPressed();
    void makeTheHeadViewHidde();
    void enterEInvestmentView();
    void createEReducePropertyActivityOrder();
    void createPropertyFeesOrder();
    void createPrestoreParkingFee();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;

    bool textFieldShouldBeginEditing(pf::TextField *textField) override;
    void textFieldDidEndEditing(pf::TextField *textField) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;
    void resignKeyboard();

    bool orderPending() const { return m_orderPending; }

private:
    void sendOrder();

    bool m_isAgreeTheDeal = false;
    bool m_orderPending = false;
    PlanHandOver::Text m_url;
    PlanHandOver::Text m_orderSn;
    QPointer<pf::TextField> m_referrerTextField;
    QPointer<pf::Label> m_investLabel;
    QPointer<pf::Label> m_profitLabel;
    QPointer<pf::Label> m_reduceLabel;
    QPointer<pf::Label> m_reduceTimeLabel;
    QPointer<pf::View> m_dealView;
    QPointer<pf::Button> m_putintoButton;
    QPointer<pf::Button> m_checkBox;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::View> m_middleView;
    QPointer<pf::ActivityIndicatorView> m_activityView;
};
