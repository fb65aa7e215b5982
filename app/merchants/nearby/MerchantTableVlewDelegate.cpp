/*
 * Serves the search screen's hit list from the public merchantArray, and passes row taps and the
 * start of deceleration on to that screen.
 */
#include "app/merchants/nearby/MerchantTableVlewDelegate.h"

#include "app/merchants/nearby/SearchSurroundController.h"
#include "app/merchants/nearby/SurroundingCell.h"
#include "platform/ui/TableView.h"

MerchantTableVlewDelegate::MerchantTableVlewDelegate(SearchSurroundController *screen) : m_delegateM(screen)
{}

int MerchantTableVlewDelegate::numberOfRowsInSection(pf::TableView *, int)
{
    return int(merchantArray.size());
}

pf::TableViewCell *MerchantTableVlewDelegate::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                    const pf::IndexPath &indexPath)
{
    return SurroundingCell::dequeue(tableView, *merchantArray.at(indexPath.row));
}

void MerchantTableVlewDelegate::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                        const pf::IndexPath &indexPath)
{
    // The row is deselected before the screen is asked to open the hit at that index; if the
    // screen is gone, the tap only deselects.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (m_delegateM)
        m_delegateM->showMerchantDetailOfSelectedWith(indexPath.row);
}

void MerchantTableVlewDelegate::scrollViewWillBeginDecelerating(pf::ScrollView *)
{
    if (m_delegateM)
        m_delegateM->keyboardHide();
}
