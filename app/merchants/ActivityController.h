// An activity a merchant invites its card holders to: the description, how many joined and the member's
// answer; while unanswered ("is_join" 3) it offers "参加" and "不参加", each behind a confirmation. The
// count and state shown after an answer are the server's. The card's message list opens it with its
// whole entry as `msg`; the message centre with {"msg_extinfo": …} and the message's id as `relativeID`,
// which alone sends the read mark (subtype "9"). After a successful answer the reply's "is_join" is
// written into `msg`'s "msg_extinfo" and the opener's `activityDelegate` is told `refreshData` (an
// `ActivityControllerDelegate`); the opener reads the new state from `msg`.
#pragma once

#include "app/merchants/records/ActivityControllerDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <QJsonObject>
#include <QPointer>

class ActivityController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QJsonObject msg MEMBER msg)
    Q_PROPERTY(QString relativeID MEMBER relativeID)
    Q_PROPERTY(ActivityControllerDelegate *activityDelegate READ activityDelegate WRITE setActivityDelegate)
public:
    void initWithMsg(const QJsonObject &message, const QString &relative = QString())
    {
        msg = message;
        relativeID = relative;
    }

    QJsonObject msg;
    QString relativeID;

    ActivityControllerDelegate *activityDelegate() const { return m_delegate.get(); }
    void setActivityDelegate(ActivityControllerDelegate *delegate) { m_delegate = delegate; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void joinClicked();
    void noJoinClicked();
    // "1" joins, "0" declines.
    void joinEventOrNot(const QString &join);

    int isjoin() const { return m_isjoin; }
    QString mid() const { return m_mid; }
    pf::Button *btnJoin() const { return m_btnJoin; }

private:
    // Buttons and state line by `m_isjoin`; values other than 0, 1 and 3 change nothing.
    void showState();
    void answered(const QJsonObject &reply);

    WeakDelegate<ActivityControllerDelegate> m_delegate;
    QString m_joinUsers;
    QString m_mid;
    int m_isjoin = 0;
    QPointer<pf::TextView> m_txtContent;
    QPointer<pf::Button> m_btnJoin;
    QPointer<pf::Button> m_btnNoJoin;
    QPointer<pf::Label> m_lblJoinOrNot;
    QPointer<pf::Label> m_lblJoinUsers;
    static constexpr int kJoinRequest = 1;
    ScreenRequests m_requests{this};
};
