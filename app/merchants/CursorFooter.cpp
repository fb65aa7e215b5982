/*
 * Ends a cursor list's load-more once the cursor has ended, so the footer hides and no further
 * page is requested.
 */
#include "app/merchants/CursorFooter.h"

#include "app/common/CursorList.h"
#include "app/shell/ListViewController.h"

namespace cursorfooter {

bool closeWhenEnded(ListViewController *list, const CursorList &cursor)
{
    if (!cursor.ended())
        return false;
    list->doneLoadingTableViewData();
    if (list->loadMoreFooterView())
        list->loadMoreFooterView()->setHidden(true);
    return true;
}

} // namespace cursorfooter
