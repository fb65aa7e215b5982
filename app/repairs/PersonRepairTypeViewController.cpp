/*
 * Lists the personal repair categories of one community and opens the shop list for the category
 * tapped. Loading builds the header and the list, then sends one signed GET for the categories.
 * The reply fills the list with 60-point TypeCell rows. If the request ends with no reply and no
 * categories have ever arrived, a reload button appears, and tapping it sends the request again.
 * Analytics page timing starts on appear and ends on disappear, under the same page name.
 */
#include "app/repairs/PersonRepairTypeViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/net/ApiSupport.h"
#include "app/repairs/PersonTypeModel.h"
#include "app/repairs/PersonalRoadLayout.h"
#include "app/repairs/RepairAnalytics.h"
#include "app/repairs/SelectStoreViewController.h"
#include "app/repairs/TypeCell.h"
#include "app/shell/ReloadButton.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

void PersonRepairTypeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("便民维修"), true);
    // Opened from the home grid with no community: the repair is for the resident's current one.
    if (strCommunityID.isEmpty()) {
        // With no user detail, strCommunityID stays empty, and the category request is still sent
        // with an empty community.
        if (const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail())
            strCommunityID = user->community_id;
    }
    // The views must exist before the request goes out, because the reply reloads m_myTableView.
    createBaseView();
    loadDefaultData();
}

void PersonRepairTypeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->beginPage(kPageName);
}

void PersonRepairTypeViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->endPage(kPageName);
}

void PersonRepairTypeViewController::createBaseView()
{
    // The shift is 20 on system 7.0 and later, which puts the header at y 64 and the list at y 104
    // instead of 44 and 84.
    const qreal shift = PersonalRoadLayout::barShift();
    m_viewHead = pf::add(view(), new pf::View(QRectF(0, 44 + shift, 320, 40)),
                         {.background = pf::Color::rgb255(230, 230, 230)});
    pf::add(m_viewHead, new pf::Label(QRectF(10, 0, 310, 40), QStringLiteral("请选择您要报修的类型 ：")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(14)});
    m_myTableView =
        pf::add(view(), new pf::TableView(QRectF(0, 84 + shift, 320, PersonalRoadLayout::listHeight())),
                {.background = pf::Color::clear()});
    m_myTableView->setSeparatorColor(pf::Color::clear());
    m_myTableView->setTableFooterView(new pf::View(QRectF(0, 0, 320, 0)));
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
    // The reload button sits at the list's top; a tap sends the category request again without
    // clearing anything.
    m_reload = ReloadButton::add(view(), m_myTableView->frame().top(), [this] { loadNotifyCategory(); });
}

void PersonRepairTypeViewController::loadDefaultData()
{
    // The list is emptied before the first request, so rows are counted from an empty array until
    // a reply arrives.
    m_arrType = QJsonArray();
    loadNotifyCategory();
}

void PersonRepairTypeViewController::loadNotifyCategory()
{
    // The community id is escaped into the query, and kCategoryTag marks the request so its
    // outcome can be recognised.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/personalRepairsInfo/getCategory?community_id=") +
                                       api::pathValue(strCommunityID)),
                        {}, kCategoryTag, Get);
}

void PersonRepairTypeViewController::reponseDatas(const QJsonObject &data, int)
{
    // Any reply sets this flag, so a later failed request never shows the reload button. A reply
    // without "category" gives an empty array and an empty list.
    m_categoriesArrived = true;
    m_arrType = data.value(QStringLiteral("category")).toArray();
    m_myTableView->reloadData();
}

void PersonRepairTypeViewController::requestDidFinish(int tag, RequestOutcome outcome)
{
    // Only the category request matters here. Once shown, the reload button is not hidden again by
    // this screen.
    if (tag == kCategoryTag && outcome != RequestOutcome::Reply && !m_categoriesArrived)
        m_reload->setHidden(false);
}

void PersonRepairTypeViewController::backPressed(pf::Control *)
{
    // Goes back with animation when the screen sits in a navigation stack.
    popIfNavigated(true);
}

int PersonRepairTypeViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_arrType.size());
}

pf::TableViewCell *PersonRepairTypeViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                         const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<TypeCell *>(tableView->dequeueReusableCellWithIdentifier(TypeCell::kIdentifier));
    if (!cell)
        cell = new TypeCell;
    // The row's record is parsed afresh each time a cell is handed out, because cells are reused
    // by identifier.
    cell->setPersonTypeModel(recordWithDataDict<PersonTypeModel>(m_arrType.at(indexPath.row).toObject()));
    return cell;
}

void PersonRepairTypeViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Selections outside the loaded categories are ignored.
    if (indexPath.row < 0 || indexPath.row >= m_arrType.size())
        return;
    const PersonTypeModel type = recordWithDataDict<PersonTypeModel>(m_arrType.at(indexPath.row).toObject());
    auto shops = std::make_unique<SelectStoreViewController>();
    // The shop list gets the category's oid and the same community this screen used.
    shops->strType = type.oid;
    shops->strCommunityID = strCommunityID;
    pushIfNavigated(std::move(shops), true);
}
