// The screen of the first tab: the community's name (tapping it opens the address popup, or, while a popup
// fades out by itself, opens it again once the fade has ended), the banner slide and the app grid from the
// server's home configuration, the activity block, the section of member cards or recommended merchants, the
// message bubble, the coupon badge of the fifth tab and a drop-down list (the bundle's "HomeList": each row
// closes the list and opens the screen its "screen" names, the door hub, the resident's QR code and the door
// help page). The configuration is shown from the cache at once and replaced by the server's; failures keep
// what is shown and say nothing. A logged-out start shows nothing and asks nothing.
#pragma once

#include "app/account/UserAddressView.h"
#include "app/home/ActivityCell.h"
#include "app/home/AppViewModel.h"
#include "app/home/BannerSlide.h"
#include "app/home/HomeCardSection.h"
#include "app/home/ScanDispatch.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <memory>

class HomeViewController : public PVBaseViewController,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate,
                           public AppViewModelDelegate,
                           public ActivityCellDelegate {
    Q_OBJECT
public:
    static constexpr qreal kTitleMaxWidth = 120;
    static constexpr qreal kBannerHeight = 130;
    static constexpr qreal kGridRowHeight = 70;
    static constexpr qreal kButtonBarHeight = 44;
    static constexpr qreal kListRowHeight = 40;
    static constexpr double kListAnimation = 0.35;
    static constexpr double kTabBarDelay = 0.1;

    HomeViewController();
    ~HomeViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Notification handlers.
    void appBecomeActive();
    // The resident left: the title, banners, grid, activity, cards and bubble show nothing of his.
    void residentLeft();
    void handlePushMsg();
    void setUserAddress(const pf::Notification &notification);

    // The community title.
    void setUserAddress();
    void loadCommunity();
    void prepareCommunity();
    void setWidthOfLabel();
    void loadOnlineCommunity();

    // The home configuration.
    void loadConfigData();
    void loadOnlineConfigData();
    void loadNotice();
    void loadAppViewData();
    void loadActivityData();

    void updateMessageCenterBubble();
    void fetchAllCouponPushBubble();

    // The drop-down list.
    void showHeaderList();
    void hideHeaderList();
    void headerListSwitch(bool open);

    // Buttons.
    void titleMsgClicked();
    void titleMoreClicked();
    void setAccessDoor();
    void MyQRPage();
    void searchBiz();

    void AppViewSelectItem(const QJsonObject &item) override;
    void activityCellSelect(const QJsonObject &entry) override;

    int numberOfSectionsInTableView(pf::TableView *tableView) override;
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(pf::TableView *tableView, int section) override;
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    // The member-card section of the table.
    HomeCardSection *cardSection() const { return m_cardSection.get(); }

    // The cache key of `name` for the logged-in user ("%@_%@" with the user's id).
    QString cacheKey(const QString &name) const;
    // Pushes the screen registered as `className` with `values` (and this screen's tab frame as
    // "pvTabBarController" when `giveTabFrame`), hiding the tab bar first when `hideTabBar`; nothing, and
    // the tab bar kept, when the name is not registered. Answers whether a screen was pushed.
    bool openScreen(const QString &className, QVariantMap values, bool giveTabFrame, bool hideTabBar,
                    bool animated = true);

    // Scanned codes: the notification's handler and the dispatch.
    void qrCodeScanSuccess(const pf::Notification &notification);
    ScanDispatch *scanDispatch() const { return m_scanDispatch.get(); }
    // The scan button: the camera scanner from 7.0 on (when the camera may be used), the reader of
    // older systems below.
    void titleScanClicked();

    pf::TableView *tv() const { return m_tv; }
    BannerSlide *slide() const { return m_slide.get(); }
    pf::ImageView *bubble() const { return m_bubble; }
    AppViewModel *appViewModel() const { return m_appViewModel.get(); }
    const QJsonObject &configData() const { return m_configData; }
    const QJsonArray &activityData() const { return m_activityData; }
    const QJsonArray &headerArray() const { return m_headerArray; }
    bool isOpenList() const { return m_isOpenList; }

private:
    void buildTitleBar();
    void buildHeader();
    void setupHeaderList();
    void layoutHeader();
    void observeNotifications();
    void setTabBarHiddenLater(bool hidden);
    // Shows the address popup, made when there is none; kept open for good once the title was tapped.
    void openAddressView();

    QJsonObject m_configData;
    QJsonArray m_activityData;
    QJsonArray m_headerArray;
    bool m_isOpenList = false;
    bool m_isChangeAddress = false;
    // Asked to open the popup while it was fading out: it opens again once the fade has ended.
    bool m_reopenAddress = false;

    QPointer<pf::Label> m_titleLbl;
    QPointer<pf::ImageView> m_arrowDownIV;
    QPointer<pf::Button> m_scanBtn;
    QPointer<pf::Button> m_msgBtn;
    QPointer<pf::Button> m_moreBtn;
    QPointer<pf::ImageView> m_bubble;
    QPointer<pf::TableView> m_tv;
    QPointer<pf::View> m_headerView;
    QPointer<pf::ScrollView> m_sv;
    QPointer<pf::PageControl> m_svPageControl;
    QPointer<pf::CollectionView> m_headerAppCollectionView;
    QPointer<pf::View> m_buttonBar;
    QPointer<pf::Control> m_headerListBg;
    QPointer<pf::TableView> m_headerList;
    QPointer<UserAddressView> m_addressView;
    std::unique_ptr<BannerSlide> m_slide;
    std::unique_ptr<AppViewModel> m_appViewModel;
    std::unique_ptr<HomeCardSection> m_cardSection;
    std::unique_ptr<ScanDispatch> m_scanDispatch;
    // The scan tab's screen that runs the reader of older systems for the scan button.
    std::unique_ptr<pf::ViewController> m_legacyScanner;
    pf::Timer m_tabBarTimer;
};
