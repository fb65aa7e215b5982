// The totals of one plan kind for a resident who holds a successful order of it: the amount payable at
// maturity, the total pre-stored and the return earned, with the ways on: the (inert) withdrawal, the
// pre-stored fund details, the successful orders, the records and a new plan for another address or plate.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <optional>

class EReduceTwoViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString activityType MEMBER activityType)
public:
    static constexpr int kTotalsTag = 1001;

    EReduceTwoViewController();
    ~EReduceTwoViewController() override;

    QString activityType;

    // The reply's texts; absent when the reply's "resultData" lacks the key.
    std::optional<QString> withDrawalAmount;
    std::optional<QString> totalInvestAmount;
    std::optional<QString> recievedInterest;
    std::optional<QString> totalInterestAmount;
    std::optional<QString> recivedPrincipal;
    std::optional<QString> hasPrincipal;
    std::optional<QString> freezeAmount;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void getTheDetailData();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void defaultAllData();
    void showTheDetailData();
    void createScrollView();
    void buttonClicked(int tag);

    // The title of the offset-detail button of `kind`; empty for another kind.
    static QString offsetDetailTitle(const QString &kind);

private:
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::Label> m_canDrawLabel;
    QPointer<pf::Label> m_investLabel;
    QPointer<pf::Label> m_interestLabel;
};
