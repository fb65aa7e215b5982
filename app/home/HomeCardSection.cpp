/*
 * Drives section 1 of the home table for HomeViewController. loadMemberCards first fills the cards
 * from the per-user cache, then loadCardList asks the server, caches the reply and sorts the cards
 * by unread push count. When the server returns no cards, recommendCardCache switches to
 * recommendations: it uses their own one-day cache, or fetches them through recommendMemberCards.
 * m_hasCard decides which list the table methods read, and an empty list of that kind yields one
 * placeholder row. Card rows use m_menu as their swipe delegate, and its deleteCard callback leads
 * back to deleteMemberCard.
 */
#include "app/home/HomeCardSection.h"

#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/ShareCache.h"
#include "app/common/StringHelper.h"
#include "app/home/HomeViewController.h"
#include "app/home/NoCell.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/MerchantEntry.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "app/merchants/records/SearchCardCell.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/SelectedBgView.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <algorithm>

namespace {

// Cache name prefixes. cacheKey appends the user's ID, so for a user with ID 42 the cards live
// under "homecards_42" and each user keeps separate lists.
const QString kHomeCards = QStringLiteral("homecards");
const QString kRecommendCards = QStringLiteral("recommendcards");
// One reuse identifier per cell class, so the static_cast applied to a dequeued cell in cellForRow
// matches the class that was registered under that identifier.
const QString kMemberCardCell = QStringLiteral("MemberCardCell");
const QString kSearchCardCell = QStringLiteral("SearchCardCell");
const QString kNoCell = QStringLiteral("noCell");

// Reads every reply field that is shown (card id, picture URL, card name, address) through
// replyrecord::text.
QString text(const QJsonValue &value)
{
    return replyrecord::text(value);
}

// The URL is passed on only when StringHelper accepts it as a picture. Otherwise the empty URL is
// set, so a reused cell does not keep the URL of the row it showed before.
void loadPicture(NetImageView *view, const QString &url)
{
    if (StringHelper::complyWithTheRulesOfImage(url))
        view->setImageURL(QUrl(url));
    else
        view->setImageURL(QUrl());
}

} // namespace

// The menu gets lambdas rather than pointers. The table and the screen's root view are looked up
// through m_home each time they are needed, and a delete request comes back to deleteMemberCard.
HomeCardSection::HomeCardSection(HomeViewController *home)
    : m_home(home), m_menu({.table = [this] { return table(); },
                            .screen = [this] { return m_home->view(); },
                            .deleteCard = [this](MemberCardCell *cell) { deleteMemberCard(cell); }})
{}

HomeCardSection::~HomeCardSection() = default;

pf::TableView *HomeCardSection::table() const
{
    // The home screen's table. Every caller in this file checks it for null before using it.
    return m_home->tv();
}

void HomeCardSection::emptyCardsArray()
{
    // Empties both lists but leaves m_hasCard unchanged; each caller sets the mode itself.
    m_cards.clear();
    m_recommendations = {};
}

void HomeCardSection::reloadTable()
{
    if (pf::TableView *t = table())
        t->reloadData();
}

void HomeCardSection::clear()
{
    // The open menu is closed without animation before the rows are emptied and reloaded, so no
    // menu stays open over a row that is about to go.
    m_menu.hideMenuOptionsAnimated(false);
    emptyCardsArray();
    m_hasCard = false;
    m_loadingCard = false;
    reloadTable();
}

// Loading

void HomeCardSection::loadMemberCards()
{
    // Without a stored user nothing loads, since the cache key and the request both depend on that
    // user.
    if (!LMUserDetail::getUserDetail())
        return;
    const QString key = m_home->cacheKey(kHomeCards);
    // Cached cards show at once. The request made below replaces them when it answers, whether or
    // not there was a cache.
    if (ShareCache::hasArrayCahceForKey(key)) {
        emptyCardsArray();
        for (const QJsonValue &entry : ShareCache::getArrayCacheForKey(key))
            m_cards.append(std::make_shared<MemberCard>(MemberCard::initWithMemberCard(entry.toObject())));
        // An empty cached list keeps the section out of card mode until the server answers.
        m_hasCard = !m_cards.isEmpty();
        reloadTable();
    }
    loadCardList();
}

void HomeCardSection::loadCardList()
{
    // While this flag is set, refreshBadges skips sorting. The success path sorts once the new
    // list is in.
    m_loadingCard = true;
    LMMemberCardAPI::getListOfMemberCardWithBlockSuc(
        this,
        [this](const QString &, const QJsonObject &reply) {
            const QString key = m_home->cacheKey(kHomeCards);
            // The reply replaces the cached cards instead of adding to them, and any leftover
            // recommendations are dropped as well.
            emptyCardsArray();
            // Raw JSON kept in server order, so the cache holds exactly what loadMemberCards
            // rebuilds cards from on the next start.
            QJsonArray kept;
            const QJsonValue list = reply.value(QLatin1String("CardList"));
            // A null or missing "CardList" is handled like an empty one and leads to the
            // recommendations branch.
            if (!ISNull::isNilOfSender(list)) {
                for (const QJsonValue &entry : list.toArray()) {
                    kept.append(entry);
                    m_cards.append(
                        std::make_shared<MemberCard>(MemberCard::initWithMemberCard(entry.toObject())));
                }
            }
            // With cards, the reply is cached for the next start. With none, the cache entry is
            // removed so an old list cannot reappear, and the section switches to recommendations.
            if (!m_cards.isEmpty()) {
                m_hasCard = true;
                ShareCache::setArrayCache(kept, key);
            } else {
                ShareCache::removeCacheForKey(key);
                m_hasCard = false;
                recommendCardCache();
            }
            // Cleared before the reload, so later badge refreshes may sort again.
            m_loadingCard = false;
            reloadTable();
            // The sort reloads the table a second time, now in badge order.
            if (m_hasCard)
                sortCardByPushMsgCount();
        },
        [this](const QString &, const pf::HttpError &) {
            // On failure a cached card list stays on screen in card mode. Only when there is no
            // cache does the section fall back to recommendations.
            m_loadingCard = false;
            if (!ShareCache::hasArrayCahceForKey(m_home->cacheKey(kHomeCards))) {
                m_hasCard = false;
                recommendCardCache();
            }
        });
}

void HomeCardSection::sortCardByPushMsgCount()
{
    // Sorting needs a logged-in user, a table to reload and at least one card.
    if (!LMUserDetail::isLogin() || !table() || m_cards.isEmpty())
        return;
    const LocalizePush &counters = LocalizePush::shareLocalizePush();
    for (const std::shared_ptr<MemberCard> &card : m_cards)
        card->pushcount = QString::number(counters.getHomeBadgle(text(card->cardid)));
    // Counts compare as numbers; cards with equal counts keep their order.
    std::stable_sort(m_cards.begin(), m_cards.end(), [](const auto &a, const auto &b) {
        // For example, counts 0, 5, 0, 2 become 5, 2, 0, 0, with the two zero cards in their
        // earlier order.
        return pf::intValue(a->pushcount) > pf::intValue(b->pushcount);
    });
    reloadTable();
}

void HomeCardSection::refreshBadges()
{
    // Recommendation mode has nothing to sort. A list that is still loading gets sorted by
    // loadCardList when it arrives.
    if (!m_loadingCard && m_hasCard)
        sortCardByPushMsgCount();
}

void HomeCardSection::recommendCardCache()
{
    // The cards are emptied too. Every caller in this file has already set m_hasCard to false.
    emptyCardsArray();
    const QString key = m_home->cacheKey(kRecommendCards);
    // A cached list, stored for one day by recommendMemberCards, is shown without asking the
    // server.
    if (ShareCache::hasArrayCahceForKey(key)) {
        m_recommendations = ShareCache::getArrayCacheForKey(key);
        reloadTable();
        return;
    }
    recommendMemberCards();
}

void HomeCardSection::recommendMemberCards()
{
    // Asks from last ID "0". The entries of the reply's "list" are added to m_recommendations.
    LMMemberCardAPI::getRecommendCardWithLastID(
        QStringLiteral("0"), QStringLiteral("5"), this,
        [this](const QString &, const QJsonObject &reply) {
            const QJsonValue list = reply.value(QLatin1String("list"));
            if (!ISNull::isNilOfSender(list)) {
                // Entries are appended, so the list must be empty beforehand, as
                // recommendCardCache leaves it.
                for (const QJsonValue &entry : list.toArray())
                    m_recommendations.append(entry);
            }
            const QString key = m_home->cacheKey(kRecommendCards);
            // A non-empty list is cached for one day. An empty one removes the entry, so the next
            // call asks the server again.
            if (!m_recommendations.isEmpty())
                ShareCache::setArrayCacheWithDays(m_recommendations, key, 1);
            else
                ShareCache::removeCacheForKey(key);
            reloadTable();
        },
        [](const QString &, const pf::HttpError &) {});
}

// The table

int HomeCardSection::numberOfRows() const
{
    // Counts the list of the current mode. An empty list still gives one row, the placeholder:
    // card mode with 0 cards gives 1 row, with 3 cards gives 3 rows.
    const qsizetype count = m_hasCard ? m_cards.size() : m_recommendations.size();
    return count == 0 ? 1 : int(count);
}

qreal HomeCardSection::heightForRow() const
{
    // Only the placeholder row is taller; card rows and recommendation rows share kCardRowHeight.
    const bool empty = m_hasCard ? m_cards.isEmpty() : m_recommendations.isEmpty();
    return empty ? kEmptyRowHeight : kCardRowHeight;
}

pf::View *HomeCardSection::headerView() const
{
    // A new header view is built on every call, with the title chosen by the current mode.
    auto *header =
        pf::setProps(new pf::View(QRectF(0, 0, 320, kHeaderHeight)), {.background = pf::Color::whiteColor()});
    header->setClipsToBounds(true);
    pf::add(header,
            new pf::Label(QRectF(10, 3, 200, 21),
                          m_hasCard ? QStringLiteral("我的会员卡") : QStringLiteral("推荐商户")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(14)});
    // The "more" button appears only in card mode.
    if (m_hasCard) {
        auto *more = pf::add(header, new pf::Button(QRectF(250, 0, 60, kHeaderHeight)),
                             {.textColor = pf::Color::darkGray(),
                              .font = pf::Font::systemFont(13),
                              .alignment = Qt::AlignRight});
        more->setTitle(QStringLiteral("更多"));
        // The button can outlive this call. The QPointer turns a tap made after the home screen is
        // gone into a no-op, and the section is looked up again through the screen.
        QPointer<HomeViewController> home(m_home);
        more->addTarget(pf::Control::TouchUpInside, [home](pf::Control *) {
            if (home)
                home->cardSection()->showMoreCards();
        });
    }
    return header;
}

pf::TableViewCell *HomeCardSection::cellForRow(pf::TableView *table, int row)
{
    const bool empty = m_hasCard ? m_cards.isEmpty() : m_recommendations.isEmpty();
    if (empty) {
        // Each kind of cell sets the separator style for the whole table, so the style follows the
        // most recently made cell.
        table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
        pf::TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kNoCell);
        return cell ? cell : new NoCell(pf::TableViewCell::Style::Default, kNoCell);
    }
    if (m_hasCard) {
        table->setSeparatorStyle(pf::TableView::SeparatorStyle::SingleLine);
        // The cast is sound because only MemberCardCell objects are created under kMemberCardCell.
        auto *cell = static_cast<MemberCardCell *>(table->dequeueReusableCellWithIdentifier(kMemberCardCell));
        if (!cell) {
            cell = new MemberCardCell(kMemberCardCell);
            // The delegate and selected background are set only when the cell is created; dequeued
            // cells keep them.
            cell->setDelegate(&m_menu);
            cell->setSelectedBackgroundView(new SelectedBgView(cell->contentView()->bounds()));
        }
        fillCardCell(cell, row);
        return cell;
    }
    auto *cell = static_cast<SearchCardCell *>(table->dequeueReusableCellWithIdentifier(kSearchCardCell));
    if (!cell) {
        cell = new SearchCardCell(kSearchCardCell);
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    }
    fillRecommendationCell(cell, row);
    return cell;
}

void HomeCardSection::fillCardCell(MemberCardCell *cell, int row)
{
    // The tag is set on every fill, so a reused cell never keeps the tag of its earlier row.
    cell->setTag(row + 999);
    CardSwipeMenu::fillCardCell(cell, m_cards.at(row));
}

void HomeCardSection::fillRecommendationCell(pf::TableViewCell *tableCell, int row)
{
    auto *cell = static_cast<SearchCardCell *>(tableCell);
    const QJsonObject entry = m_recommendations.at(row).toObject();
    // The layout changes are applied on every fill, not only at creation, so every cell shown here
    // gets the three-line, 35-point intro.
    cell->markLbl()->setHidden(true);
    QRectF intro = cell->introLbl()->frame();
    intro.setHeight(35);
    cell->introLbl()->setFrame(intro);
    cell->introLbl()->setNumberOfLines(3);
    const QJsonValue bizcard = entry.value(QLatin1String("bizcard"));
    // A null "bizcard" clears both the picture and the name, so a reused cell shows nothing from
    // its earlier row.
    if (ISNull::isNilOfSender(bizcard)) {
        cell->contentImg()->setImageURL(QUrl());
        cell->nameLbl()->setText(QString());
    } else {
        const QJsonObject card = bizcard.toObject();
        loadPicture(cell->contentImg(), text(card.value(QLatin1String("frontimageurl"))));
        cell->nameLbl()->setText(text(card.value(QLatin1String("cardname"))));
    }
    cell->introLbl()->setText(text(entry.value(QLatin1String("address"))).trimmed());
}

void HomeCardSection::didSelectRow(pf::TableView *table, int row)
{
    // Deselects without animation before either branch runs, so the row does not stay highlighted
    // when a screen opens.
    table->deselectRowAtIndexPath(pf::IndexPath{kSection, row}, false);
    const bool empty = m_hasCard ? m_cards.isEmpty() : m_recommendations.isEmpty();
    // The placeholder row opens the merchant search in both modes.
    if (empty) {
        m_home->searchBiz();
        return;
    }
    if (m_hasCard) {
        const std::shared_ptr<MemberCard> &card = m_cards.at(row);
        // The card screen receives only the card's id, types and bid, copied into a new
        // OnlineCardCardList.
        auto online = std::make_shared<OnlineCardCardList>();
        online->onlinecardid = card->cardid;
        online->cardtypes = card->cardtypes;
        online->bid = card->bid;
        // Given the tab frame and shown without hiding the tab bar.
        m_home->openScreen(QStringLiteral("NetCardController"),
                           {{QStringLiteral("onlineCardCardList"), QVariant::fromValue(online)}}, true,
                           false);
        return;
    }
    // A null recommendation entry is ignored.
    const QJsonValue entry = m_recommendations.at(row);
    if (!ISNull::isNilOfSender(entry))
        openRecommendation(entry.toObject());
}

void HomeCardSection::openRecommendation(const QJsonObject &entry)
{
    const MerchantEntry merchant = MerchantEntry::fromListEntry(entry);
    // A merchant whose card the user holds already opens nothing from here.
    if (merchant.holdsCard)
        return;
    // Opened without the tab frame, and the tab bar is hidden first.
    m_home->openScreen(QStringLiteral("RecomandCardController"), merchant.recommendedCardValues(), false,
                       true);
}

void HomeCardSection::showMoreCards()
{
    // Passes whichever list the current mode shows. The header offers the button only in card
    // mode.
    QVariant list = m_hasCard ? QVariant::fromValue(m_cards) : QVariant::fromValue(m_recommendations);
    m_home->openScreen(QStringLiteral("MemberCardController"), {{QStringLiteral("cardsArray"), list}}, true,
                       true);
}

bool HomeCardSection::shouldHighlightRow(pf::TableView *table, int row)
{
    return m_menu.shouldHighlightRow(table, row);
}

void HomeCardSection::deleteMemberCard(MemberCardCell *cell)
{
    // The cell's own card is the one removed: rows are deleted without a reload, so the row numbers the
    // other cells were given go stale after the first deletion.
    QPointer<HomeCardSection> self(this);
    CardSwipeMenu::confirmDeletion(cell->card(), this, [self](const std::shared_ptr<MemberCard> &card) {
        if (!self)
            return;
        // The card is found by shared_ptr identity. A card already removed, or a list reloaded
        // with new objects in the meantime, gives -1 and nothing happens.
        const qsizetype index = self->m_cards.indexOf(card);
        if (index < 0 || !self->m_hasCard)
            return;
        self->m_cards.removeAt(index);
        // While cards remain, only that one row is removed with animation. Deleting the last card
        // ends card mode and shows recommendations.
        if (!self->m_cards.isEmpty()) {
            if (pf::TableView *t = self->table())
                t->deleteRowsAtIndexPaths({pf::IndexPath{kSection, int(index)}},
                                          pf::TableView::RowAnimation::Automatic);
            return;
        }
        self->m_hasCard = false;
        self->recommendCardCache();
    });
}
