/*
 * Loads one goods detail for itemid through ScreenRequests and shows it in four rows. Each
 * appearance and each pull-down (through reloadTableViewDataSource) calls updataGoodDetail. The
 * reply replaces m_goodM, sets the row count to 4 and reloads the table. Until the first reply
 * m_count is 0, so the table shows no rows. buildCell makes a freshly sized cell for both
 * cellForRowAtIndexPath and heightForRowAtIndexPath, so a row's height is its sized cell's frame
 * height.
 */
#include "app/cashier/shop/GoodsDetailViewController.h"

#include "app/cashier/shop/GoodDetailCells.h"
#include "app/common/StringHelper.h"
#include "app/net/LMGoodAPI.h"
#include "app/views/NetImageView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

GoodsDetailViewController::GoodsDetailViewController()
{
    setTv(new pf::TableView);
}

GoodsDetailViewController::~GoodsDetailViewController()
{
    // Detaches the table so that it keeps no pointers to this controller.
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void GoodsDetailViewController::viewDidLoad()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // A hidden, zero-height label that holds the goods name once a reply arrives.
    m_goodsNameLabel = pf::add(view(), new pf::Label(QRectF(10, top, 300, 0)), {.hidden = true});
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    // The count and the detail are reset each time the view loads.
    m_count = 0;
    m_goodM = GoodDetail();
    m_emptyImageView = pf::add(table, new pf::ImageView(QRectF(0, 0, 83, 58)), {.hidden = true});
    m_emptyImageView->setImage(pf::Image::named(QStringLiteral("home_no_card_bg.png")));
    QRectF mark = m_emptyImageView->frame();
    // Centred in the table's own frame.
    mark.moveCenter(QPointF(table->frame().width() / 2, table->frame().height() / 2));
    m_emptyImageView->setFrame(mark);
    ListViewController::viewDidLoad();
    // The detail has no more pages.
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(true);
    setTitle(QStringLiteral("商品详情"), true);
}

void GoodsDetailViewController::viewWillAppear(bool animated)
{
    ListViewController::viewWillAppear(animated);
    // Asked again at every appearance, once.
    initLoading();
}

void GoodsDetailViewController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    updataGoodDetail();
}

namespace {

constexpr int kDetailRequest = 1;

} // namespace

void GoodsDetailViewController::updataGoodDetail()
{
    // A new load replaces the one under way; an empty detail is drawn as it came.
    m_requests.drop(kDetailRequest);
    m_requests.send(
        kDetailRequest, {.onEmpty = ScreenRequests::OnEmpty::Reply},
        [id = itemid](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            LMGoodAPI::getHomeRecommendGoodsDetail(id, context, std::move(suc), std::move(failure));
        },
        [this](const QJsonObject &reply) {
            pf::log("stop loading");
            // Loading is ended on success and on failure alike.
            doneLoadingTableViewData();
            m_goodM = GoodDetail(reply);
            m_emptyImageView->setHidden(true);
            // Always four rows once any reply arrives, even one whose fields are all empty.
            m_count = 4;
            m_goodsNameLabel->setText(GoodDetail::text(m_goodM.name));
            tv()->reloadData();
        },
        [this] { doneLoadingTableViewData(); });
}

int GoodsDetailViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return m_count;
}

pf::TableViewCell *GoodsDetailViewController::buildCell(int row)
{
    const auto text = [](const QJsonValue &value) { return GoodDetail::text(value); };
    switch (row) {
    case 0: {
        auto *cell = new GoodCell;
        const QString picture = text(m_goodM.goodImgUrl);
        // An empty picture text gets neither a placeholder nor a URL. The URL is set only when the
        // StringHelper rule accepts it.
        if (!picture.isEmpty()) {
            cell->goodView->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
            if (StringHelper::complyWithTheRulesOfImage(picture))
                cell->goodView->setImageURL(QUrl(picture));
        }
        cell->name->setText(text(m_goodM.name));
        GoodDetailSizing::setCellHight(cell->name, cell, QStringLiteral("0"));
        return cell;
    }
    case 1: {
        auto *cell = new GoodCellOne;
        cell->priceLabel->setText(QStringLiteral("￥") + text(m_goodM.customer_price));
        cell->priceMLabel->setText(QStringLiteral("￥") + text(m_goodM.market_price));
        cell->descriptionLabel->setText(QStringLiteral("温馨提示：") + text(m_goodM.brief));
        GoodDetailSizing::setCellHight(cell->descriptionLabel, cell, QStringLiteral("one"));
        return cell;
    }
    case 2: {
        auto *cell = new GoodCellTow;
        cell->descriptionLabel->setText(text(m_goodM.descriptionM));
        GoodDetailSizing::setCellHight(cell->descriptionLabel, cell, QStringLiteral("tow"));
        return cell;
    }
    // Also serves any row past 3.
    default: {
        auto *cell = new GoodDetailThr;
        cell->addressLabel->setText(QStringLiteral("地址：") + text(m_goodM.shopAddress));
        cell->phoneLabel->setText(text(m_goodM.shopTel));
        // m_call is created with this controller as its parent.
        cell->onCall = [this](const QString &phone) { m_call->call(phone); };
        GoodDetailSizing::setCellHight(cell->addressLabel, cell, QStringLiteral("three"));
        return cell;
    }
    }
}

pf::TableViewCell *GoodsDetailViewController::cellForRowAtIndexPath(pf::TableView *,
                                                                    const pf::IndexPath &indexPath)
{
    return buildCell(indexPath.row);
}

qreal GoodsDetailViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Builds a whole cell only to read its sized height, then deletes it. Every row is therefore
    // built twice, once for its height and once for display.
    std::unique_ptr<pf::TableViewCell> cell(buildCell(indexPath.row));
    return cell->frame().height();
}

void GoodsDetailViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Forwards to the list base class, which drives the pull-down.
    ListViewController::scrollViewDidScroll(scrollView);
}

void GoodsDetailViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}

void GoodsDetailViewController::backPressed(pf::Control *)
{
    // Leaves only when this controller was reached through navigation.
    popIfNavigated();
}
