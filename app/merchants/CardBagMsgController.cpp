/*
 * Lists one card's messages of types "msg", "vote" and "events" from a CardMsgFeed, which pages
 * them and signals pageArrived or pageFailed. Only the kCardMsg kind loads; any other kind ends
 * each load at once and shows no rows. Selecting a row opens the matching detail screen and
 * remembers it with its row, and refreshData later copies that screen's msg back into the feed.
 * Leaving the list, or a card-ad notification for this card, clears the card's counters. A
 * confirmed join reloads the list and posts a notification.
 */
#include "app/merchants/CardBagMsgController.h"

#include "app/common/AppStyle.h"
#include "app/common/NotificationNames.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/ActivityController.h"
#include "app/merchants/CardMsgCell.h"
#include "app/merchants/ConfirmAlert.h"
#include "app/merchants/CursorFooter.h"
#include "app/merchants/MsgAdController.h"
#include "app/merchants/VoteDetailController.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <QJsonDocument>

using replyrecord::text;

namespace {

// The counter kinds that clearCounters removes together.
const QStringList kCardMsgKinds = {QStringLiteral("c1"), QStringLiteral("c15"), QStringLiteral("c14")};

pf::Color cardMsgStateColour()
{
    return AppColor::secondaryText();
}

} // namespace

CardBagMsgController::CardBagMsgController(const QString &kind) : m_ownKind(kind)
{
    // The table exists from construction; viewDidLoad gives it its frame, data source and
    // delegate.
    setTv(new pf::TableView);
}

CardBagMsgController::~CardBagMsgController()
{
    // The table's data source and delegate are cleared so the table keeps no pointer to this
    // controller.
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void CardBagMsgController::setFeed(std::shared_ptr<CardMsgFeed> feed)
{
    // The old feed's signals are disconnected first, so a page it still delivers cannot reach this
    // list. A null feed leaves the list with no rows.
    if (m_feed)
        m_feed->disconnect(this);
    m_feed = std::move(feed);
    if (!m_feed)
        return;
    connect(m_feed.get(), &CardMsgFeed::pageArrived, this, &CardBagMsgController::pageArrived);
    connect(m_feed.get(), &CardMsgFeed::pageFailed, this, [this] { doneLoadingTableViewData(); });
}

void CardBagMsgController::setCard(const QString &bizCardID, const QString &cardID)
{
    // These are only used when ensureFeed makes a feed; once a feed exists, cardID returns the
    // feed's card ID.
    m_bizCardID = bizCardID;
    m_cardID = cardID;
}

QString CardBagMsgController::cardID() const
{
    return m_feed ? m_feed->cardID() : m_cardID;
}

void CardBagMsgController::ensureFeed()
{
    if (!m_feed)
        setFeed(std::make_shared<CardMsgFeed>(m_bizCardID, m_cardID));
}

void CardBagMsgController::viewDidLoad()
{
    const bool seven = pf::Screen::systemVersionNumber() >= 7.0f;
    pf::TableView *table = tv();
    // The height is 416, plus 88 on tall screens. Example: top 64 on version 7 with a tall screen
    // gives a table from 64 down to 568.
    table->setFrame(QRectF(0, seven ? 64 : 44, 320, 416 + (pf::Screen::isTall() ? 88 : 0)));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(m_ownKind == kCardMsg ? QStringLiteral("卡信息") : QStringLiteral("消息"), true);
    table->setTableFooterView(new pf::View);
    table->reloadData();
    if (loadMoreFooterView() && m_feed)
        loadMoreFooterView()->setHidden(m_feed->cursor().ended());
    // The rows loaded before the list was shown: the load-more footer goes under them.
    ListViewController::scrollViewDidScroll(table);
    // Registered with this controller as observer; the callback itself checks which card is meant.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AppNotification::kPushMsgCardAd, [this](const pf::Notification &n) { PushMsgCardAd(n); });
}

void CardBagMsgController::loadData()
{
    if (m_ownKind != kCardMsg) {
        // Other kinds load nothing, so the loading state ends at once.
        doneLoadingTableViewData();
        return;
    }
    ensureFeed();
    // If loadMore returns false, no request went out and no signal will come, so loading ends
    // here.
    if (!m_feed->loadMore())
        doneLoadingTableViewData();
}

void CardBagMsgController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    if (m_ownKind != kCardMsg) {
        doneLoadingTableViewData();
        return;
    }
    ensureFeed();
    const bool asked = m_feed->refresh();
    // The table is reloaded right after the refresh is requested, before any page arrives, and
    // only when the view exists.
    if (isViewLoaded())
        tv()->reloadData();
    if (!asked)
        doneLoadingTableViewData();
}

void CardBagMsgController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    // A feed whose cursor has ended closes the footer and sends nothing; without a feed, loadData
    // creates one.
    if (m_feed && cursorfooter::closeWhenEnded(this, m_feed->cursor()))
        return;
    loadData();
}

void CardBagMsgController::pageArrived()
{
    doneLoadingTableViewData();
    // The delegate gets the whole list after each page, even while the view is not loaded.
    if (CardBagMsgControllerDelegate *delegate = m_delegate.get())
        delegate->giveShopAdData(m_feed->dataArray());
    if (!isViewLoaded())
        return;
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(m_feed->cursor().ended());
    ListViewController::scrollViewDidScroll(tv());
}

void CardBagMsgController::clearCounters()
{
    const QString card = cardID();
    // Without a card ID there are no counters to remove.
    if (!card.isEmpty())
        LocalizePush::shareLocalizePush().removeBudgleCardId(card, kCardMsgKinds);
}

void CardBagMsgController::PushMsgCardAd(const pf::Notification &notification)
{
    // Only this list's own card: another card's counters stay until its own list is seen.
    const QString card = notification.userInfo.value(QStringLiteral("cardId")).toString();
    if (card.isEmpty() || card != cardID())
        return;
    clearCounters();
    // Reloads from the first page so new messages for this card appear.
    initLoading();
}

void CardBagMsgController::backPressed(pf::Control *)
{
    // The delegate hears about removed counters only when a card is known; the screen pops either
    // way.
    if (!cardID().isEmpty()) {
        clearCounters();
        if (CardBagMsgControllerDelegate *delegate = m_delegate.get())
            delegate->removeCellBubblesOfCardMsg();
    }
    popIfNavigated();
}

int CardBagMsgController::numberOfRowsInSection(pf::TableView *, int)
{
    // Other kinds, and a list without a feed, show no rows.
    return m_feed && m_ownKind == kCardMsg ? int(m_feed->dataArray().size()) : 0;
}

qreal CardBagMsgController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return m_ownKind == kCardMsg ? kRowHeight : 0;
}

void CardBagMsgController::fillCell(CardMsgCell *cell, const QJsonObject &entry)
{
    QRectF content = cell->lblContent()->frame();
    // The content width is set to 201 on every fill, whatever a reused cell had before.
    content.setWidth(201);
    cell->lblContent()->setFrame(content);
    const QString type = text(entry.value(QLatin1String("msg_type")));
    const QJsonValue isJoin =
        entry.value(QLatin1String("msg_extinfo")).toObject().value(QLatin1String("is_join"));
    pf::Button *state = cell->btnIsJoin();
    if (type == u"msg") {
        cell->lblKind()->setText(QStringLiteral("信息"));
        cell->IVKind()->setImage(pf::Image::named(QStringLiteral("msg_msg.png")));
        state->setHidden(true);
    } else if (type == u"vote") {
        cell->lblKind()->setText(QStringLiteral("投票"));
        cell->IVKind()->setImage(pf::Image::named(QStringLiteral("msg_vote.png")));
        state->setHidden(false);
        state->setBackgroundColor(cardMsgStateColour());
        // For a vote, 0 shows "未投票" and any other value shows "已投票".
        state->setTitle(pf::intValue(isJoin) == 0 ? QStringLiteral("未投票") : QStringLiteral("已投票"));
    } else if (type == u"events") {
        cell->lblKind()->setText(QStringLiteral("活动"));
        cell->IVKind()->setImage(pf::Image::named(QStringLiteral("msg_activity.png")));
        state->setHidden(false);
        // For an event, 0 and 3 use the shared grey state colour and 1 uses a blue one; other
        // values set neither title nor colour.
        switch (pf::intValue(isJoin)) {
        case 0:
            state->setTitle(QStringLiteral("不参加"));
            state->setBackgroundColor(cardMsgStateColour());
            break;
        case 3:
            state->setTitle(QStringLiteral("未表态"));
            state->setBackgroundColor(cardMsgStateColour());
            break;
        case 1:
            state->setTitle(QStringLiteral("已参加"));
            state->setBackgroundColor(pf::Color::rgb255(20, 110, 178));
            break;
        default:
            break;
        }
    }
    cell->lblContent()->setText(text(entry.value(QLatin1String("content"))));
    cell->lblDate()->setText(
        TimeCharge::longlongToDateTime(text(entry.value(QLatin1String("creationtime")))));
}

pf::TableViewCell *CardBagMsgController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    auto *cell =
        static_cast<CardMsgCell *>(tableView->dequeueReusableCellWithIdentifier(CardMsgCell::kIdentifier));
    if (!cell) {
        cell = new CardMsgCell;
        // Only a new cell gets the corner radius; a reused cell already has it.
        cell->btnIsJoin()->setCornerRadius(2);
    }
    // The row is checked against the feed, so a row past its end stays unfilled.
    if (m_ownKind == kCardMsg && m_feed && indexPath.row < m_feed->dataArray().size())
        fillCell(cell, m_feed->dataArray().at(indexPath.row));
    return cell;
}

void CardBagMsgController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (m_ownKind != kCardMsg || !m_feed || indexPath.row >= m_feed->dataArray().size())
        return;
    const QJsonObject entry = m_feed->dataArray().at(indexPath.row);
    pf::log("dic = %@", QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
    const QString type = text(entry.value(QLatin1String("msg_type")));
    std::unique_ptr<PVBaseViewController> detail;
    if (type == u"msg") {
        auto message = std::make_unique<MsgAdController>();
        message->initWithImgURL(text(entry.value(QLatin1String("imageurl"))),
                                text(entry.value(QLatin1String("content"))),
                                text(entry.value(QLatin1String("tid"))), shopName,
                                text(entry.value(QLatin1String("creationtime"))));
        detail = std::move(message);
    } else if (type == u"vote") {
        auto vote = std::make_unique<VoteDetailController>();
        vote->initWithMsg(entry);
        // Vote and activity screens report back through refreshData; the message screen gets no
        // delegate here.
        vote->setVoteDelegate(this);
        detail = std::move(vote);
    } else if (type == u"events") {
        auto activity = std::make_unique<ActivityController>();
        activity->initWithMsg(entry);
        activity->setActivityDelegate(this);
        detail = std::move(activity);
    } else {
        // An unknown type opens nothing and leaves the remembered screen and row unchanged.
        return;
    }
    detail->setTabBarScreen(tabBarScreen());
    // The screen and its row are kept so refreshData knows which feed entry to replace.
    m_opened = detail.get();
    m_openedRow = indexPath.row;
    pushIfNavigated(std::move(detail));
}

void CardBagMsgController::refreshData()
{
    // If nothing has been opened yet, or there is no feed, the list stays unchanged.
    if (!m_opened || !m_feed)
        return;
    QJsonObject changed;
    // Only vote and activity screens carry a changed msg; for an activity it holds the new
    // "is_join" that ActivityController wrote.
    if (const auto *vote = qobject_cast<const VoteDetailController *>(m_opened.data()))
        changed = vote->msg;
    else if (const auto *activity = qobject_cast<const ActivityController *>(m_opened.data()))
        changed = activity->msg;
    else
        return;
    // The whole entry at the remembered row is replaced, so fillCell then shows the new vote or
    // join state.
    m_feed->replaceEntry(m_openedRow, changed);
    if (isViewLoaded()) {
        tv()->reloadData();
        ListViewController::scrollViewDidScroll(tv());
    }
}

void CardBagMsgController::becomeMember(int row)
{
    // A row out of range, or an empty list, does nothing, so no alert appears.
    if (!m_feed || m_feed->dataArray().isEmpty() || row < 0 || row >= m_feed->dataArray().size())
        return;
    const QJsonObject entry = m_feed->dataArray().at(row);
    const QString bid = text(entry.value(QLatin1String("bid")));
    const QString cardId = text(entry.value(QLatin1String("cardId")));
    confirmalert::show(QStringLiteral("提示"), QStringLiteral("是否加入会员?"), this, [this, bid, cardId] {
        // An entry without "cardId" closes the alert and sends no request.
        if (cardId.isEmpty())
            return;
        hud::showLoading(QStringLiteral("正在提交数据......"));
        // The platform takes the merchant's own card for "0".
        LMMemberCardAPI::joinMemberWithBID(
            bid, QStringLiteral("0"), this,
            [this](const QString &, const QJsonObject &reply) {
                // Only a non-empty reply with result 0 counts as success.
                if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
                    return;
                hud::hideLoadingWithSuc(QStringLiteral("添加成功"), 0.5);
                // Reloads the list and posts the became-member notification for other screens.
                initLoading();
                pf::NotificationCenter::defaultCenter().post(AppNotification::kBecameMemberFromCardBagMsg);
            },
            [](const QString &, const pf::HttpError &error) {
                hud::hideLoadingWithErr(error.description, 1.0);
            });
    });
}

void CardBagMsgController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Forwards to ListViewController unchanged.
    ListViewController::scrollViewDidScroll(scrollView);
}

void CardBagMsgController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
