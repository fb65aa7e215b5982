// The confirmation of an accepted complaint "投诉确认"; its button and the back button return to the root
// screen.
#pragma once

#include "app/repairs/SubmissionConfirmation.h"

class SureViewController : public SubmissionConfirmation {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("SureView");

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void didPressedShowPrize();

protected:
    QString pageTitle() const override { return QStringLiteral("投诉确认"); }
    QString heading() const override { return QStringLiteral("投诉提交成功 ！"); }
    qreal buildMiddle(pf::ScrollView *scroll, qreal top) override;
    int flowType() const override { return 1; }

private:
    void backToRoot();
};
