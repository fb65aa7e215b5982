// The header of a month in the month-grouped lists: the text centred on #DCEEEF in a 320 × 25 band. A tap
// folds or opens the month, looked up by its text when tapped (a deletion may have moved it since), and
// reloads its section with a fade.
#pragma once

#include "app/common/MonthGroups.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace monthheader {

// The band with `text`; `tapped` runs on a tap.
pf::View *make(const QString &text, qreal fontSize, std::function<void()> tapped);

// The band of `section` of `groups` in `table`, folding and opening its month.
template <class Record>
pf::View *forSection(MonthGroups<Record> &groups, pf::TableView *table, int section, const QString &text,
                     qreal fontSize)
{
    const QString month = groups.sectionArray().value(section);
    return make(text, fontSize, [&groups, table = QPointer<pf::TableView>(table), month] {
        const int index = int(groups.sectionArray().indexOf(month));
        if (index < 0 || !table)
            return;
        groups.toggle(index);
        table->reloadSections({index}, pf::TableView::RowAnimation::Fade);
    });
}

} // namespace monthheader
