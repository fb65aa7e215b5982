// The recommended-goods panel a host screen embeds: eight goods in a grid of two rows with the heading
// "推荐商品" and ">>更多惊喜". It shows the user's cached goods at once and replaces them with the server's
// when its host calls `loadData`.
#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

#include <QJsonArray>
#include <QPointer>

namespace pf {
class Button;
class CollectionView;
class ImageView;
class Label;
} // namespace pf
class NetImageView;

class ShopViewDelegate {
public:
    virtual ~ShopViewDelegate() = default;
    virtual void didSelectGood(const QString &) {}
    virtual void loadMoreGood() {}
};

class ItemCell : public pf::CollectionViewCell {
    Q_OBJECT
public:
    explicit ItemCell(const QRectF &frame);
    NetImageView *itemImage = nullptr;
    pf::Label *lblPrice = nullptr;
    pf::Label *leftLine = nullptr;
    pf::Label *bottomLine = nullptr;
};

class ShopView : public pf::View, public pf::CollectionViewDataSource, public pf::CollectionViewDelegate {
    Q_OBJECT
public:
    explicit ShopView(const QRectF &frame);
    ~ShopView() override;

    // "SHOPCOMMODITY_%@_" and the logged-in user's id.
    static QString cacheKey();

    void loadCacheData();
    void loadData();
    void showMoreGoods();

    // Not held; cleared when the panel goes.
    ShopViewDelegate *delegate = nullptr;

    const QJsonArray &data() const { return m_data; }
    pf::CollectionView *grid() const { return m_grid; }
    pf::ImageView *emptyImageView() const { return m_emptyImageView; }
    pf::Button *moreCardsBtn() const { return m_moreCardsBtn; }

    int numberOfItemsInSection(pf::CollectionView *collectionView, int section) override;
    pf::CollectionViewCell *cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                   const pf::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(pf::CollectionView *collectionView,
                                  const pf::IndexPath &indexPath) override;

private:
    QJsonArray m_data;
    pf::View *m_sepView = nullptr;
    pf::Label *m_sectionTitleLbl = nullptr;
    pf::Button *m_moreCardsBtn = nullptr;
    pf::CollectionView *m_grid = nullptr;
    pf::ImageView *m_emptyImageView = nullptr;
    QPointer<QObject> m_requests;
};
