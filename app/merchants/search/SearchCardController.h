// The card and merchant search page: a search field, the server's popular words and the resident's own
// five most recent searches (kept per user). A search opens the results list; a row searches its word.
#pragma once

#include "app/merchants/search/SearchListDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QStringList>

namespace pf {
class Button;
class Control;
class Label;
class TableView;
class TextField;
} // namespace pf

// One object is the page, the data source and the delegate for both word tables, and the results
// list's delegate.
class SearchCardController : public PVBaseViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate,
                             public SearchListDelegate {
    Q_OBJECT
public:
    SearchCardController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    // Dereferences the field without checking it, so it must run after viewDidLoad. The same holds
    // for deleteSearchHistory.
    void searchMemberCard();
    void deleteSearchHistory();
    void touchDown();
    // Sends the text through the same save path as a typed search: it is stored, then the history
    // is re-read.
    void updateHistoryRecord(const QString &text) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    // The table heights in viewDidLoad assume these fixed 30-point rows.
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 30; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QJsonArray &hotArray() const { return m_hotArray; }
    const QStringList &historyArray() const { return m_historyArray; }

private:
    void saveToLocalWithRecord(const QString &record);
    void readHistory();
    void openResults(const QString &word);

    // Popular entries keep the whole reply object, which is read through its "key". History keeps
    // plain strings.
    QJsonArray m_hotArray;
    QStringList m_historyArray;
    // These are set in viewDidLoad and stay null until then.
    pf::TextField *m_searchTextField = nullptr;
    pf::Button *m_searchBtn = nullptr;
    pf::Button *m_deleteBtn = nullptr;
    pf::TableView *m_hotTable = nullptr;
    pf::TableView *m_historyTable = nullptr;
    pf::View *m_bottomControl = nullptr;
};
