// "便民维修": the categories of personal repairs in the resident's community; a category opens its shops.
// Without a community from its opener it takes the logged-in user's current one. While no categories have
// come, a failed request leaves words in the list's place that ask again when tapped.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>

namespace pf {
class Button;
class TableView;
} // namespace pf

class PersonRepairTypeViewController : public BaseViewController,
                                       public pf::TableViewDataSource,
                                       public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString strCommunityID MEMBER strCommunityID)
public:
    static constexpr int kCategoryTag = 1001;
    static inline const QString kPageName = QStringLiteral("PersonRepairTypeView");

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void backPressed(pf::Control *sender) override;

    void createBaseView();
    void loadDefaultData();
    void loadNotifyCategory();

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 60; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    QString strCommunityID;
    const QJsonArray &arrType() const { return m_arrType; }
    pf::TableView *myTableView() const { return m_myTableView; }
    pf::View *viewHead() const { return m_viewHead; }
    pf::Button *reloadButton() const { return m_reload; }

private:
    pf::TableView *m_myTableView = nullptr;
    pf::View *m_viewHead = nullptr;
    pf::Button *m_reload = nullptr;
    QJsonArray m_arrType;
    bool m_categoriesArrived = false;
};
