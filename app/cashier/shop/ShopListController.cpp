/*
 * Lists the community shop's goods page by page. The PagedOrderList calls load for each page, and
 * load asks LMGoodAPI for ten goods. A non-empty reply goes to the arrive callback, which appends
 * its goods to m_data and hides the empty mark; any other outcome calls failed. Starting over
 * clears m_data, and refreshTable and loadMoreDataToTable only pass to the pager.
 */
#include "app/cashier/shop/ShopListController.h"

#include "app/cashier/shop/GoodDetail.h"
#include "app/cashier/shop/GoodsDetailViewController.h"
#include "app/cashier/shop/ShopListCell.h"
#include "app/common/ISNull.h"
#include "app/common/PagedOrderList.h"
#include "app/net/LMGoodAPI.h"
#include "app/views/UILabelResizeFrame.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <algorithm>

ShopListController::ShopListController()
{
    auto *pages = new PagedOrderList(
        this,
        [this](int page, QObject *context, PagedOrderList::Arrived arrived, PagedOrderList::Failed failed) {
            // The pager's own callbacks are passed along, so the pager learns whether the page
            // came.
            load(page, context, std::move(arrived), std::move(failed));
        },
        [this](const QJsonObject &reply, bool) {
            for (const QJsonValue &entry : reply.value(QStringLiteral("goods")).toArray())
                m_data.append(entry);
            m_emptyImageView->setHidden(true);
        });
    // Clearing on start-over makes a refresh replace the rows instead of adding to them.
    pages->setStartedOver([this] { m_data = QJsonArray(); });
    setPaging(pages);
}

int ShopListController::page() const
{
    return std::max(1, paging()->pageNumber());
}

void ShopListController::viewDidLoad()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    // The height is fixed at 480 − 64; tall screens are adjusted below.
    table->setFrame(QRectF(0, top, 320, 480 - 64));
    table->setBackgroundColor(view()->backgroundColor());
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    m_emptyImageView = pf::add(table, new pf::ImageView(QRectF(0, 0, 83, 58)), {.hidden = true});
    m_emptyImageView->setImage(pf::Image::named(QStringLiteral("home_no_card_bg.png")));
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(table, false, true);
    QRectF mark = m_emptyImageView->frame();
    // The mark is centred after the tall-screen adjustment, so it uses the table's final frame.
    mark.moveCenter(QPointF(table->frame().width() / 2, table->frame().height() / 2));
    m_emptyImageView->setFrame(mark);
    UITableViewRemoveExcessLine::tableViewRemoveExcessLine(table);
    m_data = QJsonArray();
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("社区商城"), true);
    initLoading();
}

void ShopListController::refreshTable()
{
    paging()->start();
}

void ShopListController::loadMoreDataToTable()
{
    paging()->loadMoreDataToTable();
}

void ShopListController::load(int page, QObject *context, std::function<void(const QJsonObject &)> arrived,
                              std::function<void()> failed)
{
    pf::log("page:%@", QString::number(page));
    LMGoodAPI::getHomeRecommendGoodsWithCommunity(
        QStringLiteral("1"), QStringLiteral("1"), QString::number(page), QStringLiteral("10"), context,
        [this, page, arrived, failed](const QString &, const QJsonObject &reply) {
            pf::log("result:%@", QStringLiteral("goods page %1").arg(page));
            doneLoadingTableViewData();
            // A page with no goods leaves the page number where it was.
            if (!ISNull::isNilOfSender(reply) && !reply.value(QStringLiteral("goods")).toArray().isEmpty())
                arrived(reply);
            else
                failed();
            // The reload follows either outcome, so the rows always match m_data.
            tv()->reloadData();
            placeFooter();
        },
        [this, failed](const QString &, const pf::HttpError &error) {
            doneLoadingTableViewData();
            failed();
            // On error, the empty mark shows only when no goods are held. On success, the arrive
            // callback hides it.
            m_emptyImageView->setHidden(!m_data.isEmpty());
            pf::log("error:%@", error.description);
        });
}

int ShopListController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_data.size());
}

pf::TableViewCell *ShopListController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                             const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<ShopListCell *>(tableView->dequeueReusableCellWithIdentifier(ShopListCell::kIdentifier));
    if (!cell)
        cell = new ShopListCell;
    const QJsonValue entry = m_data.at(indexPath.row);
    if (!ISNull::isNilOfSender(entry))
        cell->fill(entry.toObject());
    return cell;
}

void ShopListController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // The tap is deselected first, so even an ignored tap clears its highlight.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= m_data.size() || ISNull::isNilOfSender(m_data.at(indexPath.row)))
        return;
    auto detail = std::make_unique<GoodsDetailViewController>();
    // The goods id is read as text and is all the detail screen is given.
    detail->itemid = GoodDetail::text(m_data.at(indexPath.row).toObject().value(QStringLiteral("id")));
    pushIfNavigated(std::move(detail));
}
