/*
 * Drives the merchant search screen around one content area, m_control, whose children are stacked
 * and shown, hidden or reordered rather than replaced. These children are a hint picture and
 * label, the history table, the results list and the map container. Editing the field raises the
 * stored history. The search button or a history row clears old hits, asks LMSurroundAPI for
 * matches and, in the reply handler, fills both m_merchantArray and the list delegate's own copy.
 * The map button flips m_control and rebuilds the pins from m_merchantArray on every show. The
 * controller serves the map and the history table; m_merchantDelegate serves the results list.
 */
#include "app/merchants/nearby/SearchSurroundController.h"

#include "app/common/AppStyle.h"
#include "app/common/LocalData.h"
#include "app/merchants/nearby/MapKey.h"
#include "app/merchants/nearby/NearbyMerchantOpener.h"
#include "app/merchants/nearby/NearbyPins.h"
#include "app/merchants/search/SearchBar.h"
#include "app/net/LMSurroundAPI.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/FlipTransition.h"
#include "platform/device/MapView.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

// Height of a history row and of its footer; the history table's frame is sized from it.
constexpr qreal kHistoryRowHeight = 44;
// Space given to the search bar; the content area starts this far below the top.
constexpr qreal kSearchBarHeight = 54;

} // namespace

SearchSurroundController::SearchSurroundController()
{
    setTitle(QStringLiteral("搜索商户"));
}

// Detaches from every view it serves as delegate or data source, so a view that outlives the
// controller does not call into it.
SearchSurroundController::~SearchSurroundController()
{
    if (m_map)
        m_map->setDelegate(nullptr);
    if (m_historyTable) {
        m_historyTable->setDelegate(nullptr);
        m_historyTable->setDataSource(nullptr);
    }
    if (m_merchantTableView) {
        m_merchantTableView->setDelegate(nullptr);
        m_merchantTableView->setDataSource(nullptr);
    }
}

// Set-up

void SearchSurroundController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("搜索商户"), true);
    // Top of the layout: 64 on system version 7 and later, 44 before; every frame below is offset
    // from it.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    view()->setBackgroundColor(AppColor::baseBackground());
    // The list/map switch names what it turns to, as the nearby tab's does.
    m_mapBnt = pf::add(view(), new pf::Button(QRectF(262, top - 37, 50, 30)),
                       {.textColor = AppColor::brand(), .font = pf::Font::systemFont(15)});
    m_mapBnt->setTitle(QStringLiteral("地图"));
    // The selected title shows while the map is up, since mapBnt keeps the selection equal to
    // m_mapShown.
    m_mapBnt->setTitle(QStringLiteral("列表"), pf::Control::Selected);
    m_mapBnt->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { mapBnt(); });

    // The field with its search button above the area of the results.
    const SearchBar bar = SearchBar::add(view(), QPointF(10, top + 10), [this] { searchBnt(); });
    m_searchTextField = bar.field;
    m_searchBnt = bar.button;
    // 1.
    m_searchTextField->setDelegate(this);
    m_searchTextField->setReturnKeyType(pf::ReturnKeyType::Search);

    const qreal controlTop = top + kSearchBarHeight;
    // Sized for a 480-high screen; on tall screens it grows another 88 below.
    m_control = pf::add(view(), new pf::View(QRectF(0, controlTop, 320, 480 - controlTop)),
                        {.background = pf::Color::whiteColor()});
    // Clipping hides whatever children reach past the area, such as the 568-high touch view.
    m_control->setClipsToBounds(true);
    // A touch on the area where nothing else is puts the keyboard away: a clear view behind the rest.
    auto *touchArea =
        pf::add(m_control, new pf::View(QRectF(0, 0, 320, 568)), {.background = pf::Color::clear()});
    touchArea->addTapAction([this] { controlTouchDown(); });
    // A one-point line across the top in the field border colour; the results list starts under
    // it.
    m_image =
        pf::add(m_control, new pf::ImageView(QRectF(0, 0, 320, 1)), {.background = AppColor::fieldBorder()});
    m_merchantImage = pf::add(m_control, new pf::ImageView(QRectF(110, 80, 100, 100)));
    m_merchantImage->setImage(pf::Image::named(QStringLiteral("search_merchant_bg.png")));
    m_searchLabel = pf::add(m_control, new pf::Label(QRectF(0, 190, 320, 24)),
                            {.background = pf::Color::clear(),
                             .textColor = AppColor::secondaryText(),
                             .font = pf::Font::systemFont(15),
                             .alignment = Qt::AlignCenter});

    // Starts one row high; readHistoryFormLocal resizes it to fit the terms plus the footer row.
    m_historyTable = pf::add(m_control, new pf::TableView(QRectF(0, 0, 320, kHistoryRowHeight)),
                             {.background = pf::Color::whiteColor()});
    m_historyTable->setHidden(true);
    m_historyTable->setDataSource(this);
    m_historyTable->setDelegate(this);
    m_historyTable->setTableFooterView(historyFooter());
    m_merchantArray.clear();

    // 2. The list of hits, hidden until a search finds some.
    const qreal listTop = m_image->frame().bottom();
    m_merchantTableView = pf::add(m_control,
                                  new pf::TableView(QRectF(0, listTop, m_control->bounds().width(),
                                                           m_control->bounds().height() - listTop)),
                                  {.background = pf::Color::whiteColor(), .tag = kListTag});
    // The list reads rows from m_merchantDelegate, not from the controller, so it sees hits only
    // once the reply handler copies them there.
    m_merchantTableView->setDataSource(&m_merchantDelegate);
    m_merchantTableView->setDelegate(&m_merchantDelegate);
    m_merchantTableView->setHidden(true);
    // 3.
    if (pf::Screen::isTall()) {
        // The area and the list both grow by 88; the map, made after this, takes the grown bounds.
        QRectF frame = m_control->frame();
        frame.setHeight(frame.height() + 88);
        m_control->setFrame(frame);
        frame = m_merchantTableView->frame();
        frame.setHeight(frame.height() + 88);
        m_merchantTableView->setFrame(frame);
    }
    // 4. The map, behind everything else until the button turns the area over.
    MapKey::configure();
    m_map = new pf::MapView(m_control->bounds());
    m_map->setDelegate(this);
    // The map is given a location manager only when AppContext provides devices.
    if (pf::StandInDevices *devices = AppContext::devices())
        m_map->setLocationManager(&devices->location);
    m_map->setUserTrackingMode(pf::MapView::UserTrackingMode::Follow);
    m_map->setShowsCompass(false);
    m_map->setRegion({m_map->centerCoordinate(), {0.004913, 0.013695}});
    m_mapView = pf::add(m_control, new pf::View(m_control->bounds()),
                        {.background = pf::Color::clear(), .tag = kMapContainerTag});
    m_mapView->setHidden(true);
    m_mapView->addSubview(m_map);
    m_control->sendSubviewToBack(m_mapView);
}

// Its one button clears every stored term through deleteHistory.
pf::View *SearchSurroundController::historyFooter()
{
    auto *footer = new pf::View(QRectF(0, 0, 320, kHistoryRowHeight));
    footer->setBackgroundColor(pf::Color::lightGray());
    auto *clear = pf::add(footer, new pf::Button(footer->bounds()),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::darkGray(),
                           .font = pf::Font::systemFont(15)});
    clear->setTitle(QStringLiteral("清空搜索历史"));
    clear->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { deleteHistory(); });
    return footer;
}

void SearchSurroundController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    // Set again on each appearance because viewWillDisappear removes it, so the map calls back
    // only while the screen is visible.
    if (m_map)
        m_map->setDelegate(this);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void SearchSurroundController::viewWillDisappear(bool animated)
{
    PVBaseViewController::viewWillDisappear(animated);
    if (m_map)
        m_map->setDelegate(nullptr);
}

void SearchSurroundController::backPressed(pf::Control *)
{
    leave(true);
}

// History

void SearchSurroundController::readHistoryFormLocal()
{
    // Rebuilt from LocalData each time; an entry that is not a string becomes an empty QString.
    m_historyArray.clear();
    for (const QJsonValue &term : LocalData::getMerchantSearchOfHistoryRecord().toArray())
        m_historyArray << term.toString();
    m_historyTable->setHidden(m_historyArray.isEmpty());
    QRectF frame = m_historyTable->frame();
    // One row per term plus one for the footer: three terms give 4 × 44 = 176.
    frame.setHeight(m_historyArray.size() * kHistoryRowHeight + kHistoryRowHeight);
    m_historyTable->setFrame(frame);
    m_historyTable->setBackgroundColor(pf::Color::whiteColor());
    m_historyTable->reloadData();
}

void SearchSurroundController::storeTerm(const QString &term)
{
    LocalData::updateMerchantSearchOfHistoryRecord(term);
}

void SearchSurroundController::textFieldDidBeginEditing(pf::TextField *)
{
    // Each start of editing rereads the history and raises the table over the results.
    readHistoryFormLocal();
    m_control->bringSubviewToFront(m_historyTable);
    m_historyTable->setHidden(m_historyArray.isEmpty());
}

void SearchSurroundController::deleteHistory()
{
    // The picture and hint are shown again, and keyboardHide leaves the table hidden.
    keyboardHide();
    m_merchantImage->setHidden(false);
    m_searchLabel->setHidden(false);
    // The stored terms go first, then the copy in memory, so the reload shows zero rows.
    LocalData::removeMerchantSearchOfHistoryRecord();
    m_historyArray.clear();
    m_historyTable->reloadData();
}

int SearchSurroundController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_historyArray.size());
}

pf::TableViewCell *SearchSurroundController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                   const pf::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("historyCell");
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    const qreal width = tableView->bounds().width();
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, identifier);
        pf::add(
            cell->contentView(), new pf::Label(QRectF(0, 0, width - 60, kHistoryRowHeight)),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(15), .tag = kHistoryLabelTag});
        auto *icon = pf::add(cell->contentView(), new pf::ImageView(QRectF(width - 40, 20, 20, 20)));
        icon->setImage(pf::Image::named(QStringLiteral("lishi_icon.png")));
        cell->setBackgroundColor(pf::Color::rgba(0.9511f, 0.9511f, 0.9511f));
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    }
    // Found by tag so a reused cell's label is rewritten; the leading spaces indent the term.
    if (auto *label = qobject_cast<pf::Label *>(cell->contentView()->viewWithTag(kHistoryLabelTag)))
        label->setText(QStringLiteral("    %1").arg(m_historyArray.at(indexPath.row)));
    return cell;
}

void SearchSurroundController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // A chosen term is searched without storeTerm, and the list is raised only by the reply
    // handler when hits come back.
    const QString term = m_historyArray.at(indexPath.row);
    m_historyTable->setHidden(true);
    m_searchTextField->setText(term);
    view()->endEditing(true);
    clearHits();
    searchMerchants(term);
}

// Only the history table has the controller as delegate, so dragging it puts the keyboard away.
void SearchSurroundController::scrollViewWillBeginDragging(pf::ScrollView *)
{
    view()->endEditing(true);
}

// Searching

void SearchSurroundController::controlTouchDown()
{
    view()->endEditing(true);
}

void SearchSurroundController::keyboardHide()
{
    view()->endEditing(true);
    m_historyTable->setHidden(true);
}

void SearchSurroundController::searchBnt()
{
    // Old hits are cleared before the term is checked, so an empty term still leaves an empty
    // list.
    keyboardHide();
    clearHits();
    const QString term = m_searchTextField->text().trimmed();
    if (term.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入搜索内容"), 1.0);
        return;
    }
    // Only a non-empty, trimmed term is stored.
    storeTerm(term);
    searchMerchants(term);
    // Raised at once, over the hint, while the request runs; a reply with no hits sends it back.
    m_control->bringSubviewToFront(m_merchantTableView);
}

void SearchSurroundController::clearHits()
{
    m_merchantArray.clear();
    // Both copies are cleared: the delegate holds its own vector, and that is what the list reads.
    m_merchantDelegate.merchantArray.clear();
    m_merchantTableView->reloadData();
}

void SearchSurroundController::searchMerchants(const QString &term)
{
    // Loading stays up until a handler hides it.
    hud::showLoading(QStringLiteral("正在加载数据..."));
    LMSurroundAPI::surroundingSearchNearShopWithKeyword(
        term, m_bid, QStringLiteral("10000"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0"),
        this,
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            // An empty reply or any nonzero "result" stops here with no message; the list stays as
            // clearHits left it.
            if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
                return;
            for (const QJsonValue &shop : reply.value(QLatin1String("shoplist")).toArray()) {
                // Entries of "shoplist" that are not objects are skipped.
                if (shop.isObject())
                    m_merchantArray.push_back(
                        std::make_shared<SurroundingCard>(SurroundingCard::initWithDic(shop.toObject())));
            }
            // No hits: the list is emptied, hidden and sent to the back so what lies behind it
            // shows again.
            if (m_merchantArray.empty()) {
                hud::showErrMsg(QStringLiteral("没有找到相关商户"), 1.0);
                m_merchantDelegate.merchantArray.clear();
                m_merchantTableView->setHidden(true);
                m_merchantTableView->reloadData();
                m_control->sendSubviewToBack(m_merchantTableView);
                return;
            }
            m_control->bringSubviewToFront(m_merchantTableView);
            // The delegate gets its own vector of the same shared pointers, so both point at the
            // same cards.
            m_merchantDelegate.merchantArray = m_merchantArray;
            m_merchantTableView->setHidden(false);
            m_merchantTableView->reloadData();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

// Opening a hit

void SearchSurroundController::showMerchantDetailOfSelectedWith(int index)
{
    keyboardHide();
    // Out-of-range indices are ignored; m_merchantArray is what the list's rows mirror after a
    // reply with hits.
    if (index < 0 || index >= int(m_merchantArray.size()))
        return;
    nearbymerchant::open(m_merchantArray.at(index), navigationController());
}

// The list and the map

void SearchSurroundController::mapBnt()
{
    view()->endEditing(true);
    // A bid reading 0 as a number stops the switch before any flip.
    if (pf::intValue(m_bid) == 0) {
        hud::showErrMsg(QStringLiteral("数据加载失败"), 1.0);
        return;
    }
    // The turn exchanges no views: the container is shown or hidden as it starts.
    fliptransition::flip(m_control,
                         m_mapBnt->isSelected() ? fliptransition::From::Right : fliptransition::From::Left,
                         1.0, -1, -1);
    // m_mapShown is the state before this press; it and the button's selection change together at
    // the end.
    if (!m_mapShown) {
        m_mapView->setHidden(false);
        m_control->bringSubviewToFront(m_mapView);
        // Pins are rebuilt on each show, so hits from a search made while the list was up appear
        // when the map opens.
        showLocation();
    } else {
        m_control->sendSubviewToBack(m_mapView);
        m_mapView->setHidden(true);
    }
    m_mapShown = !m_mapShown;
    m_mapBnt->setSelected(m_mapShown);
}

void SearchSurroundController::showLocation()
{
    // Every annotation is removed first, so repeated shows do not stack pins.
    m_map->removeAnnotations(m_map->annotations());
    nearbypins::addCommunityPin(m_map, nearbypins::communityCoordinate(m_community, m_lat, m_lon));
    nearbypins::addMerchantPins(m_map, m_merchantArray);
}

pf::AnnotationView *SearchSurroundController::viewForAnnotation(pf::MapView *map, pf::Annotation *annotation)
{
    return nearbypins::pinView(map, annotation);
}

void SearchSurroundController::didAddAnnotationViews(pf::MapView *,
                                                     const std::vector<pf::AnnotationView *> &views)
{
    // The community callout is 100 × 80 here; dressPins sizes the merchant callouts itself.
    nearbypins::dressPins(views, m_merchantArray, m_community, QSizeF(100, 80), navigationController());
}
