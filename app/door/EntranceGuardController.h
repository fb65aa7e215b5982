// The door-access hub: the resident's application list (records addressed to him: his applications and
// the access he holds) and authorisation list (records he sent: applications waiting for his answer and
// the access he granted), each fetched whole; the apply-and-grant box with its community picker; and the
// detail screens its rows open, which report back so the list concerned is fetched again.
//
// Whether the resident may grant is asked when the hub opens and on "COMMUNITYCHANGE": granting stays
// offered unless a check answers an "isgranted" (text or number) that is not 1, and a hidden grant is not
// shown again while the hub lives. The server checks every grant whatever the hub shows.
#pragma once

#include "app/door/Community.h"
#include "app/door/DoorDelegates.h"
#include "app/shell/ListViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/shell/personal/LinkPersonListDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <optional>

namespace pf {
struct Notification;
} // namespace pf

class CommunityPicker;

class EntranceGuardController : public ListViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate,
                                public pf::TextFieldDelegate,
                                public pf::TextViewDelegate,
                                public ReplyDelegate,
                                public AccessDetailsDelegate,
                                public ApplyDetailDelegate,
                                public LinkPersonListDelegate {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("门禁");
    static inline const QString kProcessing = QStringLiteral("正在处理");
    static constexpr qreal kBoxHeaderHeight = 80;
    // A control that applies again for a row carries this tag plus the row's index.
    static constexpr int kApplyAgainTag = 8888;
    static inline const QString kApplyingAgain = QStringLiteral("正在处理...");

    EntranceGuardController();
    ~EntranceGuardController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    // The lists.
    void checkAuthGranted();
    void showApplyList();
    void showReplyList();
    void applyHistoryList();
    void replyList();
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void approveHandleCompleted() override;
    void accessHandleCompleted() override;
    void applyHandleCompleted() override;
    void communityChange(const pf::Notification &notification);
    // Sends the application of the row that `sender`'s tag names (kApplyAgainTag + its index) again, to
    // the record's "cid" with its "memo", then fetches the application list anew. A tag naming no row
    // sends nothing, and neither does a call while one is still out.
    void applyAgain(const pf::View *sender);
    void back();
    void help();

    // The box and the community picker.
    void prepareCommunity();
    void createCommunityTable();
    void showCommunityTable(bool show);
    void chooseCommunity();
    void resetCommunityState(int row);
    void createBoxView();
    void applyEntranceGuardSystem();
    void accessEntranceGuardSystem();
    void setAuthBoxAnimation(bool open);
    void hideBox();
    void setAccessTimeInterval(int tag);
    void checkSeachTextValid();
    void chooseLinkman();
    void didChooseALinkPersonCompleted(const QString &mobile) override;
    void applyConfirmed();
    void accessConfirmed();
    void textViewDidBeginEditing(pf::TextView *textView) override;
    void textViewDidEndEditing(pf::TextView *textView) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    // What tests read.
    bool isReplyTable() const { return m_isReplyTable; }
    bool openBox() const { return m_openBox; }
    bool mayGrant() const { return !m_grantHidden; }
    const QJsonArray &dataArray() const { return m_dataArray; }
    const std::optional<QJsonArray> &applyArray() const { return m_applyArray; }
    const std::optional<QJsonArray> &replyArray() const { return m_replyArray; }
    const QList<Community> &communityArray() const { return m_communityArray; }
    const QString &bid() const { return m_bid; }
    const QString &toid() const { return m_toid; }
    const QString &authTimeInterval() const { return m_authTimeInterval; }
    pf::Label *titleLbl() const { return m_titleLbl; }
    pf::Label *communityLbl() const { return m_communityLbl; }
    pf::Label *lblNoAccess() const { return m_lblNoAccess; }
    pf::Button *applyBtn() const { return m_applyBtn; }
    pf::Button *accessBtn() const { return m_accessBtn; }
    pf::Button *applyListBtn() const { return m_applyListBtn; }
    pf::Button *accessListBtn() const { return m_accessListBtn; }
    pf::Button *helpBtn() const { return m_helpBtn; }
    pf::ImageView *arrowImageView() const { return m_arrowImageView; }
    pf::TextField *boxSearch() const { return m_boxSearch; }
    pf::TextView *boxMemo() const { return m_boxMemo; }
    pf::View *boxControl() const { return m_boxControl; }
    pf::View *boxContentView() const { return m_boxContentView; }
    CommunityPicker *communityPicker() const;

private:
    // The kinds of request sent through m_requests.
    enum RequestKind { kApplyAgainRequest };

    void prepareLayout();
    void switchList(bool replyList);
    void hideGranting();
    void chooseRow(int row);
    void showChosenCommunity();
    void reloadListAfterChange(bool replyList);

    // The lists.
    bool m_isReplyTable = false;
    bool m_openBox = false;
    bool m_grantHidden = false;
    std::optional<QJsonArray> m_applyArray;
    std::optional<QJsonArray> m_replyArray;
    QJsonArray m_dataArray;
    QPointer<pf::Label> m_titleLbl;
    QPointer<pf::View> m_headerView;
    QPointer<pf::Button> m_applyBtn;
    QPointer<pf::Button> m_accessBtn;
    QPointer<pf::Label> m_lblNoAccess;
    QPointer<pf::Button> m_applyListBtn;
    QPointer<pf::Button> m_accessListBtn;
    QPointer<pf::Button> m_helpBtn;

    ScreenRequests m_requests{this};

    // The box and the community picker.
    QList<Community> m_communityArray;
    QString m_bid;
    QString m_toid;
    QString m_authTimeInterval = QStringLiteral("0");
    qreal m_contentSizeHeight = 0;
    QPointer<CommunityPicker> m_communityControl;
    QPointer<pf::Control> m_boxControl;
    QPointer<pf::View> m_boxContentView;
    QPointer<pf::View> m_boxHeaderView;
    QPointer<pf::TextField> m_boxSearch;
    QPointer<pf::View> m_boxApplyView;
    QPointer<pf::View> m_boxAccessView;
    QPointer<pf::TextView> m_boxMemo;
    QPointer<pf::Label> m_communityLbl;
    QPointer<pf::ImageView> m_arrowImageView;
    QList<QPointer<pf::Button>> m_durationButtons;
};
