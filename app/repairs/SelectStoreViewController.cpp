/*
 * Lists the shops of one personal-repair category in one community. viewDidLoad clears the array
 * and sends one GET with strType as category_id and strCommunityID as community_id. reponseDatas
 * stores the "shop" array and builds the view from it: a notice when the array is empty, otherwise
 * a heading and a table over m_arrStore. Choosing a row pushes IntroduceViewController with the
 * category, the shop's id and the community. strType and strCommunityID must be set before the
 * view loads.
 */
#include "app/repairs/SelectStoreViewController.h"

#include "app/common/AppStyle.h"
#include "app/net/ApiSupport.h"
#include "app/repairs/IntroduceViewController.h"
#include "app/repairs/PersonalRoadLayout.h"
#include "app/repairs/StoreCell.h"
#include "app/repairs/StoreModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

void SelectStoreViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("选择商家"), true);
    loadDefaultData();
}

void SelectStoreViewController::loadDefaultData()
{
    m_arrStore = QJsonArray();
    fetchStore();
}

void SelectStoreViewController::fetchStore()
{
    // Each value goes through api::pathValue before it is joined into the query string.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/personalRepairsInfo/getShop?category_id=") +
                                       api::pathValue(strType) + QStringLiteral("&community_id=") +
                                       api::pathValue(strCommunityID)),
                        {}, kShopTag, Get);
}

void SelectStoreViewController::reponseDatas(const QJsonObject &data, int)
{
    // A reply without "shop" gives an empty array, so the notice is shown.
    m_arrStore = data.value(QStringLiteral("shop")).toArray();
    createBaseView();
}

void SelectStoreViewController::createBaseView()
{
    // The view is built once. A later reply replaces m_arrStore but neither rebuilds the notice or
    // table nor reloads the table.
    if (m_tableType || m_notice)
        return;
    // barShift moves every element by the same amount, so the heading (44), table (84) and notice
    // (200) keep their spacing.
    const qreal shift = PersonalRoadLayout::barShift();
    if (m_arrStore.isEmpty()) {
        m_notice = pf::add(view(), new pf::Label(QRectF(10, 200 + shift, 300, 40), kNoShop),
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
        m_notice->setNumberOfLines(0);
        return;
    }
    auto *heading =
        pf::add(view(), new pf::View(QRectF(0, 44 + shift, 320, 40)), {.background = pf::Color::clear()});
    pf::add(heading, new pf::Label(QRectF(10, 10, 300, 20), QStringLiteral("选择您需要的服务 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_tableType =
        pf::add(view(), new pf::TableView(QRectF(0, 84 + shift, 320, PersonalRoadLayout::listHeight())),
                {.background = pf::Color::clear(), .borderWidth = 1, .borderColor = AppColor::listBorder()});
    m_tableType->setSeparatorColor(pf::Color::clear());
    m_tableType->setTableFooterView(new pf::View(QRectF(0, 0, 320, 0)));
    m_tableType->setDataSource(this);
    m_tableType->setDelegate(this);
}

void SelectStoreViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

int SelectStoreViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_arrStore.size());
}

pf::TableViewCell *SelectStoreViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                    const pf::IndexPath &indexPath)
{
    // Cells are reused by StoreCell::kIdentifier and created only when none is free. Each one is
    // refilled from its row's record.
    auto *cell =
        dynamic_cast<StoreCell *>(tableView->dequeueReusableCellWithIdentifier(StoreCell::kIdentifier));
    if (!cell)
        cell = new StoreCell;
    cell->setStoreModel(recordWithDataDict<StoreModel>(m_arrStore.at(indexPath.row).toObject()));
    return cell;
}

void SelectStoreViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Rows outside m_arrStore open nothing.
    if (indexPath.row < 0 || indexPath.row >= m_arrStore.size())
        return;
    const StoreModel store = recordWithDataDict<StoreModel>(m_arrStore.at(indexPath.row).toObject());
    auto intro = std::make_unique<IntroduceViewController>();
    intro->strType = strType;
    intro->strStore = store.oid;
    intro->strCommunityID = strCommunityID;
    pushIfNavigated(std::move(intro), true);
}
