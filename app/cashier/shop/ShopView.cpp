/*
 * Builds the recommended-goods panel: a grey separator, a heading, a "more" button and a grid of
 * 80-point cells that does not scroll, with an empty mark laid over the grid. The panel is the
 * grid's own data source and delegate and serves cells from m_data. That array first comes from
 * the per-user cache and is replaced by the server's goods when loadData succeeds; each success
 * writes the cache again. Taps go out only through the optional delegate, which the destructor
 * clears along with the grid's links back to the panel.
 */
#include "app/cashier/shop/ShopView.h"

#include "app/cashier/shop/GoodDetail.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/ShareCache.h"
#include "app/common/StringHelper.h"
#include "app/net/LMGoodAPI.h"
#include "app/views/NetImageView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace {

// One reuse identifier, used both to register the cell class in the constructor and to dequeue in
// cellForItemAtIndexPath; the two must match.
const QString kItemCellId = QStringLiteral("ItemCell");
const pf::Color kPanelLine = pf::Color::rgb255(240, 240, 242);

} // namespace

// Each cell draws its own one-point left and bottom lines, so 80-point cells placed with no
// spacing form a ruled grid.
ItemCell::ItemCell(const QRectF &frame) : pf::CollectionViewCell(frame)
{
    itemImage = pf::add(contentView(), new NetImageView(QRectF(15, 5, 50, 50)));
    itemImage->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
    lblPrice = pf::add(contentView(), new pf::Label(QRectF(0, 60, 80, 20)),
                       {.textColor = pf::Color::rgb255(245, 139, 25),
                        .font = pf::Font::systemFont(13),
                        .alignment = Qt::AlignCenter});
    leftLine = pf::add(contentView(), new pf::Label(QRectF(0, 0, 1, 80)), {.background = kPanelLine});
    bottomLine = pf::add(contentView(), new pf::Label(QRectF(0, 79, 80, 1)), {.background = kPanelLine});
}

ShopView::ShopView(const QRectF &frame) : pf::View(frame)
{
    const qreal w = frame.width();
    setBackgroundColor(pf::Color::whiteColor());
    m_sepView = pf::add(this, new pf::View(QRectF(0, 0, w, 20)), {.background = kPanelLine});
    m_sectionTitleLbl = pf::add(this, new pf::Label(QRectF(10, 23, 200, 21), QStringLiteral("推荐商品")),
                                {.background = pf::Color::clear(),
                                 .textColor = pf::Color::black(),
                                 .font = pf::Font::systemFont(14)});
    m_moreCardsBtn = pf::add(this, new pf::Button(QRectF(215, 23, 95, 21)),
                             {.background = pf::Color::clear(),
                              .textColor = pf::Color::rgb255(132, 132, 132),
                              .font = pf::Font::systemFont(13),
                              .alignment = Qt::AlignRight | Qt::AlignVCenter});
    m_moreCardsBtn->setTitle(QStringLiteral(">>更多惊喜"));
    m_moreCardsBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showMoreGoods(); });
    auto layout = std::make_unique<pf::CollectionViewFlowLayout>();
    layout->setItemSize(QSizeF(80, 80));
    layout->setScrollDirection(pf::CollectionViewFlowLayout::ScrollDirection::Vertical);
    layout->setSectionInset({});
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    m_grid = pf::add(this, new pf::CollectionView(QRectF(0, 50, w, 160), std::move(layout)),
                     {.background = pf::Color::whiteColor()});
    // With scrolling off, only the goods that fit the 160-point height can be seen, which is two
    // rows of 80.
    m_grid->setScrollEnabled(false);
    m_grid->registerClassForCellWithReuseIdentifier<ItemCell>(kItemCellId);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    // The mark is a subview of the grid and stays hidden until a failed load finds nothing to
    // show. Centring it at half the width and at 80 puts it in the middle of the grid's 160-point
    // height.
    m_emptyImageView = pf::add(m_grid, new pf::ImageView(QRectF(0, 0, 83, 58)), {.hidden = true});
    m_emptyImageView->setImage(pf::Image::named(QStringLiteral("home_no_card_bg.png")));
    QRectF mark = m_emptyImageView->frame();
    mark.moveCenter(QPointF(w / 2, 80));
    m_emptyImageView->setFrame(mark);
    m_data = QJsonArray();
    m_grid->reloadData();
    // Runs last because loading the cache reloads the grid, which must already be set up.
    loadCacheData();
}

ShopView::~ShopView()
{
    delegate = nullptr;
    // Unhooks the grid so it stops calling back into this panel once the panel is being destroyed.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
}

QString ShopView::cacheKey()
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // The key is per user; with no logged-in user it is the fixed prefix alone.
    return QStringLiteral("SHOPCOMMODITY_%@_") + (user ? user->ID : QString());
}

void ShopView::loadCacheData()
{
    const QString key = cacheKey();
    // With no cached array the panel keeps the empty data it was built with.
    if (!ShareCache::hasArrayCahceForKey(key))
        return;
    pf::log("CommodityhasArrayCahceForKey........");
    m_data = ShareCache::getArrayCacheForKey(key);
    m_grid->reloadData();
}

void ShopView::loadData()
{
    // Deletes the previous context object and makes a fresh one parented to the panel, so each
    // call sends its request with a context of its own.
    delete m_requests.data();
    m_requests = new QObject(this);
    LMGoodAPI::getHomeRecommendGoodsWithCommunity(
        QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("8"), m_requests,
        [this](const QString &, const QJsonObject &reply) {
            pf::log("result:%@", QStringLiteral("recommended goods"));
            const QJsonArray goods = reply.value(QStringLiteral("goods")).toArray();
            // A null reply or an empty goods list leaves the shown goods, the cache and the empty
            // mark as they were.
            if (ISNull::isNilOfSender(reply) || goods.isEmpty())
                return;
            m_data = goods;
            m_grid->reloadData();
            ShareCache::setArrayCache(goods, cacheKey());
            m_emptyImageView->setHidden(true);
        },
        [this](const QString &, const pf::HttpError &error) {
            pf::log("error:%@", error.description);
            // On failure the empty mark appears only when nothing, cached or loaded, is on show.
            m_emptyImageView->setHidden(!m_data.isEmpty());
        });
}

void ShopView::showMoreGoods()
{
    if (delegate)
        delegate->loadMoreGood();
}

int ShopView::numberOfItemsInSection(pf::CollectionView *, int)
{
    return int(m_data.size());
}

pf::CollectionViewCell *ShopView::cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                         const pf::IndexPath &indexPath)
{
    auto *cell = static_cast<ItemCell *>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kItemCellId, indexPath));
    const QJsonObject entry = m_data.at(indexPath.row).toObject();
    cell->lblPrice->setText(QStringLiteral("￥") +
                            GoodDetail::text(entry.value(QStringLiteral("customer_price"))));
    const QString picture = GoodDetail::text(entry.value(QStringLiteral("goodImgUrl")));
    // Sets the URL on every call, an empty one when the helper rejects the text, so a reused cell
    // never keeps the URL of its previous goods.
    cell->itemImage->setImageURL(StringHelper::complyWithTheRulesOfImage(picture) ? QUrl(picture) : QUrl());
    return cell;
}

void ShopView::didSelectItemAtIndexPath(pf::CollectionView *, const pf::IndexPath &indexPath)
{
    // Ignores a row beyond the data; an entry that is not an object reads as empty and is ignored,
    // like one without an "id".
    if (indexPath.row >= m_data.size())
        return;
    const QJsonObject entry = m_data.at(indexPath.row).toObject();
    if (entry.isEmpty() || !entry.contains(QStringLiteral("id")) || !delegate)
        return;
    delegate->didSelectGood(GoodDetail::text(entry.value(QStringLiteral("id"))));
}
