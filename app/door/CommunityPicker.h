// The community picker of the door-access hub and of the answer screen: a dimmed layer over the screen
// whose list of the resident's communities (header "小区选择", 40-point rows) slides up from the bottom
// in 0.35 s, as many rows as fit in 160 points. A touch on the layer closes it; a tapped row is handed
// to `chosen` (which closes it). The list shown is the owner's (`communities`).
#pragma once

#include "app/door/Community.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <functional>

class CommunityPicker : public pf::Control, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 40;
    static constexpr qreal kMaxTableHeight = 160;
    static constexpr double kSlide = 0.35;

    // `fitTable`: the list is as high as its rows (at most 160), else always 160 high; `selectableRows`:
    // rows show the selected background while touched.
    CommunityPicker(const QRectF &frame, const QList<Community> *communities, bool fitTable,
                    bool selectableRows);
    ~CommunityPicker() override;

    std::function<void(int row)> chosen;

    void showCommunityTable(bool show);
    bool isShown() const { return !isHidden(); }
    void reloadData();
    pf::TableView *communityTable() const { return m_table; }

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    qreal heightForHeaderInSection(pf::TableView *, int) override { return kRowHeight; }
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    qreal openY() const;

    const QList<Community> *m_communities;
    QPointer<pf::TableView> m_table;
    bool m_fitTable;
    bool m_selectableRows;
};
