/*
 * Drives the message centre screen. viewDidLoad builds the title-bar type button, arrow and
 * read-all button, the table and the hidden type menu, then starts the first page. Pages come
 * through loadData for the ordinary list or getUnreadList for the unread list. Each is guarded by
 * its own CursorList generation, so a reply that a restart superseded is dropped. takePage stores
 * the next cursor and appends rows to the single m_messageArray that both lists share. A row tap
 * goes through openMessage, which asks messagedetails for the kind's detail and screen; only after
 * a push does opened mark the row read and lower its card counter.
 */
#include "app/community/MessageViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/NotificationNames.h"
#include "app/community/MessageDetails.h"
#include "app/net/LMMessageAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/push/Badges.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <cmath>

namespace {

// Index of the tab whose badge setTabBadge sets to the unread count.
constexpr int kBadgeTab = 1;
// Arrow images for the type button: down while the menu is closed, up while it is open.
const QString kArrowDown = QStringLiteral("msg_arrow_down.png");
const QString kArrowUp = QStringLiteral("msg_arrow_up.png");

} // namespace

MessageViewController::MessageViewController()
{
    setTv(new pf::TableView);
}

MessageViewController::~MessageViewController()
{
    // Removing the observer stops the two notification lambdas, which capture this, from running
    // after destruction.
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    // The table is detached as data source and delegate so it makes no further calls into this
    // controller.
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
    // The menu likewise stops reporting choices to this controller.
    if (m_menuList)
        m_menuList->setMenuDelegate(nullptr);
}

void MessageViewController::viewDidLoad()
{
    // Content starts 64 points down on system version 7 and later, 44 before. The table takes the
    // rest of a 480-point height, e.g. 480 - 64 = 416.
    const qreal top = pf::Screen::systemVersionNumber() >= 7 ? 64 : 44;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, 480 - top));
    PVBaseViewController::viewDidLoad();
    setTitle(QString(), true);
    pf::View *bar = topBarImageView();
    m_msgTypeBtn = pf::add(bar, new pf::Button(QRectF(100, 0, 120, 44)),
                           {.textColor = pf::Color::black(), .font = AppFont::title()});
    m_msgTypeBtn->setTitle(QStringLiteral("全部信息"));
    // The type button toggles the menu; showMenuList keeps the button's selected state, the arrow
    // and the menu in step.
    m_msgTypeBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showMenuList(); });
    m_arrowImageView = pf::add(bar, new pf::ImageView(QRectF(220, 7, 18, 30)), {.interaction = false});
    m_arrowImageView->setImage(pf::Image::named(kArrowDown));
    m_readBtn = pf::add(bar, new pf::Button(QRectF(250, 7, 64, 30)), {.font = AppFont::small()});
    m_readBtn->setTitle(QStringLiteral("全部已读"));
    m_readBtn->setTitleColor(pf::Color::rgb255(255, 102, 0));
    m_readBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { setAllMessageRead(); });

    view()->addSubview(table);
    // The list base's own setup runs only after the table has been added to the view.
    ListViewController::viewDidLoad();

    // Centred empty-list picture, hidden at first; loadData shows it when no messages are held.
    m_bottomImageView = pf::add(view(), new pf::ImageView(QRectF(0, 0, 104, 84)), {.hidden = true});
    m_bottomImageView->setImage(pf::Image::named(QStringLiteral("message_bg.png")));
    m_bottomImageView->setCenter(view()->bounds().center());
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(table, false, true);
    table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    table->setBackgroundColor(pf::Color::clear());
    table->setTableHeaderView(new pf::View);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);

    m_messageArray.clear();
    // Menu titles in menu order; didSelectMsgType treats type 4 as the unread choice.
    m_msgType = {QStringLiteral("全部信息"), QStringLiteral("个人消息"), QStringLiteral("营销推广"),
                 QStringLiteral("未读信息")};
    // The menu covers the screen below y 41, e.g. 568 - 41 = 527 points tall on a 568-point
    // screen, and starts hidden.
    m_menuList = new MenuList(QRectF(0, 41, 320, pf::Screen::bounds().height() - 41), m_msgType);
    UIViewIPhone5View::fixIOS7(m_menuList);
    m_menuList->setMenuDelegate(this);
    m_menuList->setBackgroundColor(pf::Color::clear());
    m_menuList->setHidden(true);
    view()->addSubview(m_menuList);

    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // Both notifications restart the list from its first page.
    center.addObserver(&m_observer, AppNotification::kUpdateMessageCenter,
                       [this](const pf::Notification &) { restart(); });
    center.addObserver(&m_observer, AppNotification::kRefreshMsgCenterBadge,
                       [this](const pf::Notification &) { restart(); });
    // Starts on the ordinary list of main type "0", not the unread list; initLoading then asks for
    // the first page.
    m_mainType = QStringLiteral("0");
    m_unread = QStringLiteral("0");
    initLoading();
}

void MessageViewController::viewWillAppear(bool animated)
{
    ListViewController::viewWillAppear(animated);
    // The tab bar is hidden each time this screen comes up.
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void MessageViewController::viewWillDisappear(bool animated)
{
    ListViewController::viewWillDisappear(animated);
    // Leaving always closes the menu.
    if (m_msgTypeBtn)
        m_msgTypeBtn->setSelected(true);
    showMenuList();
}

qint64 MessageViewController::now() const
{
    // Current scheduler time with any fraction dropped, e.g. 1234.7 becomes 1234; it is handed to
    // each cell's fill.
    return qint64(std::floor(pf::Scheduler::shared().now()));
}

// Pages

void MessageViewController::restart()
{
    // A refresh started while a page is on its way goes ahead at once; the header stays as it is.
    if (isReloading())
        reloadTableViewDataSource();
    else
        initLoading();
}

void MessageViewController::reloadTableViewDataSource()
{
    // The base's reload step runs first. Both cursors are then reset, which is what the generation
    // checks in the page callbacks compare against. The shared rows are cleared before the first
    // page of whichever list is shown is asked for.
    ListViewController::reloadTableViewDataSource();
    m_lastID.reset();
    m_unreadLastID.reset();
    m_messageArray.clear();
    if (isUnreadList())
        getUnreadList();
    else
        loadData();
}

void MessageViewController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    // Only the shown list's cursor decides whether another page is asked for.
    CursorList &cursor = isUnreadList() ? m_unreadLastID : m_lastID;
    // A page without a further cursor ended the list: nothing is asked until a restart.
    if (cursor.ended()) {
        doneLoadingTableViewData();
        return;
    }
    if (isUnreadList())
        getUnreadList();
    else
        loadData();
}

void MessageViewController::takePage(CursorList &cursor, const QJsonObject &reply)
{
    // The cursor takes LastID before the list is looked at, so a reply without MList still
    // advances or ends the cursor.
    cursor.takeReply(reply.value(QLatin1String("LastID")));
    const QJsonValue list = reply.value(QLatin1String("MList"));
    // A null or missing MList adds no rows.
    if (ISNull::isNilOfSender(list))
        return;
    // Rows are appended: after a reset the first page fills the empty list, and later pages add
    // below it.
    for (const QJsonValue &element : list.toArray())
        m_messageArray.append(MsgCenter::initWithDic(element.toObject()));
}

void MessageViewController::loadData()
{
    // The generation is captured now so the callbacks can tell whether a restart happened while
    // the request was out.
    const int generation = m_lastID.generation();
    LMMessageAPI::getMessageListWithLastID(
        m_lastID.cursor(), m_mainType, kLimit, this,
        [this, generation](const QString &, const QJsonObject &reply) {
            if (!m_lastID.isCurrent(generation))
                return;
            // An empty reply neither ends the loading state nor changes the rows, but the picture
            // and table below are still refreshed.
            if (!reply.isEmpty()) {
                doneLoadingTableViewData();
                takePage(m_lastID, reply);
            }
            // The empty picture shows only when no message is held.
            m_bottomImageView->setHidden(!m_messageArray.isEmpty());
            tv()->reloadData();
            // The list base's scroll handling is rerun against the new content.
            ListViewController::scrollViewDidScroll(tv());
        },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (!m_lastID.isCurrent(generation))
                return;
            // On failure the rows already shown stay; the empty picture is shown only if there are
            // none.
            if (m_messageArray.isEmpty())
                m_bottomImageView->setHidden(false);
            doneLoadingTableViewData();
            hud::showErrMsg(error.description, 1.0);
        });
}

void MessageViewController::getUnreadList()
{
    // The unread list shows a loading HUD while its page is fetched; the ordinary list does not.
    hud::showLoading(QStringLiteral("正在加载"));
    const int generation = m_unreadLastID.generation();
    LMMessageAPI::getListOfUnreadMsgWithLastID(
        m_unreadLastID.cursor(), kLimit, this,
        [this, generation](const QString &, const QJsonObject &reply) {
            if (!m_unreadLastID.isCurrent(generation))
                return;
            hud::hideLoading();
            doneLoadingTableViewData();
            // Unlike loadData, an empty reply still ends the loading state here, and the empty
            // picture is never touched.
            if (!reply.isEmpty())
                takePage(m_unreadLastID, reply);
            tv()->reloadData();
            ListViewController::scrollViewDidScroll(tv());
        },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (!m_unreadLastID.isCurrent(generation))
                return;
            doneLoadingTableViewData();
            hud::showErrMsg(error.description, 1.0);
        });
}

// Rows

pf::TableViewCell *MessageViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<MessageCell *>(tableView->dequeueReusableCellWithIdentifier(MessageCell::kIdentifier));
    if (!cell)
        cell = new MessageCell;
    // A reused cell is cleared before filling so nothing of an earlier row remains; a row beyond
    // the held messages stays blank.
    cell->clear();
    if (indexPath.row < m_messageArray.size())
        cell->fill(m_messageArray.at(indexPath.row), now());
    return cell;
}

qreal MessageViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // The row's height comes from its cell laid out by the same code that shows it.
    if (!m_measureCell)
        m_measureCell = std::make_unique<MessageCell>();
    m_measureCell->clear();
    if (indexPath.row < m_messageArray.size())
        m_measureCell->fill(m_messageArray.at(indexPath.row), now());
    return m_measureCell->rowHeight();
}

void MessageViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    openMessage(indexPath.row);
}

void MessageViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void MessageViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}

// Opening a message

void MessageViewController::openMessage(int row)
{
    if (row < 0 || row >= m_messageArray.size())
        return;
    // The message is copied into the callback, so a restart that replaces the rows before the
    // reply comes does not change what is opened. opened later finds the row again by ID.
    const MsgCenter message = m_messageArray.at(row);
    // Kinds that open nothing, and messages without a related id, send no request.
    if (!messagedetails::opens(message) || message.relatedid.isEmpty())
        return;
    hud::showLoading(QStringLiteral("加载中..."));
    messagedetails::request(
        message, this,
        [this, message](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            std::unique_ptr<pf::ViewController> screen = messagedetails::screenFor(
                message, reply, QVariant::fromValue<pf::ViewController *>(tabBarScreen()));
            // Nothing opened: the message stays unread and its counter as it was.
            if (!screen || !navigationController())
                return;
            // Coupon screens are pushed with the tab bar hidden.
            if (pf::intValue(message.subtype) == MsgCenter::Coupon && pvTabBarController())
                pvTabBarController()->setTabBarHidden(true);
            pushIfNavigated(std::move(screen), true);
            // Marking read happens only after the push, so a reply that opens no screen leaves the
            // row unread.
            opened(message.ID, reply);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
    Q_UNUSED(row);
}

void MessageViewController::opened(const QString &messageId, const QJsonObject &)
{
    // Only the first row with this ID whose mark is exactly "0" is changed. A row already read, or
    // gone from the list after a restart, changes nothing.
    for (MsgCenter &message : m_messageArray) {
        if (message.ID != messageId || message.isread != QLatin1String("0"))
            continue;
        const QString counter = messagedetails::counterOf(message);
        // The card's push counter is lowered only when the kind has a counter (coupons have none)
        // and the message names a card.
        if (!counter.isEmpty() && !message.cardid.isEmpty())
            LocalizePush::shareLocalizePush().updateLoaclCardId(message.cardid, counter);
        message.isread = QStringLiteral("1");
        tv()->reloadData();
        return;
    }
}

// The type menu

void MessageViewController::showMenuList()
{
    if (!m_msgTypeBtn || !m_menuList)
        return;
    // Each call flips the state: a selected button means the menu is open, so it closes with the
    // arrow down; otherwise it opens with the arrow up.
    const bool wasSelected = m_msgTypeBtn->isSelected();
    m_msgTypeBtn->setSelected(!wasSelected);
    m_arrowImageView->setImage(pf::Image::named(wasSelected ? kArrowDown : kArrowUp));
    m_menuList->show(!wasSelected);
}

void MessageViewController::didSelectMsgType(int type, const QString &name)
{
    pf::log("选择消息类型:index = %@", QString::number(type));
    // Type 4 switches to the unread list and leaves m_mainType as it was; any other type becomes
    // the main type of the ordinary list.
    if (type == 4) {
        m_unread = kUnread;
    } else {
        m_mainType = QString::number(type);
        m_unread = QStringLiteral("0");
    }
    m_msgTypeBtn->setTitle(name);
    // The menu closes before the restart asks for the chosen list's first page.
    showMenuList();
    restart();
}

void MessageViewController::didHiddenMenuList()
{
    // The menu hid itself, so the button and arrow are flipped back to the closed state.
    showMenuList();
}

// Read-all and the unread count

void MessageViewController::setTabBadge(int number)
{
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setBadgeNumber(number, kBadgeTab);
}

void MessageViewController::setAllMessageRead()
{
    hud::showLoading(QStringLiteral("正在处理"));
    LMMessageAPI::setAllMsgReadedWithBlockSuc(
        this,
        [this](const QString &, const QJsonObject &) {
            hud::hideLoadingWithSuc(QStringLiteral("操作成功"), 1.0);
            // After read-all the list restarts and the tab badge is cleared.
            restart();
            setTabBadge(0);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void MessageViewController::updateMessageCenterBubble()
{
    badges::fetchUnreadMessages(
        this,
        [this](int number) {
            // One or more unread messages reload the list and set the badge to the count; zero or
            // a negative count only clears the badge.
            if (number >= 1) {
                restart();
                setTabBadge(number);
            } else {
                setTabBadge(0);
            }
        },
        true);
}

void MessageViewController::backClicked()
{
    popIfNavigated(true);
}

void MessageViewController::backPressed(pf::Control *)
{
    // The back control takes the same path as backClicked.
    backClicked();
}
