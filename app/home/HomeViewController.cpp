/*
 * Runs the home tab. viewDidLoad builds a table whose header holds the banner slide, the app grid
 * and a three-button bar, adds a title bar and a drop-down list above it, and loads data only when
 * a user is logged in. The home configuration is cached per user and refreshed from the server; it
 * feeds the banners ("adlist"), the grid ("queryCls") and the activity block ("limitActivity").
 * Section 0 shows that block and section 1 is handed to HomeCardSection. The controller serves as
 * data source and delegate of both the home table and the drop-down list, telling them apart by
 * pointer, and notifications drive reloads, badges and the community popup.
 */
#include "app/home/HomeViewController.h"

#include "app/account/UserAddressView.h"
#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/common/ShareCache.h"
#include "app/home/HomeItemOpener.h"
#include "app/home/NoCell.h"
#include "app/net/LMNoticeAPI.h"
#include "app/net/LMSurroundAPI.h"
#include "app/shell/AppContext.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/TitleBar.h"
#include "app/shell/push/Badges.h"
#include "app/shell/push/HandlePush.h"
#include "app/shell/scan/CameraPermission.h"
#include "app/shell/scan/CenterViewController.h"
#include "app/shell/scan/ScannerViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/SelectedBgView.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"
#include "platform/ui/Window.h"

#include <QFile>
#include <QJsonDocument>
#include <utility>

namespace {

// kListCell is used by the drop-down list, whose rows are plain table cells.
const QString kActivityCell = QStringLiteral("activityCell");
const QString kListCell = QStringLiteral("CommunityCell");

// Height of the single activity row in section 0.
constexpr qreal kActivityHeight = 110;

// Image-only title bar button, added to the parent.
pf::Button *titleButton(pf::View *parent, const QRectF &frame, const QString &image)
{
    auto *button = pf::add(parent, new pf::Button(frame));
    button->setImage(pf::Image::named(image));
    return button;
}

} // namespace

HomeViewController::HomeViewController() = default;

HomeViewController::~HomeViewController()
{
    // Removing the observers stops the lambdas that capture this from running after destruction.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // Both tables are detached so that a table which outlives the controller cannot call back into
    // it.
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
    if (m_headerList) {
        m_headerList->setDataSource(nullptr);
        m_headerList->setDelegate(nullptr);
    }
}

void HomeViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    pf::View *root = view();
    root->setBackgroundColor(AppColor::baseBackground());

    // The table fills the space between the title bar and the tab bar.
    m_tv = pf::add(root, new pf::TableView(QRectF(0, 64, 320, 480 - 64 - 49)),
                   {.background = AppColor::baseBackground()});
    // On the base screen the frame is y 64 with height 480 − 64 − 49 = 367; tall screens are
    // adjusted by fixYForIPhone5.
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_tv, false, true);
    m_tv->setSeparatorStyle(pf::TableView::SeparatorStyle::None);

    // buildHeader must run first: it creates m_headerView along with the scroll view, page control
    // and collection view used below.
    buildHeader();
    m_tv->setTableHeaderView(m_headerView);
    m_tv->setRowHeight(70);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);

    buildTitleBar();
    setupHeaderList();
    // Banner pages open through HomeItemOpener with the kBanner variant: no tab frame for web
    // pages, and the tab bar hidden before they open.
    m_slide = std::make_unique<BannerSlide>(m_sv, m_svPageControl, [this](const QJsonObject &banner) {
        HomeItemOpener::open(banner, this, HomeItemOpener::kBanner);
    });
    m_appViewModel = std::make_unique<AppViewModel>(m_headerAppCollectionView);
    m_appViewModel->setDelegate(this);
    // loadAppViewData runs even without a login. With an empty configuration it only lays out the
    // header for the grid's current data.
    m_appViewModel->prepareLayout();
    loadAppViewData();

    // The card section and scan dispatcher must exist before the logged-in loads below and before
    // any notification reaches them.
    m_cardSection = std::make_unique<HomeCardSection>(this);
    m_scanDispatch = std::make_unique<ScanDispatch>(this);
    if (LMUserDetail::isLogin()) {
        loadCommunity();
        loadConfigData();
        HandlePush::fetchPushAmounts();
        m_cardSection->loadMemberCards();
    }
    // Observers are added last, once every part they touch has been created.
    observeNotifications();
}

void HomeViewController::buildTitleBar()
{
    pf::View *root = view();
    TitleBar::add(root, {.backButton = false}, {});

    m_titleLbl = pf::add(root, new pf::Label(QRectF(100, 27, kTitleMaxWidth, 30)),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::black(),
                          .font = pf::Font::systemFont(17),
                          .alignment = Qt::AlignCenter,
                          .interaction = true});
    // No clipping, so a name wider than the label is not cut off at its edge.
    m_titleLbl->setClipsToBounds(false);
    UIViewIPhone5View::addTapAction(m_titleLbl, [this] { setUserAddress(); });

    // The arrow stays hidden until prepareCommunity finds a community or a logged-in user.
    m_arrowDownIV =
        pf::add(root, new pf::ImageView(QRectF(0, 27, 18, 30)), {.hidden = true, .interaction = true});
    m_arrowDownIV->setImage(pf::Image::named(QStringLiteral("msg_arrow_down.png")));
    m_arrowDownIV->setContentMode(pf::ImageView::ContentMode::Center);
    // The arrow opens the popup too: without a community the name is empty and the arrow is all there is.
    UIViewIPhone5View::addTapAction(m_arrowDownIV, [this] { setUserAddress(); });

    m_scanBtn = titleButton(root, QRectF(5, 27, 40, 30), QStringLiteral("home_scan.png"));
    m_scanBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { titleScanClicked(); });
    m_msgBtn = titleButton(root, QRectF(235, 27, 40, 30), QStringLiteral("home_msg.png"));
    m_msgBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { titleMsgClicked(); });
    // The unread dot stays hidden until updateMessageCenterBubble reports at least one message.
    m_bubble = pf::add(root, new pf::ImageView(QRectF(265, 30, 8, 8)), {.hidden = true});
    m_bubble->setImage(pf::Image::named(QStringLiteral("bubble_icon.png")));
    m_moreBtn = titleButton(root, QRectF(275, 27, 40, 30), QStringLiteral("home_more.png"));
    m_moreBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { titleMoreClicked(); });
}

void HomeViewController::buildHeader()
{
    // The header starts with a zero-height grid; layoutHeader grows it once the grid data is
    // known.
    m_headerView = pf::setProps(new pf::View(QRectF(0, 0, 320, kBannerHeight + kButtonBarHeight)),
                                {.background = pf::Color::whiteColor()});
    m_sv = pf::add(m_headerView, new pf::ScrollView(QRectF(0, 0, 320, kBannerHeight)));
    m_sv->setPagingEnabled(true);
    m_sv->setShowsHorizontalScrollIndicator(false);
    m_sv->setShowsVerticalScrollIndicator(false);
    // The page control ignores touches and sits over the bottom 20 points of the banner.
    m_svPageControl = pf::add(m_headerView, new pf::PageControl(QRectF(0, kBannerHeight - 20, 320, 20)),
                              {.interaction = false});

    // Items 80 points wide give four columns across 320 points, which layoutHeader relies on when
    // it divides by 4.
    auto flow = std::make_unique<pf::CollectionViewFlowLayout>();
    flow->setItemSize({80, kGridRowHeight});
    flow->setMinimumInteritemSpacing(0);
    flow->setMinimumLineSpacing(0);
    m_headerAppCollectionView =
        pf::add(m_headerView, new pf::CollectionView(QRectF(0, kBannerHeight, 320, 0), std::move(flow)));

    // The door, personal QR and merchant search buttons.
    m_buttonBar = pf::add(m_headerView, new pf::View(QRectF(0, kBannerHeight, 320, kButtonBarHeight)),
                          {.background = pf::Color::whiteColor()});
    // Each button takes a third of the width (about 106.7 points) and is inset 4 points at the top
    // and bottom.
    const std::pair<QString, std::function<void()>> buttons[] = {
        {QStringLiteral("门禁"), [this] { setAccessDoor(); }},
        {QStringLiteral("我的二维码"), [this] { MyQRPage(); }},
        {QStringLiteral("搜索商户"), [this] { searchBiz(); }},
    };
    qreal x = 0;
    for (const auto &[title, action] : buttons) {
        auto *button = pf::add(m_buttonBar, new pf::Button(QRectF(x, 4, 320.0 / 3, kButtonBarHeight - 8)),
                               {.textColor = AppColor::brand(), .font = AppFont::small()});
        button->setTitle(title);
        // The init-capture copies the std::function, because the local array it comes from is gone
        // by the time a tap arrives.
        button->addTarget(pf::Control::TouchUpInside, [action = action](pf::Control *) { action(); });
        x += 320.0 / 3;
    }
}

void HomeViewController::layoutHeader()
{
    // Rows are the padded item count divided by four columns. For example, a padded count of 8
    // gives 2 rows and a grid height of 2 × kGridRowHeight; the button bar and header are then
    // moved down by that height.
    const int rows = AppViewModel::paddedCount(int(m_appViewModel->data().size())) / 4;
    const qreal gridHeight = rows * kGridRowHeight;
    m_headerAppCollectionView->setFrame(QRectF(0, kBannerHeight, 320, gridHeight));
    m_buttonBar->setFrame(QRectF(0, kBannerHeight + gridHeight, 320, kButtonBarHeight));
    m_headerView->setFrame(QRectF(0, 0, 320, kBannerHeight + gridHeight + kButtonBarHeight));
    // The header is set again after its frame changes, so the table lays out with the new height.
    m_tv->setTableHeaderView(m_headerView);
}

void HomeViewController::setupHeaderList()
{
    m_isOpenList = false;
    // The list's rows come from the bundled HomeList.json. If the file does not open, the list
    // stays empty.
    QFile list(pf::Bundle::pathForResource(QStringLiteral("HomeList"), QStringLiteral("json")));
    if (list.open(QIODevice::ReadOnly))
        m_headerArray = QJsonDocument::fromJson(list.readAll()).array();
    // A dimmed layer from y 44 down holds the list. A tap on it outside the list closes the list.
    m_headerListBg = pf::add(view(), new pf::Control(QRectF(0, 44, 320, pf::Screen::bounds().height() - 51)),
                             {.background = pf::Color::white(0, 0.6f), .hidden = true});
    UIViewIPhone5View::fixIOS7(m_headerListBg);
    m_headerListBg->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { hideHeaderList(); });
    // The list sits at the right edge, 140 points wide; its height is animated by
    // headerListSwitch.
    m_headerList = pf::add(m_headerListBg, new pf::TableView(QRectF(180, 0, 140, 200)));
    m_headerList->setBounces(false);
    m_headerList->setRowHeight(kListRowHeight);
    m_headerList->setSeparatorStyle(pf::TableView::SeparatorStyle::SingleLine);
    m_headerList->setDataSource(this);
    m_headerList->setDelegate(this);
}

void HomeViewController::observeNotifications()
{
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, AppNotification::kAppBecomeActive,
                       [this](const pf::Notification &) { appBecomeActive(); });
    center.addObserver(this, AppNotification::kResidentLeft,
                       [this](const pf::Notification &) { residentLeft(); });
    // A badge refresh updates both bubbles and re-sorts the cards by their new counts.
    center.addObserver(this, AppNotification::kRefreshHomeBadge, [this](const pf::Notification &) {
        handlePushMsg();
        m_cardSection->refreshBadges();
    });
    center.addObserver(this, AppNotification::kQrCodeScanSuccess,
                       [this](const pf::Notification &note) { qrCodeScanSuccess(note); });
    // Adding a member card reloads the list from the server without the cache pass.
    center.addObserver(this, AppNotification::kAddMemberSuccess,
                       [this](const pf::Notification &) { m_cardSection->loadCardList(); });
    center.addObserver(this, AppNotification::kRefreshMsgCenterBadge,
                       [this](const pf::Notification &) { updateMessageCenterBubble(); });
    center.addObserver(this, AppNotification::kGetCoupon,
                       [this](const pf::Notification &) { fetchAllCouponPushBubble(); });
    center.addObserver(this, AppNotification::kSetupLogin, [](const pf::Notification &) {
        if (PVAppDelegate *app = PVAppDelegate::sharedAppDelegate())
            app->setupLogin();
    });
    center.addObserver(this, AppNotification::kSetUserAddress,
                       [this](const pf::Notification &note) { setUserAddress(note); });
}

void HomeViewController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    // The tab bar is shown again on every appearance, since screens opened from here may have
    // hidden it.
    if (pvTabBarController())
        pvTabBarController()->setTabBarHidden(false);
}

void HomeViewController::viewDidAppear(bool animated)
{
    PVBaseViewController::viewDidAppear(animated);
    if (LMUserDetail::isLogin())
        updateMessageCenterBubble();
}

// Notifications

void HomeViewController::appBecomeActive()
{
    // Repeats the logged-in loads of viewDidLoad, except that cards come straight from the server.
    if (!LMUserDetail::isLogin())
        return;
    loadCommunity();
    loadConfigData();
    HandlePush::fetchPushAmounts();
    m_cardSection->loadCardList();
}

void HomeViewController::residentLeft()
{
    // Clearing the name and recentring leaves only the hidden arrow's slot.
    m_titleLbl->setText(QString());
    m_arrowDownIV->setHidden(true);
    setWidthOfLabel();
    m_configData = {};
    // With the configuration emptied, the header shrinks to a grid with no rows and section 0
    // reloads empty.
    m_slide->setBanners({});
    m_appViewModel->reloadData(QJsonArray());
    layoutHeader();
    m_cardSection->clear();
    loadActivityData();
    m_bubble->setHidden(true);
    m_tv->setContentOffset(QPointF(0, 0));
    if (m_isOpenList)
        hideHeaderList();
}

void HomeViewController::handlePushMsg()
{
    updateMessageCenterBubble();
    fetchAllCouponPushBubble();
}

void HomeViewController::setUserAddress(const pf::Notification &notification)
{
    // The notification object is read as text: "1" opens the popup, "2" closes it and reloads, and
    // any other value does nothing.
    const int which = notification.object.toString().toInt();
    if (which == 1) {
        // A popup fading out by itself cannot be stopped: it ends first, and the new one opens then.
        if (m_addressView && m_addressView->isFading()) {
            // Remembered and used in the close branch below, which reopens the popup once the fade
            // has finished.
            m_reopenAddress = true;
            return;
        }
        openAddressView();
    } else if (which == 2) {
        // The popup is removed and released, so the next open builds a new one.
        if (m_addressView) {
            m_addressView->setHidden(true);
            m_addressView->removeFromSuperview();
            m_addressView->deleteLater();
            m_addressView = nullptr;
        }
        m_arrowDownIV->setImage(pf::Image::named(QStringLiteral("msg_arrow_down.png")));
        setTabBarHiddenLater(false);
        // The community and configuration are reloaded for the newly chosen community before the
        // change is posted.
        loadCommunity();
        loadOnlineConfigData();
        pf::NotificationCenter::defaultCenter().post(AppNotification::kHomeChangeCommunity);
        // std::exchange reads the flag and clears it, so a request made during the fade causes
        // exactly one reopen.
        if (std::exchange(m_reopenAddress, false)) {
            m_arrowDownIV->setImage(pf::Image::named(QStringLiteral("msg_arrow_up.png")));
            openAddressView();
        }
    }
}

void HomeViewController::openAddressView()
{
    if (!m_addressView) {
        m_addressView = new UserAddressView(view()->bounds());
        view()->addSubview(m_addressView);
    }
    m_addressView->setHidden(false);
    if (m_isChangeAddress)
        m_addressView->stopTimer();
    setTabBarHiddenLater(true);
}

void HomeViewController::setTabBarHiddenLater(bool hidden)
{
    // The captured `hidden` is applied after kTabBarDelay, and only if a tab controller is still
    // present.
    m_tabBarTimer = pf::Timer::after(kTabBarDelay, this, [this, hidden] {
        if (pvTabBarController())
            pvTabBarController()->setTabBarHidden(hidden);
    });
}

// The community title

void HomeViewController::setUserAddress()
{
    // Posts "1" rather than opening the popup directly, so the title tap and other senders reach
    // the same handler.
    m_isChangeAddress = true;
    pf::NotificationCenter::defaultCenter().post(AppNotification::kSetUserAddress, QStringLiteral("1"));
    m_arrowDownIV->setImage(pf::Image::named(QStringLiteral("msg_arrow_up.png")));
}

void HomeViewController::loadCommunity()
{
    // The title is filled from local data at once, then refreshed from the server.
    prepareCommunity();
    loadOnlineCommunity();
}

void HomeViewController::prepareCommunity()
{
    const QJsonValue community = LocalData::getCurrentCommunity();
    // A locally stored community wins. Without one, a logged-in user's community name is used.
    // Without either, the title keeps its text.
    if (community.isObject()) {
        m_titleLbl->setHidden(false);
        m_titleLbl->setText(community.toObject().value(QLatin1String("name")).toVariant().toString());
        m_arrowDownIV->setHidden(false);
    } else if (LMUserDetail::isLogin()) {
        if (const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail())
            m_titleLbl->setText(user->communityName);
        m_arrowDownIV->setHidden(false);
    }
    setWidthOfLabel();
}

void HomeViewController::setWidthOfLabel()
{
    // Measured on one line of height 30 with practically unlimited width, then clamped to
    // kTitleMaxWidth.
    const QSizeF size = pf::TextMeasurer::shared().measure(m_titleLbl->text(), pf::Font::systemFont(17),
                                                           QSizeF(1e6, 30), false);
    const qreal width = std::min(size.width(), kTitleMaxWidth);
    const qreal viewWidth = view()->bounds().width();
    QRectF frame = m_titleLbl->frame();
    frame.setWidth(width);
    // Label and arrow are centred as a pair. For example, with a width of 100 in a 320-point view,
    // the label starts at 110 and the arrow at 210.
    frame.moveLeft((viewWidth - width) / 2);
    m_titleLbl->setFrame(frame);
    QRectF arrow = m_arrowDownIV->frame();
    arrow.moveLeft((viewWidth + width) / 2);
    m_arrowDownIV->setFrame(arrow);
}

void HomeViewController::loadOnlineCommunity()
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // Without a community ID there is nothing to look up.
    if (!LMUserDetail::isLogin() || !user || user->community_id.isEmpty())
        return;
    LMSurroundAPI::surroundingGetCommunityById(
        user->community_id, this,
        [this](const QString &, const QJsonObject &reply) {
            const QJsonValue community = reply.value(QLatin1String("community"));
            if (ISNull::isNilOfSender(community))
                return;
            // The local copy is updated first, because prepareCommunity reads the title from it.
            LocalData::updateCurrentCommunity(community);
            prepareCommunity();
        },
        [](const QString &, const pf::HttpError &) {});
}

// The home configuration

QString HomeViewController::cacheKey(const QString &name) const
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // For example, name "configdata" and user ID 42 give "configdata_42".
    return QStringLiteral("%1_%2").arg(name, user ? user->ID : QString());
}

void HomeViewController::loadConfigData()
{
    if (!LMUserDetail::isLogin())
        return;
    // Reset, then filled from the cache, so cached banners, grid and activity show before the
    // request answers.
    m_configData = {};
    if (std::optional<QJsonObject> cached =
            ShareCache::getDicCacheForKey(cacheKey(QStringLiteral("configdata"))))
        m_configData = *cached;
    loadNotice();
    loadActivityData();
    loadAppViewData();
    loadOnlineConfigData();
}

void HomeViewController::loadOnlineConfigData()
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    if (!LMUserDetail::isLogin() || !user)
        return;
    LMNoticeAPI::homeNoticeWithCommunityID(
        user->community_id, this,
        [this](const QString &, const QJsonObject &reply) {
            // A null reply keeps the cached configuration.
            if (ISNull::isNilOfSender(reply))
                return;
            m_configData = reply;
            // The reply becomes the cache for the next start and redraws the three parts that
            // depend on it.
            ShareCache::setDicCache(reply, cacheKey(QStringLiteral("configdata")));
            loadNotice();
            loadActivityData();
            loadAppViewData();
        },
        [](const QString &, const pf::HttpError &) {});
}

void HomeViewController::loadNotice()
{
    const QJsonValue banners = m_configData.value(QLatin1String("adlist"));
    // An absent key leaves the banners as they are; a non-array value clears them.
    if (banners.isUndefined())
        return;
    m_slide->setBanners(banners.toArray());
}

void HomeViewController::loadAppViewData()
{
    const QJsonValue grid = m_configData.value(QLatin1String("queryCls"));
    // When the key is absent, the grid keeps its data, but the header is still laid out.
    if (!m_appViewModel)
        return;
    if (!grid.isUndefined())
        m_appViewModel->reloadData(grid.toArray());
    layoutHeader();
}

void HomeViewController::loadActivityData()
{
    // Section 0 holds at most one row: the "limitActivity" block, whatever its type.
    m_activityData = {};
    const QJsonValue block = m_configData.value(QLatin1String("limitActivity"));
    if (!block.isUndefined())
        m_activityData.append(block);
    m_tv->reloadData();
}

// Bubble and badge

void HomeViewController::updateMessageCenterBubble()
{
    // The dot shows from one unread message upward.
    badges::fetchUnreadMessages(this, [this](int count) { m_bubble->setHidden(count < 1); });
}

void HomeViewController::fetchAllCouponPushBubble()
{
    badges::showNewCoupons(pvTabBarController());
}

// The drop-down list

void HomeViewController::titleMoreClicked()
{
    showHeaderList();
}

void HomeViewController::showHeaderList()
{
    headerListSwitch(!m_isOpenList);
}

void HomeViewController::hideHeaderList()
{
    headerListSwitch(false);
}

void HomeViewController::headerListSwitch(bool open)
{
    // The flag is set before animating, so a close animation's completion can tell that the list
    // was opened again in the meantime.
    m_isOpenList = open;
    QPointer<pf::TableView> list = m_headerList;
    QPointer<pf::Control> background = m_headerListBg;
    QRectF frame = list->frame();
    if (open) {
        // Opening starts from height 0 and grows to one row height per entry; 4 entries give 4 ×
        // kListRowHeight.
        frame.setHeight(0);
        list->setFrame(frame);
        frame.setHeight(kListRowHeight * m_headerArray.size());
        pf::Animation::animate(kListAnimation, [=] {
            background->setHidden(false);
            list->setFrame(frame);
        });
        return;
    }
    frame.setHeight(0);
    pf::Animation::animate(
        kListAnimation, [=] { list->setFrame(frame); },
        [this, background](bool) {
            if (background && !m_isOpenList)
                background->setHidden(true);
        });
}

// Buttons

bool HomeViewController::openScreen(const QString &className, QVariantMap values, bool giveTabFrame,
                                    bool hideTabBar, bool animated)
{
    // The tab frame is added to the caller's values before the screen is created from them.
    if (giveTabFrame)
        values.insert(QStringLiteral("pvTabBarController"),
                      QVariant::fromValue<pf::ViewController *>(tabBarScreen()));
    std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(className, values);
    // When nothing can be created or there is no navigation controller, the tab bar is left as it
    // was.
    if (!screen || !navigationController())
        return false;
    if (hideTabBar && pvTabBarController())
        pvTabBarController()->setTabBarHidden(true);
    pushIfNavigated(std::move(screen), animated);
    return true;
}

void HomeViewController::qrCodeScanSuccess(const pf::Notification &notification)
{
    m_scanDispatch->qrCodeScanSuccess(notification.object);
}

void HomeViewController::titleScanClicked()
{
    PVTabBarViewController *tabs = pvTabBarController();
    if (tabs)
        tabs->setTabBarHidden(true);
    // Version 7 and later present a scanner from the window's root controller after checking the
    // camera.
    if (pf::Screen::systemVersionNumber() >= 7.0f) {
        if (!CameraPermission::checkIfCameraAvailable()) {
            // Nothing opens: the tab bar comes back at once.
            if (tabs)
                tabs->setTabBarHidden(false);
            return;
        }
        auto *scanner = new ScannerViewController;
        scanner->setPvTabBarController(tabs);
        // Without a window the scanner was never presented, so it is deleted here.
        if (pf::Window *window = AppContext::window())
            window->rootViewController()->presentViewController(scanner, false);
        else
            delete scanner;
        return;
    }
    // Older systems open the reader exactly as the scan tab does, from a scan screen of the home
    // screen's own, so no empty screen is left behind.
    if (!m_legacyScanner)
        m_legacyScanner = std::make_unique<CenterViewController>();
    auto *scanTab = static_cast<CenterViewController *>(m_legacyScanner.get());
    scanTab->setPvTabBarController(tabs);
    scanTab->popUpScanner();
}

void HomeViewController::titleMsgClicked()
{
    // The message screen gets no tab frame and hides the tab bar.
    openScreen(QStringLiteral("MessageViewController"), {}, false, true);
}

void HomeViewController::setAccessDoor()
{
    openScreen(QStringLiteral("EntranceGuardController"), {}, true, false);
}

void HomeViewController::MyQRPage()
{
    openScreen(QStringLiteral("MyQRController"), {}, true, false);
}

void HomeViewController::searchBiz()
{
    openScreen(QStringLiteral("SearchCardController"), {}, true, false);
}

void HomeViewController::AppViewSelectItem(const QJsonObject &item)
{
    HomeItemOpener::open(item, this, HomeItemOpener::kGrid);
}

void HomeViewController::activityCellSelect(const QJsonObject &entry)
{
    HomeItemOpener::open(entry, this, HomeItemOpener::kGrid);
}

// The tables: the home table and the drop-down list

int HomeViewController::numberOfSectionsInTableView(pf::TableView *tableView)
{
    // The drop-down list has one section; the home table has two, activity and cards.
    return tableView == m_headerList ? 1 : 2;
}

int HomeViewController::numberOfRowsInSection(pf::TableView *tableView, int section)
{
    if (tableView == m_headerList)
        return int(m_headerArray.size());
    return section == 0 ? int(m_activityData.size()) : m_cardSection->numberOfRows();
}

pf::TableViewCell *HomeViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                             const pf::IndexPath &indexPath)
{
    if (tableView == m_headerList) {
        pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kListCell);
        if (!cell) {
            // Colours, font and selection background are set only when a cell is created; each use
            // sets only the text and icon.
            cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kListCell);
            cell->setSelectedBackgroundView(new SelectedBgView);
            cell->textLabel()->setTextColor(AppColor::secondaryText());
            cell->textLabel()->setFont(pf::Font::systemFont(15));
            cell->textLabel()->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        const QJsonObject row = m_headerArray.at(indexPath.row).toObject();
        cell->textLabel()->setText(row.value(QLatin1String("name")).toString());
        cell->imageView()->setImage(pf::Image::named(row.value(QLatin1String("icon")).toString()));
        return cell;
    }
    if (indexPath.section == 0) {
        tableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
        auto *cell = static_cast<ActivityCell *>(tableView->dequeueReusableCellWithIdentifier(kActivityCell));
        if (!cell) {
            cell = new ActivityCell(pf::TableViewCell::Style::Default, kActivityCell);
            cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        }
        // The delegate is set on every use, so activity taps reach activityCellSelect.
        cell->setDelegate(this);
        const QJsonObject block = m_activityData.at(indexPath.row).toObject();
        // The cell's layout is chosen from the block itself each time.
        cell->setup(ActivityCell::layoutFor(block), block);
        return cell;
    }
    return m_cardSection->cellForRow(tableView, indexPath.row);
}

qreal HomeViewController::heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    if (tableView == m_headerList)
        return kListRowHeight;
    return indexPath.section == 0 ? kActivityHeight : m_cardSection->heightForRow();
}

qreal HomeViewController::heightForHeaderInSection(pf::TableView *tableView, int section)
{
    // Section 0 and the list have no header; section 1 gets a header view newly built by the card
    // section.
    if (tableView == m_headerList || section == 0)
        return 0;
    return HomeCardSection::kHeaderHeight;
}

pf::View *HomeViewController::viewForHeaderInSection(pf::TableView *tableView, int section)
{
    if (tableView == m_headerList || section == 0)
        return nullptr;
    return m_cardSection->headerView();
}

void HomeViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (tableView == m_headerList) {
        // The list closes first, whatever the row does.
        hideHeaderList();
        const QString screen =
            m_headerArray.at(indexPath.row).toObject().value(QLatin1String("screen")).toString();
        // A row without "screen" only closes the list.
        if (!screen.isEmpty())
            openScreen(screen, {}, true, false);
        return;
    }
    // Section 0 is not handled here; activity cells report their own taps through their delegate.
    if (indexPath.section == HomeCardSection::kSection)
        m_cardSection->didSelectRow(tableView, indexPath.row);
}

bool HomeViewController::shouldHighlightRowAtIndexPath(pf::TableView *tableView,
                                                       const pf::IndexPath &indexPath)
{
    // Only card rows ask the swipe menu, which can block highlighting while a menu is open.
    if (tableView == m_tv && indexPath.section == HomeCardSection::kSection)
        return m_cardSection->shouldHighlightRow(tableView, indexPath.row);
    return true;
}
