// What a table tells, and asks of, its delegate: heights, header and footer views, highlighting,
// selection and editing, plus every scroll event. Every operation is optional.
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"

#include <QString>
#include <optional>

namespace pf {

class TableView;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Answered by the default heights: the table's row height, and for headers and footers the
    // table's standard height when there is a title or a view, else none.
    static constexpr qreal kAutomaticDimension = -1;

    virtual qreal heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    virtual qreal heightForHeaderInSection(TableView *, int) { return kAutomaticDimension; }
    virtual qreal heightForFooterInSection(TableView *, int) { return kAutomaticDimension; }
    // A view the table then owns; asked again only after reloadData.
    virtual View *viewForHeaderInSection(TableView *, int) { return nullptr; }
    virtual View *viewForFooterInSection(TableView *, int) { return nullptr; }

    virtual void willDisplayCell(TableView *, TableViewCell *, const IndexPath &) {}
    virtual bool shouldHighlightRowAtIndexPath(TableView *, const IndexPath &) { return true; }
    // The row to select instead, or none to select nothing.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
    {
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView *, const IndexPath &) {}
    virtual void didDeselectRowAtIndexPath(TableView *, const IndexPath &) {}

    virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView *, const IndexPath &)
    {
        return TableViewCell::EditingStyle::Delete;
    }
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *, const IndexPath &);
};

} // namespace pf
