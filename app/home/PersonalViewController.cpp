/*
 * Runs the personal centre: a grouped list whose sections and rows come from a bundled JSON file,
 * with each row's "id" choosing its behaviour through rowAt. viewDidLoad builds the table, loads
 * the list and subscribes to notifications, and the coupon, balance and complaint counts are
 * fetched on each appearance and shown as row subtitles. A tap opens a screen by class name, a
 * built-in screen or a web page, or starts the version check or log-out. Both alerts report to
 * clickedButtonAtIndex, which tells them apart by pointer.
 */
#include "app/home/PersonalViewController.h"

#include "app/account/AccountSupport.h"
#include "app/account/ProfileViewController.h"
#include "app/common/AppEnvironment.h"
#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/common/StringHelper.h"
#include "app/home/MyCell.h"
#include "app/home/SettingCell.h"
#include "app/net/ApiSupport.h"
#include "app/net/LMClientAPI.h"
#include "app/net/LMCouponAPI.h"
#include "app/net/LMVersion.h"
#include "app/net/PushAPI.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/ScreenRequests.h"
#include "app/shell/WebPages.h"
#include "app/shell/personal/AboutViewController.h"
#include "app/shell/personal/ContactViewController.h"
#include "app/shell/personal/OrderListViewController.h"
#include "app/shell/personal/ServiceHelpViewController.h"
#include "app/shell/push/Badges.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/shell/version/Osprey.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewProps.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QUrl>

namespace {

// The message the HUD shows when the check finds no newer build.
const QString kLatest = QStringLiteral("当前为最新版本");

// Each call returns a new view, so no header or footer shares one.
pf::View *gapView()
{
    return pf::setProps(new pf::View(QRectF(0, 0, 320, 1)), {.background = pf::Color::clear()});
}

} // namespace

PersonalViewController::Row PersonalViewController::rowAt(const pf::IndexPath &indexPath) const
{
    // The ids used in the bundled list. Any id not listed here, or a row without an "id", becomes
    // Row::Other, which gets no subtitle case, a normal height and no action on tap.
    static const QHash<QString, Row> kRows{
        {QStringLiteral("profile"), Row::Profile},       {QStringLiteral("redBag"), Row::RedBag},
        {QStringLiteral("coupons"), Row::Coupons},       {QStringLiteral("records"), Row::Records},
        {QStringLiteral("complaints"), Row::Complaints}, {QStringLiteral("invite"), Row::Invite},
        {QStringLiteral("pushSound"), Row::PushSound},   {QStringLiteral("agreement"), Row::Agreement},
        {QStringLiteral("privacy"), Row::Privacy},       {QStringLiteral("version"), Row::Version},
        {QStringLiteral("feedback"), Row::Feedback},     {QStringLiteral("help"), Row::Help},
        {QStringLiteral("about"), Row::About},           {QStringLiteral("logout"), Row::Logout},
    };
    // An index past the list gives an undefined value, which reads as an empty object and so as
    // Row::Other.
    const QJsonObject row = m_data.at(indexPath.section).toArray().at(indexPath.row).toObject();
    return kRows.value(row.value(QLatin1String("id")).toString(), Row::Other);
}

PersonalViewController::PersonalViewController() = default;

// Clears every callback this screen handed out (the observers, the table's data source and
// delegate, and any alert still alive), so none of them reaches this object after it is destroyed.
PersonalViewController::~PersonalViewController()
{
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
    // A QPointer's data() is null once its alert is deleted, hence the check.
    for (pf::AlertView *alert : {m_logoutAlert.data(), m_versionAlert.data()})
        if (alert)
            alert->setDelegate(nullptr);
}

void PersonalViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("个人中心"), false);
    // The counters start as the text "0", so the subtitles read ￥0, 0张 and 0条 until the first
    // count reply arrives.
    m_couponCount = m_balanceCount = m_complainCount = QStringLiteral("0");
    // The table starts under the top bar picture, or at 64 without one, and its height leaves 49
    // for the tab bar on a 480-point screen. With a top of 64, that is 480 − 64 − 49 = 367.
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, 480 - top - 49)),
                   {.background = AppColor::baseBackground()});
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_tv, false, true);
    // The data source and delegate must be set before loadData, which ends by reloading the table.
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    loadData();
    loadCustomerInfo();
    acceptNotifications();
}

void PersonalViewController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    // The tab bar is shown again on every return, because pushes from here may have hidden it.
    if (pvTabBarController())
        pvTabBarController()->setTabBarHidden(false);
    // The coupon badge refreshes on each appearance, and the counts are fetched once the screen
    // has fully appeared.
    fecthAllCouponPush();
}

void PersonalViewController::viewDidAppear(bool animated)
{
    PVBaseViewController::viewDidAppear(animated);
    getCounpCount();
}

void PersonalViewController::loadData()
{
    QFile list(pf::Bundle::pathForResource(QStringLiteral("SettingArray"), QStringLiteral("json")));
    // A missing or unreadable file leaves an empty list, so the table then shows no sections.
    m_data = list.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(list.readAll()).array() : QJsonArray();
    m_customer = {};
    reloadTable();
}

void PersonalViewController::reloadTable()
{
    if (m_tv)
        m_tv->reloadData();
}

void PersonalViewController::loadCustomerInfo()
{
    reloadTable();
}

void PersonalViewController::acceptNotifications()
{
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // Every observer is registered under this, so the destructor's single removeObserver(this)
    // drops all three.
    center.addObserver(this, AppNotification::kAppBecomeActive,
                       [this](const pf::Notification &) { appBecomeActive(); });
    center.addObserver(this, AppNotification::kGetCoupon,
                       [this](const pf::Notification &) { getCouponBadge(); });
    center.addObserver(this, AppNotification::kResidentLeft,
                       [this](const pf::Notification &) { residentLeft(); });
}

void PersonalViewController::residentLeft()
{
    m_couponCount = m_balanceCount = m_complainCount = QStringLiteral("0");
    reloadTable();
    // The next resident finds the list at its head row, not where the last one left it.
    if (m_tv)
        m_tv->setContentOffset(QPointF(0, 0));
}

void PersonalViewController::appBecomeActive()
{
    // A return to the foreground refreshes only for a logged-in resident.
    if (!LMUserDetail::isLogin())
        return;
    reloadTable();
    fecthAllCouponPush();
}

void PersonalViewController::getCouponBadge()
{
    fecthAllCouponPush();
}

void PersonalViewController::fecthAllCouponPush()
{
    badges::showNewCoupons(pvTabBarController());
    reloadTable();
}

void PersonalViewController::getCounpCount()
{
    LMCouponAPI::getMyCountWithBlockSuc(
        this,
        [this](const QString &, const QJsonObject &reply) {
            // An empty reply leaves the counters as they were, and the table is not even reloaded.
            if (ISNull::isNilOfSender(reply))
                return;
            // Each key updates only its own counter, and only when present. toVariant().toString()
            // takes numbers or text: {"coupon": 3} makes m_couponCount "3", so the row reads 3张,
            // while a missing "balance" keeps the last balance shown.
            const std::pair<QString, QString *> counters[] = {{QStringLiteral("coupon"), &m_couponCount},
                                                              {QStringLiteral("balance"), &m_balanceCount},
                                                              {QStringLiteral("complain"), &m_complainCount}};
            for (const auto &[key, counter] : counters)
                if (reply.contains(key))
                    *counter = reply.value(key).toVariant().toString();
            reloadTable();
        },
        // A failed fetch keeps the counters last received: a balance of ￥0 would be a wrong figure.
        [this](const QString &, const pf::HttpError &) { reloadTable(); });
}

// Delegate operations

void PersonalViewController::updateProfileSuc()
{
    reloadTable();
}

void PersonalViewController::profileLogout()
{
    logout();
}

void PersonalViewController::hideTabbar()
{
    if (pvTabBarController())
        pvTabBarController()->setTabBarHidden(true);
}

void PersonalViewController::backToRefreshBadge()
{
    // Drops the stored coupon-push record and posts kRefreshHomeBadge so that the home screen's
    // badge follows.
    LocalizePush::shareLocalizePush().removeSettingWithCouponPushDic();
    pf::NotificationCenter::defaultCenter().post(AppNotification::kRefreshHomeBadge);
    reloadTable();
}

// Table

int PersonalViewController::numberOfSectionsInTableView(pf::TableView *)
{
    // The list's last section is never shown.
    return std::max<int>(0, int(m_data.size()) - 1);
}

int PersonalViewController::numberOfRowsInSection(pf::TableView *, int section)
{
    // The table only asks for sections below the section count, so this index is in range.
    return int(m_data.at(section).toArray().size());
}

qreal PersonalViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Only the profile row gets the taller head height.
    return rowAt(indexPath) == Row::Profile ? kHeadRowHeight : kRowHeight;
}

qreal PersonalViewController::heightForHeaderInSection(pf::TableView *, int)
{
    // Header and footer each take kSectionGap, so neighbouring sections are two gaps apart.
    return kSectionGap;
}

qreal PersonalViewController::heightForFooterInSection(pf::TableView *, int)
{
    return kSectionGap;
}

pf::View *PersonalViewController::viewForHeaderInSection(pf::TableView *, int)
{
    return gapView();
}

pf::View *PersonalViewController::viewForFooterInSection(pf::TableView *, int)
{
    return gapView();
}

pf::TableViewCell *PersonalViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                 const pf::IndexPath &indexPath)
{
    if (rowAt(indexPath) == Row::Profile) {
        // The cell is reused by identifier. When none is queued, or the queued cell is of another
        // type, dynamic_cast yields null and a new cell is made.
        auto *cell =
            dynamic_cast<MyCell *>(tableView->dequeueReusableCellWithIdentifier(MyCell::kIdentifier));
        if (!cell)
            cell = new MyCell;
        // The record is read afresh on every call, so a changed profile shows after any reload.
        cell->showUser(LMUserDetail::getUserDetail());
        return cell;
    }
    auto *cell =
        dynamic_cast<SettingCell *>(tableView->dequeueReusableCellWithIdentifier(SettingCell::kIdentifier));
    if (!cell)
        cell = new SettingCell;
    // settingRow resets everything a reused cell may carry over from another row before applying
    // this row's case.
    settingRow(cell, indexPath);
    return cell;
}

void PersonalViewController::settingRow(SettingCell *cell, const pf::IndexPath &indexPath) const
{
    const QJsonObject row = m_data.at(indexPath.section).toArray().at(indexPath.row).toObject();
    // A cell last used for the push-sound row has its subtitle hidden, its switch shown and no
    // arrow, so all three are restored first.
    cell->subTitle()->setHidden(false);
    cell->isopen()->setHidden(true);
    cell->name()->setText(row.value(QLatin1String("title")).toString());
    const QString icon = row.value(QLatin1String("icon")).toString();
    if (!icon.trimmed().isEmpty())
        cell->icon()->setImage(pf::Image::named(icon));
    cell->subTitle()->setText(QString());
    cell->setAccessoryType(pf::TableViewCell::AccessoryType::DisclosureIndicator);
    switch (rowAt(indexPath)) {
    case Row::RedBag:
        // The counters are stored as text and printed as received: a balance of "12.5" reads
        // ￥12.5.
        cell->subTitle()->setText(QStringLiteral("￥%1").arg(m_balanceCount));
        break;
    case Row::Coupons:
        cell->subTitle()->setText(QStringLiteral("%1张").arg(m_couponCount));
        break;
    case Row::Complaints:
        cell->subTitle()->setText(QStringLiteral("%1条").arg(m_complainCount));
        break;
    // The push-sound row swaps its subtitle and arrow for a switch that shows the stored
    // push-voice setting.
    case Row::PushSound:
        cell->subTitle()->setHidden(true);
        cell->isopen()->setHidden(false);
        cell->setAccessoryType(pf::TableViewCell::AccessoryType::None);
        cell->isopen()->setOn(LocalData::isAllowPushVoice());
        break;
    default:
        break;
    }
}

void PersonalViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // Deselecting first clears the highlight even when the row opens nothing.
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The tab bar screen is wrapped as a QVariant so that it can be passed among a registry
    // screen's property values.
    const QVariant tabs = QVariant::fromValue<pf::ViewController *>(tabBarScreen());
    switch (rowAt(indexPath)) {
    case Row::Profile:
        openProfile();
        break;
    case Row::RedBag:
        // openScreen builds the screen by class name through the registry. If that yields no
        // screen, push does nothing.
        openScreen(QStringLiteral("MyRedBagViewController"), {});
        break;
    case Row::Coupons:
        // The coupon list keeps the tab bar and calls backToRefreshBadge on its delegate when left.
        openScreen(QStringLiteral("CouponListController"),
                   {{QStringLiteral("pvTabBarController"), tabs},
                    {QStringLiteral("couponDelegate"), QVariant::fromValue<CouponListDelegate *>(this)}},
                   false);
        break;
    case Row::Records:
        push(std::make_unique<OrderListViewController>());
        break;
    case Row::Complaints:
        openScreen(QStringLiteral("RecordViewController"), {{QStringLiteral("modelview"), 2}});
        break;
    case Row::Invite:
        openScreen(QStringLiteral("InviteViewController"), {});
        break;
    case Row::Agreement:
        // Agreement pages are web pages at the agreement base address plus this path.
        openAgreement(QStringLiteral("用户协议"), QStringLiteral("/xieyiApp"));
        break;
    case Row::Privacy:
        openAgreement(QStringLiteral("隐私条款"), QStringLiteral("/xieyiApp/protocol"));
        break;
    case Row::Version:
        checkupgrade();
        break;
    case Row::Feedback:
        push(std::make_unique<ContactViewController>());
        break;
    case Row::Help:
        push(std::make_unique<ServiceHelpViewController>());
        break;
    case Row::About:
        push(std::make_unique<AboutViewController>());
        break;
    case Row::Logout:
        logout();
        break;
    default:
        break;
    }
}

void PersonalViewController::push(std::unique_ptr<pf::ViewController> screen, bool hideTabBar)
{
    // Nothing happens without a screen or a navigation controller, and the tab bar is hidden only
    // when the push goes ahead.
    if (!screen || !navigationController())
        return;
    if (hideTabBar && pvTabBarController())
        pvTabBarController()->setTabBarHidden(true);
    pushIfNavigated(std::move(screen), true);
}

void PersonalViewController::openScreen(const QString &className, const QVariantMap &values, bool hideTabBar)
{
    // The values are handed with the class name to the registry, which builds the screen from
    // them.
    push(pf::ScreenRegistry::shared().create(className, values), hideTabBar);
}

void PersonalViewController::openAgreement(const QString &title, const QString &path)
{
    push(webpages::browser(title, account::agreementBaseUrl() + path));
}

void PersonalViewController::openProfile()
{
    // The profile screen gets the cached customer and this screen as its delegate, and it answers
    // through the delegate operations above.
    auto profile = std::make_unique<ProfileViewController>(m_customer);
    profile->setDelegate(this);
    profile->setTabBarScreen(tabBarScreen());
    push(std::move(profile));
}

// Log-out

void PersonalViewController::logout()
{
    // The previous alert is detached before being replaced, so a late tap on it no longer reaches
    // clickedButtonAtIndex.
    if (m_logoutAlert)
        m_logoutAlert->setDelegate(nullptr);
    // 确定, passed first, is button index 0, the only index that logs out. 取消 is index 1.
    m_logoutAlert = new pf::AlertView(QStringLiteral("警告"), QStringLiteral("是否退出？"), this,
                                      QStringLiteral("确定"), {QStringLiteral("取消")});
    m_logoutAlert->show(view()->window());
}

void PersonalViewController::logoutConfirmed()
{
    // The tab bar is moved back to its first tab before the log-in screen takes over.
    if (pvTabBarController())
        pvTabBarController()->selectedItemAtIndex(0);
    // The resident's requests still out end; the push token's unregistration and the log-out still reach
    // the server, signed with his pair. Neither answer is waited for: the local log-out happens at once.
    BaseHttpClient::residentLeaves([this] {
        PushAPI::UnRegisterDeviceBlockSuc(
            this,
            [](const QString &, const QJsonObject &reply) { pf::log("result = %@", api::jsonText(reply)); },
            [](const QString &, const pf::HttpError &error) { pf::log("error = %@", error.description); });
        LMClientAPI::logoutBlockSuc(
            this,
            [](const QString &, const QJsonObject &reply) { pf::log("result = %@", api::jsonText(reply)); },
            [](const QString &, const pf::HttpError &error) { pf::log("error = %@", error.description); });
    });
    // The password he logged in with leaves with him: the log-in screen that takes the alert's place
    // shows his number only, so no later tap on it opens his account for whoever holds the phone next.
    LocalData::forgetPasswords();
    // setupLogin comes last, after the passwords are forgotten, so the log-in screen it brings up
    // cannot read them.
    if (PVAppDelegate *app = PVAppDelegate::sharedAppDelegate())
        app->setupLogin();
}

// Version check

void PersonalViewController::checkupgrade()
{
    // The loading HUD goes up before the request. The success path hides it, while the failure
    // path shows an error message instead.
    hud::showLoading(QStringLiteral("检查新版本..."));
    LMVersion::checkIfNewVersionBlockSuc(
        this,
        [this](const QString &, const QJsonObject &reply) {
            // Only the first entry of "info" is described to the resident.
            const QJsonArray info = reply.value(QLatin1String("info")).toArray();
            // No newer build described (an empty reply, no "result", an empty "info"): the app is up
            // to date, and the resident is told so.
            if (ISNull::isNilOfSender(reply) || !reply.contains(QLatin1String("result")) || info.isEmpty()) {
                hud::hideLoadingWithSuc(kLatest, 2);
                return;
            }
            hud::hideLoading();
            showNewVersion(info.first().toObject());
        },
        // A failed check is not news that the app is up to date: say what went wrong, whatever
        // became of the loading HUD meanwhile.
        [](const QString &, const pf::HttpError &error) {
            hud::showErrMsg(ScreenRequests::failureText(error), 2);
        });
}

void PersonalViewController::showNewVersion(const QJsonObject &info)
{
    QString message;
    // Each part appears only when its key is present. For {"version": v, "size": 12, "func":
    // ["a"], "bug": ["b"]} the message holds the version line, 新版本大小:12M, the 主要功能 header, then •a
    // and •b.
    if (info.contains(QLatin1String("version")))
        message += QStringLiteral("最新版本:%1\r\n")
                       .arg(StringHelper::handleVersionName(
                           info.value(QLatin1String("version")).toVariant().toString()));
    if (info.contains(QLatin1String("size")))
        message += QStringLiteral("新版本大小:%1M\r\n")
                       .arg(info.value(QLatin1String("size")).toVariant().toString());
    message += QStringLiteral("主要功能:\r\n");
    for (const char *key : {"func", "bug"})
        for (const QJsonValue &line : info.value(QLatin1String(key)).toArray())
            message += QStringLiteral("•%1\r\n").arg(line.toVariant().toString());
    // As with log-out, a previous version alert is detached so that its taps are ignored.
    if (m_versionAlert)
        m_versionAlert->setDelegate(nullptr);
    // 下一次, passed first, is index 0 and just closes the alert. 升级 is index 1 and opens the install
    // link.
    m_versionAlert = new pf::AlertView(QStringLiteral("发现新版本"), message, this, QStringLiteral("下一次"),
                                       {QStringLiteral("升级")});
    m_versionAlert->show(view()->window());
}

void PersonalViewController::clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex)
{
    // The two alerts are told apart by pointer. A tap on an alert this screen no longer holds
    // matches neither and does nothing.
    if (alertView == m_logoutAlert) {
        if (buttonIndex == 0)
            logoutConfirmed();
        return;
    }
    if (alertView == m_versionAlert && buttonIndex == 1)
        if (pf::StandInDevices *devices = AppContext::devices())
            devices->device.openUrl(QUrl(Osprey::installLink()));
}

// The invitation share, which nothing on this screen triggers.
void PersonalViewController::myshareClick()
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // The trimmed name is used first, then the nickname when the name is blank, and no name at all
    // without a record.
    QString who = user ? user->name.trimmed() : QString();
    if (who.isEmpty() && user)
        who = user->nickname;
    // The configured share address falls back to the API base. Its trailing slash is removed so
    // that "/pvshare/" joins it with a single slash.
    const QString base = AppEnvironment::withoutTrailingSlash(
        AppEnvironment::serviceAddress(kShareBaseUrlKey, AppEnvironment::current().apiBaseUrl()));
    // The invitation link is the base, then /pvshare/, then the locally stored cid.
    const QString link = base + QStringLiteral("/pvshare/") + LocalData::getCid();
    const QString title = QStringLiteral("%1邀请您立刻加入").arg(who);
    const QString body = QStringLiteral("Lumora，把社区服务做到家。") + link;
    if (pf::StandInDevices *devices = AppContext::devices())
        devices->shareKit.showShareSheet({.content = QStringLiteral("%1！%2").arg(title, body),
                                          .title = title,
                                          .url = link,
                                          .imagePath = {}});
}
