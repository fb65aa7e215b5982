// A merchant's vote of up to three options: the question, the options (one choice for "radio", several
// for "checkbox", and for any other kind each tap only selects), and once voted each option's share of
// the voters as a percentage and as a bar that grows by the share of 220 points (3 s after voting, at
// once when opened voted). Shares are taken against "voted_users" (the sum of the votes when it reads 0),
// so with several choices a voter they may pass 100 %. The card's message list opens it with its whole
// entry as `msg`; the message centre with {"msg_extinfo": …} and the message's id as `relativeID`, which
// alone sends the read mark (subtype "10"). After a successful vote `msg`'s "msg_extinfo" takes the new
// state (voted, the choice, the counts of the reply) and the opener's `voteDelegate` is told
// `refreshData` (a `VoteDetailControllerDelegate`); the opener reads the new state from `msg`.
#pragma once

#include "app/merchants/records/VoteDetailControllerDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

class VoteDetailController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QJsonObject msg MEMBER msg)
    Q_PROPERTY(QString relativeID MEMBER relativeID)
    Q_PROPERTY(VoteDetailControllerDelegate *voteDelegate READ voteDelegate WRITE setVoteDelegate)
public:
    static constexpr qreal kFullBar = 220;
    static constexpr int kOptions = 3;

    void initWithMsg(const QJsonObject &message, const QString &relative = QString())
    {
        msg = message;
        relativeID = relative;
    }

    QJsonObject msg;
    QString relativeID;

    VoteDetailControllerDelegate *voteDelegate() const { return m_delegate.get(); }
    void setVoteDelegate(VoteDetailControllerDelegate *delegate) { m_delegate = delegate; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void voteItemAccount(const QJsonArray &items);
    void showPercentLineNeedAnimation(bool animated);
    // Option `index` (0 to 2) tapped.
    void optionSelClicked(int index);
    void setBtnOptionNormal();
    void voteClicked();

    double allVotes() const { return m_allVotes; }
    QString votedUsers() const { return m_votedUsers; }
    int isJoin() const { return m_isJoin; }
    pf::TextView *txtContent() const { return m_txtContent; }
    pf::Label *lblKind() const { return m_lblKind; }
    pf::Button *btnOption(int index) const { return m_options[index].button; }
    pf::Label *lblOptionName(int index) const { return m_options[index].name; }
    pf::Label *lblOptionPercent(int index) const { return m_options[index].percent; }
    pf::Label *lblOptionLine(int index) const { return m_options[index].line; }

private:
    struct Option {
        QPointer<pf::Button> button;
        QPointer<pf::Label> name;
        QPointer<pf::Label> percent;
        QPointer<pf::Label> line;
        double votes = 0;
        QString id;
    };

    void buildViews();
    void freezeVote();
    void voted(const QJsonObject &reply, const QStringList &chosen);

    WeakDelegate<VoteDetailControllerDelegate> m_delegate;
    double m_allVotes = 0;
    QString m_votedUsers;
    int m_isJoin = 0;
    QString m_optionType;
    QString m_voteID;
    QString m_bid;
    QStringList m_votedItem;
    Option m_options[kOptions];
    QPointer<pf::TextView> m_txtContent;
    QPointer<pf::Label> m_lblKind;
    QPointer<pf::Button> m_btnVote;
    static constexpr int kVoteRequest = 1;
    ScreenRequests m_requests{this};
};
