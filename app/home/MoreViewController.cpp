/*
 * Shows a grid of service items for the logged-in user's community, grouped into sections as the
 * server returns them. viewDidLoad builds the collection view and a reload button, then calls
 * loadData, which fills m_dataArray with the reply's "result" array. Each section object gives its
 * header title from "name" and its items from "attr". Each section is padded with blank cells to a
 * multiple of four. A tap on a real item is passed to HomeItemOpener with kMore.
 */
#include "app/home/MoreViewController.h"

#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/home/AppCell.h"
#include "app/home/HomeItemOpener.h"
#include "app/home/SuppleView.h"
#include "app/net/LMNoticeAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/ReloadButton.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

MoreViewController::MoreViewController() = default;

MoreViewController::~MoreViewController()
{
    // Detaching both roles means the grid cannot call back into this screen once it is destroyed.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

void MoreViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("更多服务"), true);
    auto flow = std::make_unique<pf::CollectionViewFlowLayout>();
    flow->setItemSize({80, 70});
    flow->setMinimumInteritemSpacing(0);
    flow->setMinimumLineSpacing(0);
    flow->setHeaderReferenceSize({320, 45});
    m_collectionView = pf::add(view(), new pf::CollectionView(QRectF(0, 64, 320, 480 - 64), std::move(flow)),
                               {.background = pf::Color::whiteColor(), .interaction = true});
    m_collectionView->registerClassForCellWithReuseIdentifier<AppCell>(QStringLiteral("AppCell"));
    m_collectionView->registerClassForSupplementaryViewOfKind<SuppleView>(
        pf::CollectionView::kElementKindSectionHeader, kHeaderIdentifier);
    m_collectionView->setDelegate(this);
    m_collectionView->setDataSource(this);
    m_collectionView->setScrollEnabled(true);
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_collectionView, false, true);
    // The button stays hidden while loading and is shown again only by the failure callback;
    // tapping it runs the same load.
    m_reload = ReloadButton::add(view(), 64, [this] { loadData(); });
    loadData();
}

void MoreViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

void MoreViewController::loadData()
{
    // Earlier sections are dropped first, so a failed or empty load never shows stale items.
    m_dataArray = {};
    if (m_reload)
        m_reload->setHidden(true);
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // Without a community there is nothing to ask for; the grid stays empty.
    if (!user || user->community_id.isEmpty())
        return;
    LMNoticeAPI::getMoreCalssWithCommunityID(
        user->community_id, this,
        [this](const QString &, const QJsonObject &reply) {
            // A null reply keeps the cleared data.
            if (ISNull::isNilOfSender(reply))
                return;
            m_dataArray = reply.value(QLatin1String("result")).toArray();
            m_collectionView->reloadData();
        },
        [this](const QString &, const pf::HttpError &error) {
            hud::showErrMsg(error.description, kErrorSeconds);
            // The grid stays empty: the resident may ask again.
            m_collectionView->reloadData();
            m_reload->setHidden(false);
        });
}

QJsonArray MoreViewController::itemsOf(int section) const
{
    // Each section object keeps its items under "attr".
    return m_dataArray.at(section).toObject().value(QLatin1String("attr")).toArray();
}

int MoreViewController::cellCount(int items)
{
    // This rounds up to whole rows of four and shows one blank row for an empty section. For
    // example, 5 items give (5+3)/4*4 = 8 cells, 4 items give 4, and 0 items give 4.
    return items == 0 ? 4 : (items + 3) / 4 * 4;
}

int MoreViewController::numberOfSectionsInCollectionView(pf::CollectionView *)
{
    return int(m_dataArray.size());
}

int MoreViewController::numberOfItemsInSection(pf::CollectionView *, int section)
{
    return cellCount(int(itemsOf(section).size()));
}

pf::CollectionViewCell *MoreViewController::cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                                   const pf::IndexPath &indexPath)
{
    auto *cell = static_cast<AppCell *>(
        collectionView->dequeueReusableCellWithReuseIdentifier(QStringLiteral("AppCell"), indexPath));
    // Reused cells may carry an earlier item, so both views are hidden first and shown again only
    // for a real item.
    cell->lblName()->setHidden(true);
    cell->itemImage()->setHidden(true);
    const QJsonArray items = itemsOf(indexPath.section);
    if (indexPath.row < items.size()) {
        const QJsonObject item = items.at(indexPath.row).toObject();
        cell->lblName()->setHidden(false);
        cell->itemImage()->setHidden(false);
        cell->fill(item.value(QLatin1String("name")).toString(), item.value(QLatin1String("img")).toString());
    } else {
        // Padding cells past the section's items are cleared.
        cell->clear();
    }
    cell->itemImage()->setFitSize(true);
    return cell;
}

pf::CollectionReusableView *
MoreViewController::viewForSupplementaryElementOfKind(pf::CollectionView *collectionView, const QString &kind,
                                                      const pf::IndexPath &indexPath)
{
    auto *header = static_cast<SuppleView *>(
        collectionView->dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, indexPath));
    const QJsonValue name = m_dataArray.at(indexPath.section).toObject().value(QLatin1String("name"));
    // The leading spaces indent the title, and a missing or non-string name leaves only the
    // spaces.
    header->titleLabel()->setText(QStringLiteral("  ") + (name.isString() ? name.toString() : QString()));
    return header;
}

void MoreViewController::didSelectItemAtIndexPath(pf::CollectionView *, const pf::IndexPath &indexPath)
{
    const QJsonArray items = itemsOf(indexPath.section);
    // Taps on padding cells do nothing.
    if (indexPath.row < items.size())
        SelectItem(items.at(indexPath.row).toObject());
}

void MoreViewController::SelectItem(const QJsonObject &item)
{
    HomeItemOpener::open(item, this, HomeItemOpener::kMore);
}
