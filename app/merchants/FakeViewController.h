// Taking over a card a merchant prepared: for whom it was made, the new card's balance, points and
// discount beside those of the card the member already holds there (when one), each as received, and
// the take-over behind a confirmation. The scan dispatch opens it by name with `fakeBid` (key "I"),
// `fakeTcid` (key "F"), `tempMemberInfo`, `tempCardInfo` and, when held, `oldCardInfo`. The take-over
// always replaces ("isreplacecard" "1"); after it "addMemberSuccess" is posted and the screen pops.
#pragma once

#include "app/merchants/records/TempCardInfo.h"
#include "app/merchants/records/TempMemberInfo.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <memory>

class FakeViewController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString fakeBid MEMBER fakeBid)
    Q_PROPERTY(QString fakeTcid MEMBER fakeTcid)
    Q_PROPERTY(std::shared_ptr<TempMemberInfo> tempMemberInfo MEMBER tempMemberInfo)
    Q_PROPERTY(std::shared_ptr<TempCardInfo> tempCardInfo MEMBER tempCardInfo)
    Q_PROPERTY(std::shared_ptr<TempCardInfo> oldCardInfo MEMBER oldCardInfo)
public:
    QString fakeBid;
    QString fakeTcid;
    std::shared_ptr<TempMemberInfo> tempMemberInfo;
    std::shared_ptr<TempCardInfo> tempCardInfo;
    std::shared_ptr<TempCardInfo> oldCardInfo;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void fakeCatchClicked();

private:
    void takeOver();

    QPointer<pf::Label> m_lblName;
    QPointer<pf::Label> m_lblTel;
    QPointer<pf::Label> m_new[3];
    QPointer<pf::Label> m_old[3];
    QPointer<pf::Button> m_btnFakeCatch;
};
