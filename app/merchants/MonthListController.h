// The base of a merchant's month-grouped lists of the resident's own messages (bookings, feedback): ten
// records a page by the "last_id" cursor (a cursor of 0 or none ends the list until a refresh), grouped
// under month headers of their "creationtime" that fold and open by month, 49-point rows under 26-point
// headers, below the screen's form. A subclass asks for a page, makes a row's cell and opens a record.
#pragma once

#include "app/common/CursorList.h"
#include "app/common/MonthGroups.h"
#include "app/net/BaseHttpClient.h"
#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonObject>

class MonthListController : public ListViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kPageSize = QStringLiteral("10");
    static constexpr qreal kRowHeight = 49;
    static constexpr qreal kHeaderHeight = 26;

    MonthListController();
    ~MonthListController() override;

    const MonthGroups<QJsonObject> &groups() const { return m_groups; }
    const CursorList &cursor() const { return m_cursor; }

    // Ends editing: a tap on the form beside its fields does it.
    void hideKeyboardClicked();

    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;

    int numberOfSectionsInTableView(pf::TableView *) override { return m_groups.count(); }
    int numberOfRowsInSection(pf::TableView *, int section) override { return m_groups.rowsShown(section); }
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    qreal heightForHeaderInSection(pf::TableView *, int) override { return kHeaderHeight; }
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    void willDisplayCell(pf::TableView *, pf::TableViewCell *cell, const pf::IndexPath &) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

protected:
    // The form of `height` points under the title bar, grey, with a plain control behind its fields
    // whose tap ends editing. Its fields go in front of that control.
    pf::View *addForm(qreal height);
    // Places the table in `frame` of the screen's view, as its data source and delegate.
    void addTable(const QRectF &frame);
    // Asks for the page after `cursor` with the shared page size.
    virtual void requestPageAfter(const QString &cursor, BaseHttpClient::Suc replied,
                                  BaseHttpClient::Failure failed) = 0;
    virtual qreal headerFontSize() const = 0;
    virtual pf::TableViewCell *cellForRecord(pf::TableView *tableView, const QJsonObject &record) = 0;
    virtual void openRecord(const QJsonObject &record) = 0;

private:
    void loadPage();
    void replied(const QJsonObject &reply, int generation);

    MonthGroups<QJsonObject> m_groups;
    CursorList m_cursor;
};
