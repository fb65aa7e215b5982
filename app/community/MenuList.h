// The message centre's drop-down menu: a dimmed area over the list and a table of 40-point entries that
// slides down from the top edge (to 200 points, whatever the number of entries) and back up, 0.35 s
// each way. Rows 0 to 3 report the type numbers 0, 2, 3 and 4, any other row 0. The menu never closes
// by itself: the owner opens and closes it with `show`.
#pragma once

#include "app/community/MenuListDelegate.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

class MenuList : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 40;
    static constexpr qreal kOpenHeight = 200;
    static constexpr double kDuration = 0.35;

    MenuList(const QRectF &frame, const QStringList &entries);
    ~MenuList() override;

    static int typeOfRow(int row);

    // Held weakly.
    MenuListDelegate *menuDelegate() const { return m_menuDelegate.get(); }
    void setMenuDelegate(MenuListDelegate *delegate) { m_menuDelegate = delegate; }

    void show(bool open);
    // The dimmed area's action: asks the delegate to close the menu.
    void hide();

    pf::TableView *menuTable() const { return m_menuTable; }
    pf::Control *control() const { return m_control; }
    const QStringList &dataArray() const { return m_dataArray; }

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_dataArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    void setTableHeight(qreal height);

    QStringList m_dataArray;
    QPointer<pf::TableView> m_menuTable;
    QPointer<pf::Control> m_control;
    WeakDelegate<MenuListDelegate> m_menuDelegate;
};
