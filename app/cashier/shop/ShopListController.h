// The shop's goods list: discounted goods of local merchants, ten to a page with pull-to-refresh and
// load-more, the empty mark when nothing came. A tapped goods opens its detail.
#pragma once

#include "app/shell/PagedListViewController.h"

#include <QJsonArray>
#include <QPointer>
#include <functional>

namespace pf {
class ImageView;
} // namespace pf

class ShopListController : public PagedListViewController {
    Q_OBJECT
public:
    ShopListController();
    void viewDidLoad() override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 80; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QJsonArray &data() const { return m_data; }
    // The last page that arrived (1 before any).
    int page() const;
    pf::ImageView *emptyImageView() const { return m_emptyImageView; }

protected:
    // The goods list asks at once, without the lists' delay.
    void refreshTable() override;
    void loadMoreDataToTable() override;
    double pullDelay() const override { return 0; }

private:
    void load(int page, QObject *context, std::function<void(const QJsonObject &)> arrived,
              std::function<void()> failed);

    QJsonArray m_data;
    QPointer<pf::ImageView> m_emptyImageView;
};
