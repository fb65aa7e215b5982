// Finding a community by province, city and district, each picked from a server list, and then the
// community itself. With the caller's tag "1" the choice goes to the typed defaults, otherwise it is
// announced with "changeCommuntiy"; then the presented stack closes.
#pragma once

#include "app/account/AddressCascade.h"
#include "app/shell/BaseViewController.h"

class SelectHandViewController : public BaseViewController {
    Q_OBJECT
public:
    SelectHandViewController();
    ~SelectHandViewController() override;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    QString strFromPage;

    AddressCascade *cascade() const { return m_cascade; }

private:
    void buildViews();
    void finish();

    AddressCascade *m_cascade = nullptr;
};
