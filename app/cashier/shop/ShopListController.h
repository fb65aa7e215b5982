// The shop's goods list: discounted goods of local merchants, ten to a page with pull-to-refresh and
// load-more, the empty mark when nothing came. A tapped goods opens its detail.
#pragma once

#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>

namespace pf {
class ImageView;
} // namespace pf

class ShopListController : public ListViewController,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate {
    Q_OBJECT
public:
    ShopListController();
    ~ShopListController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void loadData();

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 80; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    const QJsonArray &data() const { return m_data; }
    int page() const { return m_page; }
    pf::ImageView *emptyImageView() const { return m_emptyImageView; }

private:
    void load(int page);

    QJsonArray m_data;
    int m_page = 1;
    QPointer<pf::ImageView> m_emptyImageView;
    QPointer<QObject> m_requests;
};
