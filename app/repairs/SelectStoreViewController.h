// "选择商家": the partner shops of one personal-repair category, or the notice that there is none yet.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>

namespace pf {
class Label;
class TableView;
} // namespace pf

class SelectStoreViewController : public BaseViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
    Q_OBJECT
public:
    // This tag is passed with the shop request.
    static constexpr int kShopTag = 1001;
    // This text is shown instead of the list when the reply holds no shops.
    static inline const QString kNoShop =
        QStringLiteral("亲，管理处正在努力寻找合作商家，如果现在需要报修，请致电小区管理处.");

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    void loadDefaultData();
    void fetchStore();
    void createBaseView();

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 60; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    // This is sent as category_id and handed on to the intro screen. It must be set before
    // viewDidLoad.
    QString strType;
    // This is sent as community_id and handed on with the chosen shop.
    QString strCommunityID;
    const QJsonArray &arrStore() const { return m_arrStore; }
    pf::TableView *tableType() const { return m_tableType; }
    pf::Label *notice() const { return m_notice; }

private:
    // At most one of m_tableType and m_notice is made. Once either is set, createBaseView builds
    // nothing more.
    pf::TableView *m_tableType = nullptr;
    pf::Label *m_notice = nullptr;
    // This holds the last "shop" reply, and the table rows index into it.
    QJsonArray m_arrStore;
};
