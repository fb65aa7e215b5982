// Where a meter card's number is found ("电表卡号查看"), on a page of its own title bar, opened from the
// meter-card forms; reported to usage analytics as "CheckBillNumView".
#pragma once

#include "app/bills/PlainPageViewController.h"

class CheckBillNumViewController : public PlainPageViewController {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("CheckBillNumView");

    void viewDidLoad() override;

protected:
    QString pageName() const override { return kPageName; }
};
