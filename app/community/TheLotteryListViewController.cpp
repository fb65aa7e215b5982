#include "app/community/TheLotteryListViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/WebPageAddress.h"
#include "app/community/LotteryListCell.h"
#include "app/shell/WebPages.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

// Unhooks the table before the controller goes, so a table that outlives it no longer calls back
// into it.
TheLotteryListViewController::~TheLotteryListViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void TheLotteryListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("彩票"), true);
    const QRectF screen = pf::Screen::bounds();
    // The first frame starts at y 44 and fills the rest of the screen; it is replaced when a
    // title-bar image exists.
    m_tableView = pf::add(view(), new pf::TableView(QRectF(0, 44, screen.width(), screen.height() - 44)),
                          {.background = pf::Color::clear()});
    // Below the title bar on systems that draw it under the status bar.
    if (topBarImageView())
        m_tableView->setFrame(QRectF(0, topBarImageView()->frame().bottom(), screen.width(),
                                     screen.height() - topBarImageView()->frame().bottom()));
    m_tableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void TheLotteryListViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

const TheLotteryListModel &TheLotteryListViewController::entryOfRow(int row) const
{
    // Rows are reversed: with three entries, row 0 is index 2 and row 2 is index 0. The row must
    // lie within the list.
    return m_dataArray.at(m_dataArray.size() - 1 - row);
}

pf::TableViewCell *TheLotteryListViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                       const pf::IndexPath &indexPath)
{
    // A dequeued cell of another class casts to null, and a new LotteryListCell is made in that
    // case.
    auto *cell = dynamic_cast<LotteryListCell *>(
        tableView->dequeueReusableCellWithIdentifier(LotteryListCell::kIdentifier));
    if (!cell)
        cell = new LotteryListCell;
    cell->fill(entryOfRow(indexPath.row));
    // The first entry (the bottom row) has its labels at x 15; a reused cell gets them back otherwise.
    if (indexPath.row == m_dataArray.size() - 1)
        cell->refreshCell();
    else
        cell->restoreCell();
    return cell;
}

void TheLotteryListViewController::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                           const pf::IndexPath &indexPath)
{
    // Deselecting comes first, so the highlight clears even when the entry is refused.
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The bounds are checked before entryOfRow, whose at() needs a valid index.
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    const TheLotteryListModel &entry = entryOfRow(indexPath.row);
    // An entry whose address is refused is only logged, and the list stays on screen.
    if (!isWebPageAddress(entry.lotteryUrl)) {
        pf::log("lottery page not opened: %@", entry.lotteryUrl);
        return;
    }
    pushIfNavigated(webpages::browser(entry.tilte, entry.lotteryUrl), true);
}
