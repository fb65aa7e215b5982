// The confirmation of an accepted repair "报修确认"; its button and the back button return to the form.
#pragma once

#include "app/repairs/SubmissionConfirmation.h"

class RepairSureViewController : public SubmissionConfirmation {
    Q_OBJECT
public:
    static constexpr int kButtonTag = 1001;

    void backPressed(pf::Control *sender) override;
    void buttonEvents(pf::Control *sender);
    void didPressedShowPrize();

protected:
    QString pageTitle() const override { return QStringLiteral("报修确认"); }
    QString heading() const override { return QStringLiteral("报修提交成功 ！"); }
    qreal buildMiddle(pf::ScrollView *scroll, qreal top) override;
    int flowType() const override { return 2; }
};
