// One feedback message: who wrote it and when, the merchant's telephone (a call button), the message and,
// when there is one, the merchant's answer. Opening it marks its message read (subtype "7"). The feedback
// list and the message centre open it with the record and the telephone.
#pragma once

#include "app/merchants/records/FeedBack.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <QPointer>
#include <memory>

class FeedbackDetailController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<FeedBack> feedbackObject MEMBER feedbackObject)
    Q_PROPERTY(QString tel MEMBER tel)
public:
    void initWithFeedbackObject(std::shared_ptr<FeedBack> feedback, const QString &shopTel)
    {
        feedbackObject = std::move(feedback);
        tel = shopTel;
    }

    std::shared_ptr<FeedBack> feedbackObject;
    QString tel;

    // "%@(%@) %@" with the writer's login name, real name and the time, or "%@  %@" without a real name.
    static QString infoLine(const FeedBack &feedback);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void callClient();

    pf::TextView *txtMemo() const { return m_txtMemo; }

private:
    QPointer<pf::Label> m_lblInfo;
    QPointer<pf::Label> m_lblMobile;
    QPointer<pf::Button> m_mobileBtn;
    QPointer<pf::TextView> m_txtMemo;
    QPointer<pf::Label> m_lblReply;
    QPointer<pf::TextView> m_txtReply;
    QPointer<pf::View> m_IVReply;
};
