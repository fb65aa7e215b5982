/*
 * Builds the search page in viewDidLoad: a clear tap catcher, and above it a content layer holding
 * the search bar, the popular-words table and the history table. The controller is data source and
 * delegate for both tables and tells them apart by pointer. Popular words are fetched once per
 * load. History is re-read from LocalData after every save, and cleared with it. A typed search is
 * saved first and then pushes SearchListController, with this controller as its delegate.
 */
#include "app/merchants/search/SearchCardController.h"

#include "app/common/AppStyle.h"
#include "app/common/LocalData.h"
#include "app/merchants/search/SearchBar.h"
#include "app/merchants/search/SearchListController.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/SelectedBgView.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

namespace {

// Both word tables share this look. They also share one source and one delegate, so every table
// callback must check which table is asking.
pf::TableView *searchWordsTable(pf::View *parent, const QRectF &frame, pf::TableViewDataSource *source,
                                pf::TableViewDelegate *delegate)
{
    auto *table = pf::add(parent, new pf::TableView(frame), {.background = pf::Color::clear()});
    table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    table->setDataSource(source);
    table->setDelegate(delegate);
    return table;
}

} // namespace

SearchCardController::SearchCardController()
{
    setTitle(QStringLiteral("搜索"));
}

void SearchCardController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("搜索会员卡"), true);
    // The page starts below the top bar: 64 points on system version 7 and later, 44 before that.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // Touching outside the field and the lists ends editing: a control behind them all.
    m_bottomControl =
        pf::add(view(), new pf::View(QRectF(0, top, 320, 416)), {.background = pf::Color::clear()});
    // On tall screens the catcher's frame is adjusted here, before `content` copies it. Reordering
    // these steps would leave the two layers with different sizes.
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_bottomControl, false, true);
    m_bottomControl->addTapAction([this] { touchDown(); });
    // The page's parts lie above it; where none is, the touch falls through to it.
    auto *content =
        pf::add(view(), new pf::View(m_bottomControl->frame()), {.background = pf::Color::clear()});
    // Returning nullptr only for `content` itself lets the touch reach m_bottomControl. Touches on
    // the bar, the labels and the tables reach those views as usual.
    content->setHitTestOverride(
        [content](const QPointF &, pf::View *usual) { return usual == content ? nullptr : usual; });
    const SearchBar bar = SearchBar::add(content, QPointF(10, 10), [this] { searchMemberCard(); });
    m_searchTextField = bar.field;
    m_searchBtn = bar.button;

    pf::add(content, new pf::Label(QRectF(10, 54, 200, 24), QStringLiteral("热门搜索")),
            {.background = pf::Color::clear(),
             .textColor = AppColor::brand(),
             .font = pf::Font::boldSystemFont(15)});
    // Rows are 30 high, so the 120-point popular table shows four rows and the 150-point history
    // table shows five before scrolling.
    m_hotTable = searchWordsTable(content, QRectF(10, 80, 300, 120), this, this);
    pf::add(content, new pf::Label(QRectF(10, 208, 200, 24), QStringLiteral("搜索历史")),
            {.background = pf::Color::clear(),
             .textColor = AppColor::brand(),
             .font = pf::Font::boldSystemFont(15)});
    m_deleteBtn = pf::add(content, new pf::Button(QRectF(230, 205, 80, 30)),
                          {.textColor = AppColor::secondaryText(), .font = pf::Font::systemFont(14)});
    m_deleteBtn->setTitle(QStringLiteral("清除历史"));
    m_deleteBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { deleteSearchHistory(); });
    m_historyTable = searchWordsTable(content, QRectF(10, 234, 300, 150), this, this);

    // Only object entries of "list" are kept, because rows read their "key" from an object. The
    // failure callback does nothing, so on an error the popular table stays empty.
    m_hotArray = {};
    // This runs after m_historyTable exists, so the reload inside readHistory reaches the table.
    readHistory();
    LMMemberCardAPI::searchMemberCardOfTopWithLimits(
        QString(""), this,
        [this](const QString &, const QJsonObject &reply) {
            for (const QJsonValue &word : reply.value(QLatin1String("list")).toArray()) {
                if (word.isObject())
                    m_hotArray.append(word);
            }
            m_hotTable->reloadData();
        },
        [](const QString &, const pf::HttpError &) {});
}

void SearchCardController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    // The tab bar is hidden each time the page appears. Nothing here shows it again.
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void SearchCardController::backPressed(pf::Control *)
{
    leave(true);
}

void SearchCardController::touchDown()
{
    view()->endEditing(true);
}

void SearchCardController::readHistory()
{
    m_historyArray.clear();
    // A stored entry that is not text becomes an empty string, so it shows as a blank row.
    for (const QJsonValue &word : LocalData::getMemberCardSearchOfHistoryRecord().toArray())
        m_historyArray << word.toString();
    // The guard lets history be read before the table has been built.
    if (m_historyTable)
        m_historyTable->reloadData();
}

void SearchCardController::searchMemberCard()
{
    view()->endEditing(true);
    // Spaces are trimmed before the empty check, so "  " counts as empty and shows the error.
    const QString word = m_searchTextField->text().trimmed();
    if (word.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入搜索内容"), 1.0);
        return;
    }
    // The word is saved before the results open, so the history list is already current when the
    // member comes back.
    saveToLocalWithRecord(word);
    openResults(word);
}

void SearchCardController::openResults(const QString &word)
{
    auto results = std::make_unique<SearchListController>(word);
    results->setDelegate(this);
    // The tab-bar screen is handed on only when this page has one.
    if (tabBarScreen())
        results->setTabBarScreen(tabBarScreen());
    pushIfNavigated(std::move(results));
}

void SearchCardController::saveToLocalWithRecord(const QString &record)
{
    if (record.isEmpty())
        return;
    // The list is then re-read from LocalData, not edited here, so the table shows exactly what
    // was stored.
    LocalData::updateMemberCardSearchOfHistoryRecord(record.trimmed());
    readHistory();
}

void SearchCardController::updateHistoryRecord(const QString &text)
{
    saveToLocalWithRecord(text);
}

void SearchCardController::deleteSearchHistory()
{
    view()->endEditing(true);
    // Storage and the in-memory list are cleared together so the table matches storage without
    // re-reading it.
    LocalData::removeMemberCardSearchOfHistoryRecord();
    m_historyArray.clear();
    m_historyTable->reloadData();
}

int SearchCardController::numberOfRowsInSection(pf::TableView *tableView, int)
{
    // Any table that is not m_hotTable is treated as the history table.
    return int(tableView == m_hotTable ? m_hotArray.size() : m_historyArray.size());
}

pf::TableViewCell *SearchCardController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    // Each table reuses cells from its own pool. A cell is styled once, when created; its text is
    // set on every call.
    const QString identifier =
        tableView == m_hotTable ? QStringLiteral("hotCell") : QStringLiteral("historyCell");
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, identifier);
        cell->setBackgroundColor(pf::Color::clear());
        cell->setSelectedBackgroundView(new SelectedBgView);
        cell->textLabel()->setFont(pf::Font::systemFont(15));
        cell->textLabel()->setTextColor(AppColor::secondaryText());
    }
    cell->textLabel()->setText(
        tableView == m_hotTable
            ? m_hotArray.at(indexPath.row).toObject().value(QLatin1String("key")).toString()
            : m_historyArray.at(indexPath.row));
    return cell;
}

// A row searches its word as it stands and adds nothing to the history.
void SearchCardController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    view()->endEditing(true);
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QString word =
        tableView == m_hotTable
            ? m_hotArray.at(indexPath.row).toObject().value(QLatin1String("key")).toString(QString(""))
            : m_historyArray.value(indexPath.row);
    // A blank word does nothing. An index outside history gives an empty string through
    // QStringList::value, so it is ignored as well.
    if (word.trimmed().isEmpty())
        return;
    openResults(word);
}
