// "设置冲抵地址": the resident's offset addresses (the first ten), to choose one for the plan screen that
// opened the list or to delete. A deletion takes the row away at once and reports the server's answer.
#pragma once

#include "app/feeoffset/EChangeCommunityDeleGate.h"
#include "app/feeoffset/EChangeCommunityModel.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class EChangeCommunityViewController : public BaseViewController,
                                       public pf::TableViewDataSource,
                                       public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kListTag = 1001;

    ~EChangeCommunityViewController() override;

    void viewDidLoad() override;
    void loadDefaultData();
    void getTheEReduceAddressListWithV(const QString &v, const QString &isActivity, const QString &page,
                                       const QString &pageSize);
    void reponseDatas(const QJsonObject &data, int tag) override;
    void creatTheAddressListView();
    void deleteOneOfTheAddress();
    void deleteEReduceAddress(const QString &addressID);
    void backPressed(pf::Control *sender) override;

    // Held weakly: the opener outlives the list or is told nothing.
    EChangeCommunityDeleGate *EDelegate() const;
    void setEDelegate(EChangeCommunityDeleGate *delegate);

    const QList<EChangeCommunityModel> &dataArray() const { return m_dataArray; }

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_dataArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return true; }
    void commitEditingStyle(pf::TableView *tableView, pf::TableViewCell::EditingStyle style,
                            const pf::IndexPath &indexPath) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override
    {
        return QStringLiteral("删除");
    }

private:
    void removeAddress(const QString &addressID);

    QList<EChangeCommunityModel> m_dataArray;
    QPointer<pf::TableView> m_tableView;
    QPointer<pf::Button> m_deleButton;
    QPointer<QObject> m_delegateObject;
    EChangeCommunityDeleGate *m_delegate = nullptr;
    // The deletions, one per address at a time.
    ScreenRequests m_requests{this};
};
