// "E维修": the service hotline, the public-repair form and the personal-repair page, whose address the
// server gives (GET "/1.0/eweixiu").
#pragma once

#include "app/shell/BaseViewController.h"

class EShiFuViewController : public BaseViewController {
    Q_OBJECT
public:
    enum Tag { HotlineTag = 1, PublicRepairTag = 2, PersonalRepairTag = 3 };
    static inline const QString kBadAddress = QStringLiteral("网址错误,请重新登录。");

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void buttonEvents(pf::Control *sender);
    void getRepairUrl();

    QString strUrl;

private:
    void buildViews();
};
