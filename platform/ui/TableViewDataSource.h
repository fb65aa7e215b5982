// What a table asks of the object that holds its rows. The table passes itself, so one object may
// serve several tables.
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <QString>
#include <QStringList>

namespace pf {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView *) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // A cell from tableView->dequeueReusableCellWithIdentifier, or a new one made with `new`; the table
    // owns whatever it is given.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;

    // Texts for the standard section headers and footers; empty means none.
    virtual QString titleForHeaderInSection(TableView *, int) { return {}; }
    virtual QString titleForFooterInSection(TableView *, int) { return {}; }

    // The section index at the right edge; empty means none.
    virtual QStringList sectionIndexTitlesForTableView(TableView *) { return {}; }
    // The section an index title leads to (by default the one at the same position).
    virtual int sectionForSectionIndexTitle(TableView *, const QString &, int index) { return index; }

    // Rows that can be deleted (swipe to delete, or the editing control) answer true.
    virtual bool canEditRowAtIndexPath(TableView *, const IndexPath &) { return false; }
    // The user confirmed the edit; the data source updates its rows and tells the table
    // (deleteRowsAtIndexPaths or reloadData).
    virtual void commitEditingStyle(TableView *, TableViewCell::EditingStyle, const IndexPath &) {}
};

} // namespace pf
