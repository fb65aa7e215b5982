/*
 * Places the market list's table under the title bar with this controller as its data source and
 * delegate. It then adjusts the table for tall screens, removes the surplus separator lines and
 * lets ListViewController finish the setup.
 */
#include "app/cashier/shop/MarketController.h"

#include "app/views/UILabelResizeFrame.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

void MarketController::viewDidLoad()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    // A fixed height of 480 minus 64; on tall screens fixYForIPhone5 adjusts the table afterwards.
    table->setFrame(QRectF(0, top, 320, 480 - 64));
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(table, false, true);
    UITableViewRemoveExcessLine::tableViewRemoveExcessLine(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("跳蚤市场"), true);
}

void MarketController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // Deselects with animation so that a tapped row does not stay highlighted; selecting does
    // nothing else here.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
