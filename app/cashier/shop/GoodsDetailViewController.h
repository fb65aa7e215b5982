// The goods detail: the picture and name, the prices and brief, the description and the merchant's
// address and phone in four rows that grow with their texts; pulled down, it asks again. The phone row
// calls the merchant after asking.
#pragma once

#include "app/cashier/shop/GoodDetail.h"
#include "app/cashier/shop/MerchantCall.h"
#include "app/shell/ListViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>

namespace pf {
class ImageView;
class Label;
} // namespace pf

class GoodsDetailViewController : public ListViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString itemid MEMBER itemid)
public:
    GoodsDetailViewController();
    ~GoodsDetailViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void updataGoodDetail();

    QString itemid;
    const GoodDetail &goodM() const { return m_goodM; }
    int count() const { return m_count; }
    pf::Label *goodsNameLabel() const { return m_goodsNameLabel; }
    pf::ImageView *emptyImageView() const { return m_emptyImageView; }
    MerchantCall *merchantCall() const { return m_call; }

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    // The sized cell of a row.
    pf::TableViewCell *buildCell(int row);

    GoodDetail m_goodM;
    int m_count = 0;
    QPointer<pf::Label> m_goodsNameLabel;
    QPointer<pf::ImageView> m_emptyImageView;
    ScreenRequests m_requests{this};
    MerchantCall *m_call = new MerchantCall(this);
};
