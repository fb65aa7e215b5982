/*
 * Shows the results of one search as a table that grows page by page below a search bar.
 * reloadTableViewDataSource and search start over from the first page, while
 * loadMoreTableViewDataSource asks for the page after the stored cursor. Both paths fetch through
 * loadPage, whose reply closures drop any answer stamped with an older m_generation, so a refresh
 * or new search made while a page is in flight does not mix old rows into the new list. Rows are
 * JSON objects kept in m_cardArray; the data-source methods read them, and a tap turns one into a
 * MerchantEntry to choose the screen to open.
 */
#include "app/merchants/search/SearchListController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/StringHelper.h"
#include "app/merchants/CursorFooter.h"
#include "app/merchants/records/MerchantEntry.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/merchants/records/SearchCardCell.h"
#include "app/merchants/search/SearchBar.h"
#include "app/merchants/search/SearchListDelegate.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/views/SelectedBgView.h"
#include "app/views/UILabelResizeFrame.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

#include <QUrl>

SearchListController::SearchListController(const QString &searchWord) : m_searchWord(searchWord)
{
    setTitle(QStringLiteral("搜索结果"));
}

void SearchListController::viewDidLoad()
{
    // The top offset is 64 on system version 7 and later and 44 before; the table starts 54 points
    // lower, leaving room for the search bar placed at top + 10.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The table fills the rest of the screen: on a 568-point-tall screen with version 7, 568 - 64
    // - 54 = 450.
    const qreal height = pf::Screen::bounds().height() - top - 54;
    auto *table = pf::add(view(), new pf::TableView(QRectF(0, top + 54, 320, height)),
                          {.background = pf::Color::whiteColor()});
    table->setDataSource(this);
    table->setDelegate(this);
    setTv(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("搜索结果"), true);
    UITableViewRemoveExcessLine::tableViewRemoveExcessLine(table);
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        table->setSeparatorInset({});
    // The bar's callback runs search(); the field is kept because every later load reads the typed
    // text from it, not m_searchWord, which only fills the field at first.
    const SearchBar bar = SearchBar::add(view(), QPointF(10, top + 10), [this] { search(); });
    m_searchText = bar.field;
    m_searchBtn = bar.button;
    m_searchText->setText(m_searchWord);
    m_cardArray = {};
    initLoading();
}

void SearchListController::backPressed(pf::Control *)
{
    leave(true);
}

void SearchListController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // Bumping the generation first makes loadPage's closures drop any reply still in flight for
    // the previous list.
    ++m_generation;
    m_cardArray = {};
    // A reset cursor makes the next request ask for the first page.
    m_cursor.reset();
    // The table is redrawn empty at once, before the new page arrives.
    tv()->reloadData();
    loadPage();
}

void SearchListController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    // A true answer from cursorfooter::closeWhenEnded stops here, so no request goes past the end
    // of the list.
    if (cursorfooter::closeWhenEnded(this, m_cursor))
        return;
    loadPage();
}

// An empty field asks nothing, and the loading state ends so nothing spins.
void SearchListController::loadPage()
{
    // Whitespace-only text counts as empty, but the text that is sent is the typed text,
    // untrimmed.
    if (m_searchText->text().trimmed().isEmpty()) {
        doneLoadingTableViewData();
        hud::showErrMsg(QStringLiteral("请输入搜索内容"), 1.0);
        return;
    }
    // The generation is captured by value so each closure can compare it with the member when the
    // answer comes back.
    const int generation = m_generation;
    // The request carries the cursor from the last reply, the page size as the text "10", the
    // typed text, and this as context.
    LMMemberCardAPI::searchMemberCardWithLastID(
        m_cursor.cursor(), QString::number(kPageSize), m_searchText->text(), this,
        [this, generation](const QString &, const QJsonObject &reply) {
            if (generation != m_generation)
                return;
            doneLoadingTableViewData();
            // The reply's "last_id" becomes the cursor for the next load-more.
            m_cursor.takeReply(reply.value(QLatin1String("last_id")));
            // New rows are appended after earlier pages; entries that are not JSON objects are
            // skipped, so every stored row converts with toObject.
            for (const QJsonValue &entry : reply.value(QLatin1String("list")).toArray()) {
                if (entry.isObject())
                    m_cardArray.append(entry);
            }
            tv()->reloadData();
        },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (generation != m_generation)
                return;
            doneLoadingTableViewData();
            // On failure the rows already shown stay; only the loading state ends and the error's
            // description is shown.
            hud::showErrMsg(error.description, 1.0);
        });
}

void SearchListController::search()
{
    // endEditing closes the keyboard before the text is read.
    view()->endEditing(true);
    const QString text = m_searchText->text();
    if (text.trimmed().isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入搜索内容"), 1.0);
        return;
    }
    // The history receives the text exactly as typed, spaces included, and only when it is not
    // blank.
    if (m_delegate)
        m_delegate->updateHistoryRecord(text);
    // The same reset as reloadTableViewDataSource: newer generation, no rows, first-page cursor,
    // empty table.
    ++m_generation;
    m_cardArray = {};
    m_cursor.reset();
    tv()->reloadData();
    // The base reload is called, not this class's override, so the request is sent only once, by
    // loadPage on the next line.
    ListViewController::reloadTableViewDataSource();
    loadPage();
}

void SearchListController::addMemberCardSuccess()
{
    initLoading();
}

int SearchListController::numberOfRowsInSection(pf::TableView *, int)
{
    // One row per stored entry; the section index is not used.
    return int(m_cardArray.size());
}

pf::TableViewCell *SearchListController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    // Cells are reused by the "SearchCardCell" identifier; when none is free, a new one is made
    // with a selected-state background view.
    auto *cell = qobject_cast<SearchCardCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("SearchCardCell")));
    if (!cell) {
        cell = new SearchCardCell;
        cell->setSelectedBackgroundView(new SelectedBgView);
    }
    const QJsonObject entry = m_cardArray.at(indexPath.row).toObject();
    const QJsonValue bizcard = entry.value(QLatin1String("bizcard"));
    // Picture and name come only from an object "bizcard"; the image is set only when its URL text
    // passes complyWithTheRulesOfImage.
    if (bizcard.isObject()) {
        const QString picture = replyrecord::text(bizcard.toObject().value(QLatin1String("frontimageurl")));
        if (StringHelper::complyWithTheRulesOfImage(picture))
            cell->contentImg()->setImageURL(QUrl(picture));
        cell->nameLbl()->setText(replyrecord::text(bizcard.toObject().value(QLatin1String("cardname"))));
    }
    cell->introLbl()->setText(replyrecord::text(entry.value(QLatin1String("intro"))));
    // The mark is hidden when "cardnum" reads as 0 and shown for any other count.
    cell->markLbl()->setHidden(pf::intValue(entry.value(QLatin1String("cardnum"))) == 0);
    return cell;
}

void SearchListController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A row that is an empty object opens nothing.
    const QJsonObject entry = m_cardArray.at(indexPath.row).toObject();
    if (entry.isEmpty())
        return;
    const MerchantEntry merchant = MerchantEntry::fromListEntry(entry);
    // A held card opens NetCardController with the card's values; otherwise RecomandCardController
    // opens and also gets this controller as its delegate, so a join there calls
    // addMemberCardSuccess.
    QVariantMap values = merchant.holdsCard ? merchant.cardScreenValues() : merchant.recommendedCardValues();
    if (!merchant.holdsCard)
        values.insert(QStringLiteral("delegate"),
                      QVariant::fromValue<RecomandCardControllerDelegate *>(this));
    if (tabBarScreen())
        values.insert(QStringLiteral("pvTabBarController"),
                      QVariant::fromValue<pf::ViewController *>(tabBarScreen()));
    const QString screen =
        merchant.holdsCard ? QStringLiteral("NetCardController") : QStringLiteral("RecomandCardController");
    // Nothing is pushed when the registry makes no screen for the name.
    if (auto opened = pf::ScreenRegistry::shared().create(screen, values))
        pushIfNavigated(std::move(opened));
}

void SearchListController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Scroll events go to the base list controller unchanged, here and in
    // scrollViewDidEndDragging.
    ListViewController::scrollViewDidScroll(scrollView);
}

void SearchListController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
