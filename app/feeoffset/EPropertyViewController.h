// "E缴费", the fee-offset hub, opened by class name from a server-sent home item. It stays blank under the
// loading HUD until the offer description arrives, then draws its four entries: past property fees,
// prepaid property fees and parking fees (each presented in a flow of its own) and the savings plans
// (the plan entry list). A description that fails, comes empty or lacks a text leaves the screen.
#pragma once

#include "app/feeoffset/EPayDetailModel.h"
#include "app/shell/BaseViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class EPropertyViewController : public BaseViewController {
    Q_OBJECT
public:
    static inline const QStringList kIcons{QStringLiteral("property"), QStringLiteral("prepay"),
                                           QStringLiteral("parking"), QStringLiteral("fortune")};
    // The hub draws and answers four entries; a fifth is not drawn.
    static constexpr int kEntries = 4;

    EPropertyViewController();
    ~EPropertyViewController() override;

    void viewDidLoad() override;
    void getEPropertyDescribeRequest();
    // False, with the screen on its way out, when an entry lacks its title or description.
    bool loadDefaultData();
    void createBaseView();
    void loadButtonView();
    void didPressedProperty();
    void didPressedPrepay();
    void didPressedParking();
    void didPressedeButton();
    void backPressed(pf::Control *sender) override;

private:
    void answered(const QJsonObject &reply);
    void leaveSoon();
    void presentFeeScreen(std::unique_ptr<pf::ViewController> screen, const QString &typeWY);

    QStringList m_titles;
    QStringList m_descriptions;
    QList<QJsonArray> m_children;
    QPointer<pf::View> m_baseView;
};
