// The results of one search word, ten at a time with pull-to-refresh and load-more (the "last_id"
// cursor). A result opens the card screen when the resident holds the merchant's card, the recommended
// card otherwise; a join there reloads the results from the first page.
#pragma once

#include "app/common/CursorList.h"
#include "app/merchants/records/RecomandCardControllerDelegate.h"
#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>

namespace pf {
class Button;
class TextField;
} // namespace pf

class SearchListDelegate;

class SearchListController : public ListViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate,
                             public RecomandCardControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    explicit SearchListController(const QString &searchWord = QString());

    SearchListDelegate *delegate() const { return m_delegate; }
    void setDelegate(SearchListDelegate *delegate) { m_delegate = delegate; }
    QString searchWord() const { return m_searchWord; }
    const QJsonArray &cardArray() const { return m_cardArray; }
    QString lastId() const { return m_cursor.cursor(); }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void search();
    // The recommended card's delegate operation: a join reloads from the first page.
    void addMemberCardSuccess() override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 68; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    void loadPage();

    SearchListDelegate *m_delegate = nullptr;
    QString m_searchWord;
    QJsonArray m_cardArray;
    CursorList m_cursor;
    // Replies to a search that a newer one replaced are dropped.
    int m_generation = 0;
    pf::TextField *m_searchText = nullptr;
    pf::Button *m_searchBtn = nullptr;
};
