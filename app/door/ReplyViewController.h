// Answers an application addressed to the resident (refuse or pass, in a chosen community for a chosen
// duration), or, in its second mode, grants a lapsed authorisation again to the same person. The
// resident's grantable communities are asked for when the screen opens; until that reply (or when it
// fails) the cached list stands in.
#pragma once

#include "app/door/Community.h"
#include "app/door/DoorDelegates.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <memory>

namespace pf {
class ScrollView;
} // namespace pf

class CommunityPicker;

class ReplyViewController : public PVBaseViewController {
    Q_OBJECT
public:
    static constexpr qreal kMemoWidth = 206;
    static inline const QString kProcessing = QStringLiteral("正在处理...");

    // Answer mode when `approve`, else the give-again mode.
    static std::unique_ptr<ReplyViewController> initWithDetails(const QJsonObject &record,
                                                                bool approve = true);
    ~ReplyViewController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void backClicked();
    void chooseTimeInterval(int tag);
    void refuseAuth();
    void passAuth();
    void authReply(const QString &answer);
    void accessAgainClicked();
    void showCommunityTable(bool show);

    ReplyDelegate *delegate() const { return m_delegate; }
    void setDelegate(ReplyDelegate *delegate) { m_delegate = delegate; }
    bool isApprove() const { return m_isApprove; }
    const QString &bid() const { return m_bid; }
    const QString &selectTimeType() const { return m_selectTimeType; }
    const QList<Community> &communityArray() const { return m_communityArray; }
    pf::Label *communityLbl() const { return m_communityLbl; }
    pf::Label *memoLbl() const { return m_memoLbl; }
    pf::ImageView *arrowImg() const { return m_arrowImg; }
    pf::View *buttonView() const { return m_buttonView; }
    pf::ScrollView *sv() const;
    CommunityPicker *communityPicker() const;

private:
    ReplyViewController(const QJsonObject &record, bool approve);
    void buildPage();
    void setCommunities(const QJsonArray &list);
    void layoutMemo();

    QJsonObject m_approveDict;
    bool m_isApprove = true;
    ReplyDelegate *m_delegate = nullptr;
    QList<Community> m_communityArray;
    QString m_bid;
    QString m_selectTimeType = QStringLiteral("0");
    QPointer<pf::ScrollView> m_sv;
    QPointer<pf::Label> m_authorizedManLbl;
    QPointer<pf::Label> m_communityLbl;
    QPointer<pf::ImageView> m_arrowImg;
    QPointer<pf::Label> m_memoLbl;
    QPointer<pf::View> m_buttonView;
    QPointer<pf::Button> m_refuseBtn;
    QPointer<pf::Button> m_passBtn;
    QPointer<pf::ImageView> m_buttonImg;
    QPointer<pf::Button> m_accessAgainBtn;
    QList<QPointer<pf::Button>> m_durationButtons;
    QPointer<CommunityPicker> m_communityControl;
};
