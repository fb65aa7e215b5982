// The red-packet rules ("红包说明") on a page of their own title bar, opened from the electricity
// purchase; reported to usage analytics as "RedBagDetailInfoView".
#pragma once

#include "app/bills/PlainPageViewController.h"

class RedBagDetailInfoViewController : public PlainPageViewController {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("RedBagDetailInfoView");

    void viewDidLoad() override;

protected:
    QString pageName() const override { return kPageName; }
};
