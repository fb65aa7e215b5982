/*
 * Default delegate answers: each row takes the table's row height, and each delete button one
 * fixed title.
 */
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace pf {

qreal TableViewDelegate::heightForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    return tableView->rowHeight();
}

QString TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *, const IndexPath &)
{
    return QStringLiteral("删除");
}

} // namespace pf
