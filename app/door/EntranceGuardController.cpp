/*
 * Runs the door-access hub: viewDidLoad builds the header, tab buttons and table, then shows the
 * application list. Each list is cached in an optional. switchList shows a cached list at once, or
 * marks an empty one as present and calls initLoading, whose reloadTableViewDataSource fetches the
 * list that m_isReplyTable names. A fetch redisplays only if its list is still the one chosen.
 * Detail screens and notifications call back to drop or reload a list, and back closes the picker
 * first, then the box, then the screen.
 */
#include "app/door/EntranceGuardController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/NotificationNames.h"
#include "app/door/AccessDetailsController.h"
#include "app/door/AccessRecord.h"
#include "app/door/ApplyDetailController.h"
#include "app/door/CommunityPicker.h"
#include "app/door/EntranceHelpPage.h"
#include "app/door/EntranceReplyCell.h"
#include "app/door/ReplyViewController.h"
#include "app/net/LMEntranceAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/TitleBar.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/UIViewHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/http/HttpError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

// The table starts below the 64-point bar and the 100-point header.
constexpr qreal kListTop = 64 + 100;

pf::Button *tabButton(pf::View *parent, const QRectF &frame, const QString &title)
{
    auto *button = pf::add(parent, new pf::Button(frame),
                           {.background = pf::Color::whiteColor(),
                            .textColor = AppColor::brand(),
                            .font = pf::Font::systemFont(15)});
    button->setTitle(title);
    return button;
}

// "isgranted" read as text or number; none when the reply has no usable value.
std::optional<int> grantedValue(const QJsonObject &reply)
{
    const QJsonValue value = reply.value(QLatin1String("isgranted"));
    // Numbers are truncated toward zero, so 1.5 counts as 1 and keeps granting on.
    if (value.isDouble())
        return int(value.toDouble());
    // Whitespace-only text counts as no value; any other text goes through pf::intValue.
    if (value.isString() && !value.toString().trimmed().isEmpty())
        return pf::intValue(value.toString());
    return std::nullopt;
}

} // namespace

EntranceGuardController::EntranceGuardController()
{
    // The table exists from construction, so viewDidLoad and the destructor can always reach tv().
    setTv(new pf::TableView);
}

EntranceGuardController::~EntranceGuardController()
{
    // Observers are removed and the delegate links cleared, so the table and text views no longer
    // point at this controller once it is gone.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
    if (m_boxSearch)
        m_boxSearch->setDelegate(nullptr);
    if (m_boxMemo)
        m_boxMemo->setDelegate(nullptr);
}

void EntranceGuardController::viewWillAppear(bool animated)
{
    ListViewController::viewWillAppear(animated);
    // The tab bar is hidden on each appearance, not just the first.
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void EntranceGuardController::viewDidLoad()
{
    pf::View *root = view();
    const qreal bottom = pf::Screen::bounds().height();
    pf::TableView *table = tv();
    // The table fills from y 164 to the screen bottom; for example, a 568-point screen gives 404
    // points.
    table->setFrame(QRectF(0, kListTop, 320, bottom - kListTop));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setDataSource(this);
    table->setDelegate(this);
    root->addSubview(table);
    ListViewController::viewDidLoad();
    // Each list comes whole, so nothing is loaded by pulling up.
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(true);

    const TitleBar bar = TitleBar::add(root, {.title = kTitle, .width = 0, .backButton = true},
                                       [this](pf::Control *) { back(); });
    // The title label is kept so the box can retitle the bar and hideBox can restore kTitle.
    m_titleLbl = bar.title;
    checkAuthGranted();
    prepareCommunity();
    m_openBox = false;
    m_isReplyTable = false;
    m_authTimeInterval = QStringLiteral("0");
    // The application list's cache is still empty here, so this first display starts its fetch.
    prepareLayout();
    showApplyList();
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // A successful re-grant elsewhere reloads the reply list; a community change rechecks granting
    // and refetches communities.
    center.addObserver(this, AppNotification::kAccessAgainSuccess,
                       [this](const pf::Notification &) { accessHandleCompleted(); });
    center.addObserver(this, AppNotification::kCommunityChange,
                       [this](const pf::Notification &notification) { communityChange(notification); });
}

void EntranceGuardController::prepareLayout()
{
    pf::View *root = view();
    m_headerView =
        pf::add(root, new pf::View(QRectF(0, 64, 320, 100)), {.background = AppColor::baseBackground()});
    m_applyBtn = pf::add(m_headerView.data(), new pf::Button(QRectF(20, 10, 135, 40)),
                         {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(16)});
    m_applyBtn->setTitle(QStringLiteral("申请授权"));
    m_applyBtn->setBackgroundImage(pf::Image::named(QStringLiteral("entrance_btn_apply.png")));
    m_applyBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { applyEntranceGuardSystem(); });
    m_accessBtn = pf::add(m_headerView.data(), new pf::Button(QRectF(165, 10, 135, 40)),
                          {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(16)});
    m_accessBtn->setTitle(QStringLiteral("授权"));
    m_accessBtn->setBackgroundImage(pf::Image::named(QStringLiteral("entrance_btn_access.png")));
    m_accessBtn->addTarget(pf::Control::TouchUpInside,
                           [this](pf::Control *) { accessEntranceGuardSystem(); });
    // The no-access label shares the y 60 row with the two tabs and only shows when hideGranting
    // hides them.
    m_lblNoAccess = pf::add(m_headerView.data(),
                            new pf::Label(QRectF(0, 60, 320, 40), QStringLiteral("您暂无授权他人的权限")),
                            {.textColor = pf::Color::gray(),
                             .font = pf::Font::systemFont(14),
                             .alignment = Qt::AlignCenter,
                             .hidden = true});
    m_applyListBtn = tabButton(m_headerView.data(), QRectF(0, 60, 160, 40), QStringLiteral("我的申请"));
    m_applyListBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showApplyList(); });
    m_accessListBtn = tabButton(m_headerView.data(), QRectF(160, 60, 160, 40), QStringLiteral("我的授权"));
    m_accessListBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showReplyList(); });

    // The help button sits at y 25 on system 7 or later and at y 5 otherwise.
    const qreal helpY = pf::Screen::systemVersionNumber() >= 7.0f ? 25 : 5;
    m_helpBtn = pf::add(root, new pf::Button(QRectF(255, helpY, 55, 33)));
    m_helpBtn->setClipsToBounds(true);
    auto *helpImage = pf::add(m_helpBtn.data(), new pf::ImageView(QRectF(25, 7, 19, 19)));
    helpImage->setImage(pf::Image::named(QStringLiteral("entrance_help.png")));
    m_helpBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { help(); });
    tv()->setTableFooterView(new pf::View);

    // The box and picker are added last, so they lie above the header and table.
    createBoxView();
    createCommunityTable();
}

void EntranceGuardController::checkAuthGranted()
{
    LMEntranceAPI::checkAuthorizationLimitWithBlockSuc(
        this,
        [this](const QString &, const QJsonObject &reply) {
            // Only an answer that says "not 1" takes granting away; no answer leaves the hub as it was.
            const std::optional<int> granted = grantedValue(reply);
            // For example, 0 or "0" hides granting; 1, "1", a missing key or blank text leaves it
            // as it is.
            if (granted && *granted != 1)
                hideGranting();
        },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
}

void EntranceGuardController::hideGranting()
{
    // Nothing clears this flag again: the tabs stay hidden and the grant button stays disabled
    // while the hub lives.
    m_grantHidden = true;
    m_applyListBtn->setHidden(true);
    m_accessListBtn->setHidden(true);
    m_lblNoAccess->setHidden(false);
    m_accessBtn->setUserInteractionEnabled(false);
    m_accessBtn->setBackgroundImage(pf::Image::named(QStringLiteral("entrance_access_no.png")));
}

void EntranceGuardController::showApplyList()
{
    switchList(false);
}

void EntranceGuardController::showReplyList()
{
    switchList(true);
}

void EntranceGuardController::switchList(bool replyList)
{
    // The chosen tab gets the pressed image and the other tab's image is cleared.
    pf::Button *shown = replyList ? m_accessListBtn.data() : m_applyListBtn.data();
    pf::Button *other = replyList ? m_applyListBtn.data() : m_accessListBtn.data();
    shown->setBackgroundImage(pf::Image::named(QStringLiteral("entrance_options_down.png")));
    other->setBackgroundImage(pf::Image());
    m_isReplyTable = replyList;
    // A reference to the chosen cache, so the assignment below fills the member itself.
    std::optional<QJsonArray> &list = replyList ? m_replyArray : m_applyArray;
    // A cached list is shown as it is, even when empty, without a request.
    if (list) {
        m_dataArray = *list;
        tv()->reloadData();
        return;
    }
    // The cache is set to an empty array before loading, so a second tap during the fetch shows it
    // empty instead of loading again.
    list = QJsonArray();
    initLoading();
}

void EntranceGuardController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // The display is emptied before fetching, so rows of the previous list are not shown
    // meanwhile.
    m_dataArray = QJsonArray();
    tv()->reloadData();
    if (m_isReplyTable)
        replyList();
    else
        applyHistoryList();
}

void EntranceGuardController::loadMoreTableViewDataSource()
{
    // Each list comes whole: there is nothing more to load.
    ListViewController::loadMoreTableViewDataSource();
    doneLoadingTableViewData();
}

void EntranceGuardController::applyHistoryList()
{
    // The cache is reset before the request. A failed fetch therefore leaves an empty array, which
    // later switches show as it is.
    m_applyArray = QJsonArray();
    LMEntranceAPI::getListOfApplyWithBlockSuc(
        this,
        [this](const QString &, const QJsonObject &reply) {
            doneLoadingTableViewData();
            // Records are appended in the order received; a missing or non-array "list" adds none.
            for (const QJsonValue &record : reply.value(QLatin1String("list")).toArray())
                m_applyArray->append(record);
            // An answer for a list no longer chosen waits in the cache until that tab is shown.
            if (!m_isReplyTable)
                showApplyList();
        },
        [this](const QString &, const pf::HttpError &error) {
            doneLoadingTableViewData();
            hud::showErrMsg(error.description, 1.0);
        });
}

void EntranceGuardController::replyList()
{
    m_replyArray = QJsonArray();
    LMEntranceAPI::authorizationListWithBlockSuc(
        this,
        [this](const QString &, const QJsonObject &reply) {
            doneLoadingTableViewData();
            for (const QJsonValue &record : reply.value(QLatin1String("list")).toArray())
                m_replyArray->append(record);
            if (m_isReplyTable)
                showReplyList();
        },
        [this](const QString &, const pf::HttpError &error) {
            doneLoadingTableViewData();
            hud::showErrMsg(error.description, 1.0);
        });
}

int EntranceGuardController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

pf::TableViewCell *EntranceGuardController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                  const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<EntranceReplyCell *>(
        tableView->dequeueReusableCellWithIdentifier(EntranceReplyCell::kIdentifier));
    if (!cell)
        cell = new EntranceReplyCell;
    // A row beyond the data keeps the reused cell's old content rather than reading out of range.
    if (indexPath.row < m_dataArray.size())
        cell->setRecord(m_dataArray.at(indexPath.row).toObject(), m_isReplyTable);
    return cell;
}

qreal EntranceGuardController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return EntranceReplyCell::kHeight;
}

void EntranceGuardController::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                      const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row >= m_dataArray.size())
        return;
    const QJsonObject record = m_dataArray.at(indexPath.row).toObject();
    // Reply list type "1" opens ReplyViewController and type "2" opens AccessDetailsController.
    // Application list type "1" opens ApplyAuthoryDetailController and type "2" opens
    // ApplyDetailController. Any other type opens nothing. Each screen reports back through this
    // delegate.
    const QString type = AccessRecord::text(record, "type");
    if (m_isReplyTable && type == QLatin1String("1")) {
        auto screen = ReplyViewController::initWithDetails(record);
        screen->setDelegate(this);
        pushIfNavigated(std::move(screen));
    } else if (m_isReplyTable && type == QLatin1String("2")) {
        auto screen = AccessDetailsController::initWithAccessDetails(record);
        screen->setDelegate(this);
        pushIfNavigated(std::move(screen));
    } else if (type == QLatin1String("1")) {
        auto screen = ApplyAuthoryDetailController::initWithDic(record);
        screen->setDelegate(this);
        pushIfNavigated(std::move(screen));
    } else if (type == QLatin1String("2")) {
        auto screen = ApplyDetailController::initWithDic(record);
        screen->setDelegate(this);
        pushIfNavigated(std::move(screen));
    }
}

void EntranceGuardController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Passed on unchanged to ListViewController.
    ListViewController::scrollViewDidScroll(scrollView);
}

void EntranceGuardController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}

// Records which list to show, then initLoading fetches that list afresh through
// reloadTableViewDataSource.
void EntranceGuardController::reloadListAfterChange(bool replyList)
{
    m_isReplyTable = replyList;
    initLoading();
}

void EntranceGuardController::approveHandleCompleted()
{
    // Approving an application and re-granting access both change the reply list;
    // applyHandleCompleted reloads the application list instead.
    reloadListAfterChange(true);
}

void EntranceGuardController::accessHandleCompleted()
{
    reloadListAfterChange(true);
}

void EntranceGuardController::applyHandleCompleted()
{
    reloadListAfterChange(false);
}

void EntranceGuardController::communityChange(const pf::Notification &)
{
    checkAuthGranted();
    prepareCommunity();
    // The picker is reloaded now, before the new list arrives, so it shows the list as
    // prepareCommunity cleared it.
    if (m_communityControl)
        m_communityControl->reloadData();
}

void EntranceGuardController::applyAgain(const pf::View *sender)
{
    // A tag of kApplyAgainTag + 2 names row 2. A null sender gives -1, which is rejected with the
    // other out-of-range rows.
    const qsizetype row = sender ? qsizetype(sender->tag()) - kApplyAgainTag : -1;
    if (row < 0 || row >= m_dataArray.size())
        return;
    const QJsonObject record = m_dataArray.at(row).toObject();
    if (record.isEmpty())
        return;
    const QString cid = AccessRecord::text(record, "cid");
    const QString memo = AccessRecord::text(record, "memo");
    m_requests.send(
        kApplyAgainRequest, {.loading = kApplyingAgain, .seconds = 2.0},
        [cid, memo](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            LMEntranceAPI::applyWithCID(cid, memo, context, std::move(suc), std::move(failure));
        },
        [this](const QJsonObject &) {
            // After success the application list is refetched and shown, even if the reply list
            // was on screen.
            m_applyArray.reset();
            showApplyList();
        });
}

void EntranceGuardController::back()
{
    // Back closes the innermost layer first: the picker, then the box, and only then the screen.
    if (m_communityControl && m_communityControl->isShown())
        showCommunityTable(false);
    else if (m_openBox)
        hideBox();
    else
        popIfNavigated(true);
}

void EntranceGuardController::backPressed(pf::Control *)
{
    back();
}

void EntranceGuardController::help()
{
    // A page that is not registered for EntranceHelpPage::kScreen comes back empty, and then
    // nothing is pushed.
    if (std::unique_ptr<pf::ViewController> page =
            pf::ScreenRegistry::shared().create(EntranceHelpPage::kScreen))
        pushIfNavigated(std::move(page));
}

CommunityPicker *EntranceGuardController::communityPicker() const
{
    return m_communityControl;
}
