// "报修记录": the resident's repair orders under two tabs, "公共报修" (public orders, pages of ten with
// pull-to-refresh and load-more) and "个人报修" (personal orders, one list). A tab change starts its list
// over and drops what the other tab still had on its way. A row opens the order detail.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>

class PagedOrderList;

namespace pf {
class Button;
} // namespace pf

class RepairViewController : public BaseViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate {
    Q_OBJECT
    // Set by the records hub; the screen does not read it.
    Q_PROPERTY(int modelview MEMBER modelview)
public:
    static constexpr int kPublicTag = 1001;
    static constexpr int kPersonTag = 1002;
    static constexpr int kLeftTag = 101;
    static constexpr int kRightTag = 102;
    static constexpr qreal kRowHeight = 75;

    int modelview = 0;

    ~RepairViewController() override;

    void viewDidLoad() override;
    void loadDefaultData();
    void createBaseView();
    void didPressedLeftOrRight(int tag);
    void backPressed(pf::Control *sender) override;

    bool isLeft() const { return m_isLeft; }
    const QJsonArray &arrPublic() const { return m_arrPublic; }
    const QJsonArray &arrPerson() const { return m_arrPerson; }
    int maxPage() const { return m_maxPage; }
    PagedOrderList *paging() const { return m_paging; }
    pf::TableView *tableView() const { return m_tableView; }
    pf::Button *btnLeft() const { return m_btnLeft; }
    pf::Button *btnRight() const { return m_btnRight; }

    int numberOfRowsInSection(pf::TableView *, int) override { return int(selectedList().size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    const QJsonArray &selectedList() const { return m_isLeft ? m_arrPublic : m_arrPerson; }
    void styleTabs();
    void pageArrived(const QJsonObject &reply);
    void reload();

    bool m_isLeft = true;
    QJsonArray m_arrPublic;
    QJsonArray m_arrPerson;
    int m_maxPage = 0;
    PagedOrderList *m_paging = nullptr;
    QPointer<pf::TableView> m_tableView;
    pf::Button *m_btnLeft = nullptr;
    pf::Button *m_btnRight = nullptr;
};
