// "Fenmoor", the plan entry list: the three plan kinds (past-due fees, property fees, parking fees) from
// the children of the hub's plan entry. A tapped kind asks the server whether the resident already holds
// a successful order of it and, by the answer, opens the plan screen (0), the totals of the kind (1) or
// the server's page (2, an http or https address only).
#pragma once

#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"

#include <QStringList>

class EReduceListViewController : public BaseViewController {
    Q_OBJECT
public:
    enum Tag { PropertyFeesTag = 1002, PastDueTag = 1003, ParkingTag = 1004 };
    static inline const QStringList kIcons{QStringLiteral("IOS_history"),
                                           QStringLiteral("IOS_propertyManagement"),
                                           QStringLiteral("IOS_prestoreParking.png")};

    EReduceListViewController();
    ~EReduceListViewController() override;

    void viewDidLoad() override;
    void loadDefaultData();
    void createBaseView();
    void buttonClicked(int tag);
    void judegeIsPropertyFeesOrder();
    void judgeIsSuccedOrder();
    void judegeIsSuccedOrderOfParkingFee();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    // `verify` read as an integer: a number, or a text read from its leading digits (non-numeric
    // reads 0); none when the answer has no usable `verify`.
    static std::optional<int> verifyOf(const QJsonObject &data);

private:
    void ask(const QString &path, int tag);
    void open(int tag, int verify, const QJsonObject &data);

    QStringList m_titles;
    QStringList m_descriptions;
    ScreenRequests m_requests{this};
};
