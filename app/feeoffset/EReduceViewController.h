// "冲抵物业费": the plan screen of the "PropertyActivity" kind. Once an address is shown it asks whether
// that address has joined already, then the monthly property fee with the plans offered for it; the
// monthly fee goes to the order confirmation with the chosen plan.
#pragma once

#include "app/feeoffset/OffsetPlanScreen.h"
#include "app/propertyfee/records/NeedPayModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class EReduceViewController : public OffsetPlanScreen {
    Q_OBJECT
public:
    static inline const QString kModel = QStringLiteral("PropertyActivity");
    static inline const QString kZeroFee = QStringLiteral("每月冲抵物业费为零，不能预存");

    EReduceViewController();
    ~EReduceViewController() override;

    void getCountDataWithRoomID(const QString &roomID, const QString &month, const QString &communityID);
    void createhaveChargementAndNotYetJionTheReduceView();

protected:
    void addressShown() override;
    void addressChosen() override;
    void repeatAnswered(const QJsonObject &data) override;
    void screenReply(const QJsonObject &, int) override {}
    void removePanels() override;
    void completeHandOver(PlanHandOver &values) const override;

private:
    void monthFeeAnswered(const QJsonValue &reply);

    NeedPayModel m_needPayModel;
    QString m_monthReduceMoney;
    QPointer<pf::View> m_firstMiddleView;
    QPointer<pf::Label> m_firstLabel;
};
