// The base of the door-access detail screens: one access record in a header (the other party, the
// community, the state, the duration, the time and the message, with the action button below them) over
// its history, loaded once on opening. Each screen names its history request, how an entry's state
// reads, how its header is filled and what its button does.
#pragma once

#include "app/net/BaseHttpClient.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

class AccessHistoryController : public PVBaseViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kBottomHeight = 70;
    static inline const QString kLoading = QStringLiteral("正在加载数据...");
    static inline const QString kProcessing = QStringLiteral("正在处理...");

    ~AccessHistoryController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void backClicked();
    void loadData();
    virtual void authTypeClicked() = 0;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QJsonObject &accessDict() const { return m_accessDict; }
    const QJsonArray &historyArray() const { return m_historyArray; }
    pf::TableView *tv() const;
    pf::View *headerView() const { return m_headerView; }
    pf::Label *authedManLbl() const { return m_authedManLbl; }
    pf::Label *communityLbl() const { return m_communityLbl; }
    pf::Label *stateLbl() const { return m_stateLbl; }
    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Label *timeLbl() const { return m_timeLbl; }
    pf::Label *memoLbl() const { return m_memoLbl; }
    pf::Button *authBtn() const { return m_authBtn; }

protected:
    AccessHistoryController(const QJsonObject &record, const QString &title);

    // Sends the history request; answers its URL.
    virtual void requestHistory(BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) = 0;
    // The state text of a history entry; null leaves the row's text as it was.
    virtual QString historyState(const QJsonObject &entry) const = 0;
    virtual void prepareLayout() = 0;
    // The button's area goes and the header is made that much shorter.
    void shortenHeader();
    // Sends the record's application again to its addressee ("cid", else "fromid"); the delegate hears
    // of it through `done`.
    void applyAgain(std::function<void()> done);

private:
    void buildHeader();

    QJsonObject m_accessDict;
    QJsonArray m_historyArray;
    QString m_title;
    QPointer<pf::TableView> m_tv;
    QPointer<pf::View> m_headerView;
    QPointer<pf::View> m_bottomView;
    QPointer<pf::Label> m_tvTitle;
    QPointer<pf::Label> m_authedManLbl;
    QPointer<pf::Label> m_communityLbl;
    QPointer<pf::Label> m_stateLbl;
    QPointer<pf::Label> m_dateLbl;
    QPointer<pf::Label> m_timeLbl;
    QPointer<pf::Label> m_memoLbl;
    QPointer<pf::Button> m_authBtn;
};
