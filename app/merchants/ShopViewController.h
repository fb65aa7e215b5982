// The short join form the home screen opens after a scanned merchant code whose merchant the member has
// not joined: name, telephone, address, level and a join button. Joining records the analytics event
// "addCard" with its label, posts "addMemberSuccess" and leaves the screen.
#pragma once

#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <memory>

class ShopViewController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<BusInfo> bizInfo MEMBER bizInfo)
    Q_PROPERTY(std::shared_ptr<BizCardInfo> bizCardInfo MEMBER bizCardInfo)
    Q_PROPERTY(std::shared_ptr<CardInfo> cardInfo MEMBER cardInfo)
    Q_PROPERTY(QString recommendId MEMBER recommendId)
public:
    ShopViewController();

    std::shared_ptr<BusInfo> bizInfo;
    std::shared_ptr<BizCardInfo> bizCardInfo;
    // Null: the member holds no card here.
    std::shared_ptr<CardInfo> cardInfo;
    // The recommender's id from the scanned code; kept, not sent again.
    QString recommendId;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void shopViewJoinClicked();

private:
    QPointer<pf::Label> m_lblName;
    QPointer<pf::Label> m_lblTel;
    QPointer<pf::Label> m_lblAddr;
    QPointer<pf::Label> m_lblRank;
    QPointer<pf::Button> m_btnJoin;
};
