/*
 * Builds the nearby tab: a title bar with search and map buttons, a strip of three filter buttons,
 * and a content area where the list and the map container are swapped by a flip. Merchants come
 * from one of two server queries. surroundingCommunity asks by position, and loadSearchResult asks
 * by bid, radius and industry. m_search picks which one runs. Each reply appends a page of cards
 * to m_surroundingArray through takeMerchants, and the same cards feed both the table rows and the
 * map pins, which are paged by kPageSize. Every request captures m_generation, so replies that
 * arrive after a reload or after the resident left are dropped.
 */
#include "app/merchants/nearby/SurroundingViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/merchants/nearby/CoordinatorTransform.h"
#include "app/merchants/nearby/MapKey.h"
#include "app/merchants/nearby/MenuTable.h"
#include "app/merchants/nearby/NearbyMerchantOpener.h"
#include "app/merchants/nearby/NearbyPins.h"
#include "app/merchants/nearby/NoDataView.h"
#include "app/merchants/nearby/RadiusText.h"
#include "app/merchants/nearby/SurroundingCell.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMSurroundAPI.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/FlipTransition.h"
#include "app/views/UILabelResizeFrame.h"
#include "platform/device/MapView.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

// The radii the menu offers, in menu order. filterClicked passes the position of m_radius in this
// list as the menu's radius id, so "5000" gives "3". A radius not in the list leaves the menu's id
// as it was.
const QStringList kNearbyRadii = {"500", "1000", "3000", "5000", "7000", "9000", "10000"};
constexpr qreal kNearbyFilterHeight = 40;
// The content area on a 3.5-inch screen; a 4-inch one adds 88 points.
constexpr qreal kNearbyContentHeight = 480 - 64 - kNearbyFilterHeight - PVTabBar::kHeight;

// The one way this screen reads a JSON field as text; the key is taken as Latin-1.
QString nearbyText(const QJsonObject &object, const char *key)
{
    return replyrecord::text(object.value(QLatin1String(key)));
}

} // namespace

SurroundingViewController::SurroundingViewController()
{
    setTitle(QStringLiteral("周边"));
}

SurroundingViewController::~SurroundingViewController()
{
    // Observers are removed and the map's delegate is cleared, so neither the notification centre
    // nor the map calls back into this controller after it is destroyed.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

// Set-up

void SurroundingViewController::viewDidLoad()
{
    // On system version 7 or later every view below is shifted down 20 points.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
    buildTopViews(top);
    // 1. The content area, taller on a 4-inch screen.
    m_contentView = pf::add(view(),
                            new pf::View(QRectF(0, top + 44 + kNearbyFilterHeight, 320,
                                                kNearbyContentHeight + (pf::Screen::isTall() ? 88 : 0))),
                            {.background = pf::Color::whiteColor()});
    m_contentView->setClipsToBounds(true);
    // The list fills the content area and is tagged kListTag, which is how flip finds it. setTv
    // runs before the base viewDidLoad, so the base class already has the table when it is called.
    auto *table = pf::add(m_contentView, new pf::TableView(m_contentView->bounds()),
                          {.background = pf::Color::whiteColor(), .tag = kListTag});
    table->setDataSource(this);
    table->setDelegate(this);
    setTv(table);
    ListViewController::viewDidLoad();
    // 2. The list.
    UITableViewRemoveExcessLine::tableViewRemoveExcessLine(table);
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        table->setSeparatorInset({});
    // 3. The filter menu, hidden until a filter button opens it.
    m_menuTable = new MenuTable(m_contentView->bounds());
    m_menuTable->setDelegate(this);
    m_contentView->addSubview(m_menuTable);
    // 4. The empty state, centred on the list.
    m_emptyView = new NoDataView(
        QRectF((table->bounds().width() - 200) / 2, (table->bounds().height() - 150) / 2, 200, 150));
    m_emptyView->setHidden(true);
    table->addSubview(m_emptyView);
    // 6. The map.
    initMapView();
    // 8. The centre: the stored community, or the resident's position.
    centre();
    // 9.
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // A home community change only sets a flag, which reloadCommunity acts on at the next
    // appearance. Leaving resets the screen at once.
    center.addObserver(this, AppNotification::kHomeChangeCommunity,
                       [this](const pf::Notification &) { homeChangeCommunityHandle(); });
    center.addObserver(this, AppNotification::kResidentLeft,
                       [this](const pf::Notification &) { residentLeft(); });
}

void SurroundingViewController::centre()
{
    // A stored community that is a JSON object centres the screen at once and runs the search
    // query. Otherwise the map's user location is turned on, and didUpdateUserLocation later
    // fetches the merchants around that position.
    const QJsonValue stored = LocalData::getCurrentCommunity();
    if (stored.isObject()) {
        m_mapView->setShowsUserLocation(false);
        m_community = stored.toObject();
        loadSurroundingDefaultInfomation();
        surroundingSearch();
    } else {
        m_mapView->setShowsUserLocation(true);
    }
}

void SurroundingViewController::residentLeft()
{
    // The merchants around the resident's community are his: the list, the pins and the filters go back
    // to how a first start shows them, and the next resident's centre is found when he comes here.
    ++m_generation;
    m_pageAwaited = false;
    m_surroundingArray.clear();
    m_pinArray.clear();
    m_community = {};
    // These match the member initialisers in the header.
    m_bid = QStringLiteral("0;");
    m_radius = QStringLiteral("5000");
    m_industryid = m_districtid = m_total = QStringLiteral("0");
    m_search = false;
    m_currentPage = m_pages = 0;
    m_isHomeCommunityChange = false;
    m_titleLbl->setText(QStringLiteral("周边商圈（0）"));
    m_distanceLbl->setText(radiustext::text(m_radius));
    m_addressLbl->setText(QStringLiteral("全部小区"));
    m_categoryLbl->setText(QStringLiteral("全部分类"));
    m_mapView->removeAnnotations(m_mapView->annotations());
    m_mapView->setShowsUserLocation(false);
    m_annoTipsLbl->setText(QString());
    m_mapLeftBtn->setEnabled(false);
    m_mapRightBtn->setEnabled(false);
    m_emptyView->setHidden(true);
    tv()->reloadData();
    // Makes the next viewWillAppear with a logged-in resident call centre() instead of
    // reloadCommunity.
    m_centreDue = true;
}

void SurroundingViewController::buildTopViews(qreal top)
{
    view()->setBackgroundColor(AppColor::baseBackground());
    auto *bar = pf::add(view(), new pf::ImageView(QRectF(0, top, 320, 44)));
    bar->setImage(pf::Image::named(QStringLiteral("home_title_background")));
    bar->setUserInteractionEnabled(true);
    m_titleLbl = pf::add(bar, new pf::Label(QRectF(60, 0, 200, 44), QStringLiteral("周边商圈（0）")),
                         {.background = pf::Color::clear(),
                          .font = pf::Font::boldSystemFont(18),
                          .alignment = Qt::AlignCenter});
    m_searchBtn = pf::add(bar, new pf::Button(QRectF(8, 7, 50, 30)),
                          {.textColor = AppColor::brand(), .font = pf::Font::systemFont(15)});
    m_searchBtn->setTitle(QStringLiteral("搜索"));
    m_searchBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { searchBtnClicked(); });
    m_mapBtn = pf::add(bar, new pf::Button(QRectF(262, 7, 50, 30)),
                       {.textColor = AppColor::brand(), .font = pf::Font::systemFont(15)});
    m_mapBtn->setTitle(QStringLiteral("地图"));
    m_mapBtn->setTitle(QStringLiteral("列表"), pf::Control::Selected);
    m_mapBtn->setTitleColor(AppColor::brand(), pf::Control::Selected);
    m_mapBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { mapBtnClicked(); });

    auto *filters = pf::add(view(), new pf::View(QRectF(0, top + 44, 320, kNearbyFilterHeight)),
                            {.background = pf::Color::whiteColor()});
    // Each button's label and arrow are stored into the members through reference parameters. The
    // buttons are 106 wide at x 0, 107 and 214, with 1-point gaps between them.
    m_distanceBtn = addFilterButton(0, 0, m_distanceLbl, m_distanceArrow, radiustext::text(m_radius));
    m_addressBtn = addFilterButton(107, 0, m_addressLbl, m_addressArrow, QStringLiteral("全部小区"));
    m_categoryBtn = addFilterButton(214, 0, m_categoryLbl, m_categoryArrow, QStringLiteral("全部分类"));
    for (pf::Button *button : {m_distanceBtn, m_addressBtn, m_categoryBtn})
        filters->addSubview(button);
    m_distanceBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { distanceBtnClicked(); });
    m_addressBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { addressBtnClicked(); });
    m_categoryBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { categoryBtnClicked(); });
    // A 1-point border along the bottom of the filter strip.
    pf::add(filters, new pf::View(QRectF(0, kNearbyFilterHeight - 1, 320, 1)),
            {.background = AppColor::listBorder()});
}

pf::Button *SurroundingViewController::addFilterButton(qreal x, qreal y, pf::Label *&label,
                                                       pf::ImageView *&arrow, const QString &text)
{
    // The button is returned with no parent; buildTopViews adds it to the filter strip.
    auto *button = new pf::Button(QRectF(x, y, 106, kNearbyFilterHeight));
    button->setBackgroundColor(pf::Color::whiteColor());
    label = pf::add(
        button, new pf::Label(QRectF(4, 0, 82, kNearbyFilterHeight), text),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(14), .alignment = Qt::AlignCenter});
    arrow = pf::add(button, new pf::ImageView(QRectF(88, 16, 12, 8)));
    arrow->setImage(pf::Image::named(QStringLiteral("near_arrow_down")));
    return button;
}

void SurroundingViewController::configureAPIKey()
{
    MapKey::configure();
}

void SurroundingViewController::initMapView()
{
    // The map key is configured before the map view is constructed.
    configureAPIKey();
    m_mapView = new pf::MapView(m_contentView->bounds());
    m_mapView->setDelegate(this);
    // When AppContext::devices() returns a device set, its location source supplies the map's
    // positions.
    if (pf::StandInDevices *devices = AppContext::devices())
        m_mapView->setLocationManager(&devices->location);
    m_mapView->setUserTrackingMode(pf::MapView::UserTrackingMode::Follow);
    m_mapView->setShowsCompass(false);
    m_mapView->setShowsScale(true);
    m_mapView->setScaleOrigin(m_mapView->scaleOrigin() + QPointF(0, 20));
    m_mapView->setRegion({m_mapView->centerCoordinate(), {0.004913, 0.013695}});
    m_mapView->setZoomLevel(17, false);
    addCustomControl();
}

void SurroundingViewController::addCustomControl()
{
    // The container holding the map is tagged kMapTag and sent behind the list, so the list shows
    // first.
    auto *container = pf::add(m_contentView, new pf::View(m_contentView->bounds()),
                              {.background = pf::Color::rgba(0, 1, 1), .tag = kMapTag});
    container->addSubview(m_mapView);
    m_contentView->sendSubviewToBack(container);
    const qreal height = m_contentView->bounds().height();
    m_annoTipsLbl = pf::add(container, new pf::Label(QRectF(0, 0, 320, 22)),
                            {.background = pf::Color::rgb255(53, 53, 53),
                             .textColor = pf::Color::whiteColor(),
                             .font = pf::Font::systemFont(15),
                             .alignment = Qt::AlignCenter,
                             .interaction = false});
    m_annoTipsLbl->setAlpha(0.6);
    // Both page buttons sit 60 points above the bottom of the content area.
    m_mapLeftBtn = pf::add(container, new pf::Button(QRectF(40, height - 60, 80, 40)));
    m_mapLeftBtn->setBackgroundImage(pf::Image::named(QStringLiteral("surrounding_left_enable")));
    m_mapLeftBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { beforeAnnotations(); });
    m_mapRightBtn = pf::add(container, new pf::Button(QRectF(200, height - 60, 80, 40)));
    m_mapRightBtn->setBackgroundImage(pf::Image::named(QStringLiteral("surrounding_right_enable")));
    m_mapRightBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { nextAnnotations(); });
    // They stay disabled until loadPageAnnotation knows the page count.
    m_mapLeftBtn->setEnabled(false);
    m_mapRightBtn->setEnabled(false);
}

void SurroundingViewController::viewWillAppear(bool animated)
{
    ListViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(false);
    // A pending re-centre waits for a logged-in resident. Until then every appearance falls
    // through to reloadCommunity.
    if (m_centreDue && LMUserDetail::isLogin()) {
        m_centreDue = false;
        centre();
        return;
    }
    reloadCommunity();
}

// The home community

void SurroundingViewController::homeChangeCommunityHandle()
{
    m_isHomeCommunityChange = true;
}

void SurroundingViewController::reloadCommunity()
{
    // Without a flagged home change nothing happens here.
    if (!m_isHomeCommunityChange)
        return;
    const QJsonValue stored = LocalData::getCurrentCommunity();
    // No stored community: the flag is dropped and the resident's position is asked for instead.
    if (!stored.isObject()) {
        m_isHomeCommunityChange = false;
        m_mapView->setShowsUserLocation(true);
        return;
    }
    const QString storedBid = nearbyText(stored.toObject(), "bid");
    // Nothing happens while the screen has no community yet, when the stored one has no bid, or
    // when its bid is the one already shown. In those cases the flag stays set, so the check
    // repeats on later appearances.
    if (m_community.isEmpty() || storedBid.isEmpty() || storedBid == m_bid)
        return;
    m_mapView->setShowsUserLocation(false);
    m_community = stored.toObject();
    loadSurroundingDefaultInfomation();
    surroundingSearch();
    m_isHomeCommunityChange = false;
}

void SurroundingViewController::loadSurroundingDefaultInfomation()
{
    m_titleLbl->setText(QStringLiteral("周边商圈（%1）").arg(m_total));
    m_distanceLbl->setText(radiustext::text(m_radius));
    m_addressLbl->setText(nearbyText(m_community, "name"));
    // The district and bid filters are taken from the community, replacing any the menu chose.
    m_districtid = nearbyText(m_community, "districtid");
    m_bid = nearbyText(m_community, "bid");
    districtInfomation(nearbyText(m_community, "provinceid"), nearbyText(m_community, "cityid"));
}

void SurroundingViewController::districtInfomation(const QString &provinceid, const QString &cityid)
{
    // Ids that are only whitespace count as missing, and the menu's district list is then not
    // loaded.
    if (!provinceid.trimmed().isEmpty() && !cityid.trimmed().isEmpty())
        m_menuTable->loadCommunityInfomationOfDistrict(provinceid, cityid);
}

// The resident's position

void SurroundingViewController::didUpdateUserLocation(pf::MapView *map, pf::UserLocation *location,
                                                      bool updatingLocation)
{
    // Only real location updates count. The first one stores the position with six decimals
    // (31.2304 becomes "31.230400"), turns the user location off and asks for the merchants around
    // it.
    if (!updatingLocation)
        return;
    m_lat = QString::asprintf("%lf", location->coordinate().latitude);
    m_lon = QString::asprintf("%lf", location->coordinate().longitude);
    map->setShowsUserLocation(false);
    surroundingList();
}

void SurroundingViewController::didFailToLocateUserWithError(pf::MapView *map, const QString &)
{
    map->setShowsUserLocation(false);
    hud::showErrMsg(QStringLiteral("获取当前位置失败!"), 1.5);
}

// Loading

bool SurroundingViewController::mapShown() const
{
    // A selected map button means the map is showing. The loading HUD is used only in that case.
    return m_mapBtn->isSelected();
}

void SurroundingViewController::surroundingSearch()
{
    // m_search decides which query reloadTableViewDataSource and loadMoreTableViewDataSource run.
    m_search = true;
    initLoading();
}

void SurroundingViewController::surroundingList()
{
    m_search = false;
    initLoading();
}

void SurroundingViewController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // A new first page: older replies are dropped, the cards are cleared and the map goes back to
    // page 0 before the first query is sent.
    ++m_generation;
    m_pageAwaited = false;
    m_surroundingArray.clear();
    tv()->reloadData();
    m_currentPage = 0;
    if (m_search)
        loadSearchResult();
    else
        surroundingCommunity();
}

void SurroundingViewController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    // Loading more uses the card count as the offset, so each reply appends the next page.
    if (m_search)
        loadSearchResult();
    else
        surroundingCommunity();
}

// Nothing is asked once every merchant is loaded; the list's loading state ends all the same.
void SurroundingViewController::finishReply()
{
    doneLoadingTableViewData();
    if (mapShown())
        hud::hideLoading();
}

void SurroundingViewController::surroundingCommunity()
{
    // A zero latitude or longitude counts as no position yet. The list's loading state ends and
    // nothing is asked.
    if (pf::doubleValue(m_lat) == 0 || pf::doubleValue(m_lon) == 0) {
        doneLoadingTableViewData();
        return;
    }
    // The stored position is converted with setCoordinateBDWithLon and sent with six decimals.
    const pf::Coordinate bd = CoordinatorTransform::setCoordinateBDWithLon(m_lon, m_lat);
    if (mapShown())
        hud::showLoading(QStringLiteral("正在加载数据..."));
    const int generation = m_generation;
    LMSurroundAPI::surroundingGetLocalCommunityWithLon(
        QString::asprintf("%f", bd.longitude), QString::asprintf("%f", bd.latitude),
        QString::number(kPageSize), QString::number(m_surroundingArray.size()), this,
        [this, generation](const QString &, const QJsonObject &reply) {
            if (generation != m_generation)
                return;
            if (!takeMerchants(reply))
                return;
            // After a position query, the server's community becomes the centre and its total and
            // radius replace the screen's. loadSurroundingDefaultInfomation then copies its bid
            // and district into the filters, so later filter searches start from it.
            m_community = reply.value(QLatin1String("community")).toObject();
            m_total = nearbyText(reply, "total");
            m_radius = nearbyText(reply, "radius");
            loadSurroundingDefaultInfomation();
            reloadMapAnnotation();
        },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (generation == m_generation)
                merchantsFailed(error);
        });
}

void SurroundingViewController::loadSearchResult()
{
    // An empty or blank radius falls back to the 5000 default.
    if (m_radius.trimmed().isEmpty())
        m_radius = QStringLiteral("5000");
    const int total = pf::intValue(m_total);
    // Nothing is asked once every merchant is loaded: with a total of 45 and 45 cards, the loading
    // state just ends. A total of 0 still asks, because 0 is also the value before any reply
    // arrives.
    if (int(m_surroundingArray.size()) == total && total > 0) {
        doneLoadingTableViewData();
        return;
    }
    if (mapShown())
        hud::showLoading(QStringLiteral("正在加载数据..."));
    const int generation = m_generation;
    LMSurroundAPI::surroundingSearchNearShopWithBid(
        m_bid, m_radius, QString::number(kPageSize), QString::number(m_surroundingArray.size()), m_industryid,
        this,
        [this, generation](const QString &, const QJsonObject &reply) {
            if (generation != m_generation)
                return;
            if (!takeMerchants(reply))
                return;
            m_total = nearbyText(reply, "total");
            m_titleLbl->setText(QStringLiteral("周边商圈（%1）").arg(m_total));
            // Only the latitude and longitude keys present in biz overwrite those of m_community;
            // its other fields stay.
            const QJsonObject biz = reply.value(QLatin1String("biz")).toObject();
            if (!biz.isEmpty()) {
                for (const char *key : {"latitude", "longitude"}) {
                    if (biz.contains(QLatin1String(key)))
                        m_community.insert(QLatin1String(key), biz.value(QLatin1String(key)));
                }
            }
            reloadMapAnnotation();
        },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (generation == m_generation)
                merchantsFailed(error);
        });
}

bool SurroundingViewController::takeMerchants(const QJsonObject &reply)
{
    // The loading state ends before the reply is judged, so a failed reply also stops it. Success
    // means a non-empty reply whose result is 0, and only then are shoplist entries appended as
    // cards. In both cases the table reloads, and the empty view shows whenever no cards are held.
    finishReply();
    const bool succeeded = !reply.isEmpty() && pf::intValue(reply.value(QLatin1String("result"))) == 0;
    if (succeeded) {
        for (const QJsonValue &shop : reply.value(QLatin1String("shoplist")).toArray())
            m_surroundingArray.push_back(
                std::make_shared<SurroundingCard>(SurroundingCard::initWithDic(shop.toObject())));
    }
    m_pageAwaited = false;
    tv()->reloadData();
    m_emptyView->setHidden(!m_surroundingArray.empty());
    return succeeded;
}

void SurroundingViewController::merchantsFailed(const pf::HttpError &error)
{
    doneLoadingTableViewData();
    // The error message replaces the loading HUD only while the map is showing.
    if (mapShown())
        hud::hideLoadingWithErr(error.description, 1.0);
    // The map page moved on before its merchants were asked for: it goes back with them missing.
    if (m_pageAwaited) {
        m_pageAwaited = false;
        --m_currentPage;
    }
}

// Map pages

void SurroundingViewController::reloadMapAnnotation()
{
    // Every pin is removed first, then loadPageAnnotation places the community pin followed by the
    // page's merchants.
    m_mapView->removeAnnotations(m_mapView->annotations());
    loadPageAnnotation();
}

void SurroundingViewController::loadPageAnnotation()
{
    nearbypins::addCommunityPin(m_mapView, nearbypins::communityCoordinate(m_community, m_lat, m_lon));
    m_pinArray.clear();
    // Worked case: a total of 45 with a page size of 20 gives m_pages = (45 + 19) / 20 = 3. Page 0
    // covers cards 0–20 with only the right button enabled. Page 2 covers 40–45, shows
    // "第41——45家商户" and has only the left button enabled.
    const int n = pf::intValue(m_total);
    int begin = 0;
    int end = 0;
    // With no merchants only the community pin is placed, m_pinArray stays empty and both buttons
    // are disabled.
    if (n <= 0) {
        m_annoTipsLbl->setText(QStringLiteral("附近没有商户"));
        m_mapLeftBtn->setEnabled(false);
        m_mapRightBtn->setEnabled(false);
        return;
    }
    // From 1 to 20 merchants fit on page 0, so both buttons are disabled.
    if (n <= kPageSize) {
        m_pages = 1;
        m_currentPage = 0;
        m_mapLeftBtn->setEnabled(false);
        m_mapRightBtn->setEnabled(false);
        m_annoTipsLbl->setText(n == 1 ? QStringLiteral("第1家商户") : QStringLiteral("第1——%1家商户").arg(n));
        end = n;
    } else {
        m_pages = (n + kPageSize - 1) / kPageSize;
        if (m_currentPage == m_pages - 1) {
            m_mapLeftBtn->setEnabled(true);
            m_mapRightBtn->setEnabled(false);
        } else {
            m_mapLeftBtn->setEnabled(m_currentPage > 0);
            m_mapRightBtn->setEnabled(true);
        }
        begin = kPageSize * m_currentPage;
        end = m_currentPage == m_pages - 1 ? n : begin + kPageSize;
        m_annoTipsLbl->setText(m_currentPage == 0 ? QStringLiteral("第1——20家商户")
                                                  : QStringLiteral("第%1——%2家商户").arg(begin + 1).arg(end));
    }
    // Merchant pins are taken only when every card of the page is loaded. For example, page 2 of
    // 45 with only 40 cards held gets no merchant pins.
    if (end >= 1 && end <= n && end <= int(m_surroundingArray.size()))
        m_pinArray.assign(m_surroundingArray.begin() + begin, m_surroundingArray.begin() + end);
    addMapAnnotation();
}

void SurroundingViewController::addMapAnnotation()
{
    nearbypins::addMerchantPins(m_mapView, m_pinArray);
}

void SurroundingViewController::beforeAnnotations()
{
    // The left button is enabled only when m_currentPage > 0, which keeps the page at 0 or above.
    --m_currentPage;
    reloadMapAnnotation();
}

void SurroundingViewController::nextAnnotations()
{
    ++m_currentPage;
    // Page 2 needs cards from index 20 × 2 = 40 onward. With 40 cards held that is not loaded yet,
    // so the next server page is asked for, and its reply redraws the pins. m_pageAwaited lets a
    // failure step the page back.
    if (kPageSize * m_currentPage < int(m_surroundingArray.size())) {
        reloadMapAnnotation();
        return;
    }
    m_pageAwaited = true;
    loadMoreTableViewDataSource();
}

// Pins and callouts

pf::AnnotationView *SurroundingViewController::viewForAnnotation(pf::MapView *map, pf::Annotation *annotation)
{
    return nearbypins::pinView(map, annotation);
}

void SurroundingViewController::didAddAnnotationViews(pf::MapView *,
                                                      const std::vector<pf::AnnotationView *> &views)
{
    // dressPins receives the new views together with the merchants of the shown page, the
    // community and the navigation controller. Callouts are 200 by 80.
    nearbypins::dressPins(views, m_pinArray, m_community, QSizeF(200, 80), navigationController());
}

// Filters

void SurroundingViewController::distanceBtnClicked()
{
    // Options 1, 2 and 3 are the distance, community and category buttons, in the order of the
    // arrays in filterClicked.
    filterClicked(1);
}

void SurroundingViewController::addressBtnClicked()
{
    filterClicked(2);
}

void SurroundingViewController::categoryBtnClicked()
{
    filterClicked(3);
}

void SurroundingViewController::filterClicked(int option)
{
    // The community filter needs a district and a bid, and the category filter needs an industry
    // id. Their "0" defaults pass this check; it fails only once they were set empty, such as from
    // a community reply missing those fields.
    if ((option == 2 && (m_districtid.isEmpty() || m_bid.isEmpty())) ||
        (option == 3 && m_industryid.isEmpty())) {
        hud::showErrMsg(QStringLiteral("无任何数据"), 1.0);
        return;
    }
    pf::Button *buttons[] = {m_distanceBtn, m_addressBtn, m_categoryBtn};
    pf::ImageView *arrows[] = {m_distanceArrow, m_addressArrow, m_categoryArrow};
    pf::Button *button = buttons[option - 1];
    const pf::Image up = pf::Image::named(QStringLiteral("near_arrow_up"));
    const pf::Image down = pf::Image::named(QStringLiteral("near_arrow_down"));
    // Opening a filter deselects the other two and points only its own arrow up. Tapping the open
    // filter again points its arrow down. The selected state then flips and tells the menu whether
    // to show or hide.
    if (!button->isSelected()) {
        for (int i = 0; i < 3; ++i) {
            arrows[i]->setImage(i == option - 1 ? up : down);
            if (i != option - 1)
                buttons[i]->setSelected(false);
        }
    } else {
        arrows[option - 1]->setImage(down);
    }
    button->setSelected(!button->isSelected());
    if (option == 1) {
        // For example, a radius of "5000" sits at index 3 and is passed to the menu as "3".
        const int index = int(kNearbyRadii.indexOf(m_radius));
        if (index >= 0)
            m_menuTable->setRadiusid(QString::number(index));
    } else if (option == 2) {
        m_menuTable->setDistrictid(m_districtid);
        m_menuTable->setTempDistrictid(m_districtid);
        m_menuTable->setBid(m_bid);
    } else {
        m_menuTable->setCategoryid(m_industryid);
    }
    m_menuTable->tableViewWithOption(option, button->isSelected());
}

void SurroundingViewController::didSelectRadius(const QJsonObject &radius)
{
    m_radius = nearbyText(radius, "radius");
    m_distanceLbl->setText(radiustext::text(m_radius));
    // The distance button is still selected, so calling its handler closes the menu; then a search
    // runs with the new radius.
    distanceBtnClicked();
    surroundingSearch();
}

void SurroundingViewController::didSelectCategory(const QJsonObject &category)
{
    m_categoryLbl->setText(nearbyText(category, "name"));
    m_industryid = nearbyText(category, "id");
    categoryBtnClicked();
    surroundingSearch();
}

void SurroundingViewController::didSelectCommunity(const QJsonObject &community, const QString &district)
{
    m_districtid = district;
    m_bid = nearbyText(community, "bid");
    m_addressLbl->setText(nearbyText(community, "name"));
    m_community = community;
    // The community's position is converted with setCoordinateGCJWithLon and stored with six
    // decimals as the new centre.
    const pf::Coordinate centre = CoordinatorTransform::setCoordinateGCJWithLon(
        community.value(QLatin1String("longitude")), community.value(QLatin1String("latitude")));
    m_lat = QString::asprintf("%lf", centre.latitude);
    m_lon = QString::asprintf("%lf", centre.longitude);
    addressBtnClicked();
    surroundingSearch();
}

void SurroundingViewController::didHide()
{
    // Whatever closed the menu, every arrow points down and every filter button is deselected.
    const pf::Image down = pf::Image::named(QStringLiteral("near_arrow_down"));
    for (pf::ImageView *arrow : {m_distanceArrow, m_addressArrow, m_categoryArrow})
        arrow->setImage(down);
    for (pf::Button *button : {m_distanceBtn, m_addressBtn, m_categoryBtn})
        button->setSelected(false);
}

// The list and the map

void SurroundingViewController::mapBtnClicked()
{
    // The map button's selected state is the list-or-map state that mapShown reads. An open filter
    // is closed by calling its own handler. If the menu was showing, the flip runs only after
    // MenuTable::kAnimationSeconds.
    m_mapBtn->setSelected(!m_mapBtn->isSelected());
    const bool menuOpen = !m_menuTable->isHidden();
    if (m_distanceBtn->isSelected())
        distanceBtnClicked();
    else if (m_categoryBtn->isSelected())
        categoryBtnClicked();
    else if (m_addressBtn->isSelected())
        addressBtnClicked();
    if (!menuOpen) {
        flip();
        return;
    }
    pf::Scheduler::shared().after(MenuTable::kAnimationSeconds, this, [this] { flip(); });
}

void SurroundingViewController::flip()
{
    // The content area turns from the right when going to the map and from the left when going
    // back to the list.
    fliptransition::flip(m_contentView,
                         m_mapBtn->isSelected() ? fliptransition::From::Right : fliptransition::From::Left,
                         1.0, kListTag, kMapTag);
}

void SurroundingViewController::searchBtnClicked()
{
    // The search screen is created by name through the registry, with the bid and the community,
    // plus the tab bar screen when there is one. When creation returns nothing, no screen is
    // pushed.
    QVariantMap values{{QStringLiteral("bid"), nearbyText(m_community, "bid")},
                       {QStringLiteral("community"), m_community}};
    if (tabBarScreen())
        values.insert(QStringLiteral("pvTabBarController"),
                      QVariant::fromValue<pf::ViewController *>(tabBarScreen()));
    if (auto screen = pf::ScreenRegistry::shared().create(QStringLiteral("SearchSurroundController"), values))
        pushIfNavigated(std::move(screen));
}

int SurroundingViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_surroundingArray.size());
}

pf::TableViewCell *SurroundingViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                    const pf::IndexPath &indexPath)
{
    // Rows index straight into the cards with at(), so the row count must come from the same
    // array.
    return SurroundingCell::dequeue(tableView, *m_surroundingArray.at(indexPath.row));
}

void SurroundingViewController::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                        const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The row's selection is cleared with animation before the merchant opens.
    nearbymerchant::open(m_surroundingArray.at(indexPath.row), navigationController());
}

void SurroundingViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void SurroundingViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
