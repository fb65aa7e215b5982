// The base of the two meter-card lists (the electricity home and the card management list): the table
// with pull-to-refresh, the card list request, which empties the list first and takes the rows of its
// reply (only the reply of the latest request counts, so a card never shows twice), and the replies
// that hold no card. The card list has no pages: a pull at the end asks nothing.
#pragma once

#include "app/shell/ListViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>

class PowerCardListViewController : public ListViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kCardsPath = QStringLiteral("/1.0/powerAddress");
    static inline const QString kNoCard = QStringLiteral("无缴费地址");

    PowerCardListViewController();
    ~PowerCardListViewController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;

    void refreshTable();
    // Empties the list and asks for the cards.
    void getConnetionParkPage();

    QJsonArray dataArray;
    int pageindex = 1;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

protected:
    virtual QString screenTitle() const = 0;
    // A reply with no card, and one whose first row has no "id".
    virtual void noCards() = 0;
    virtual void firstRowWithoutId() = 0;

private:
    void cardsAnswered(const QJsonObject &reply);

    ScreenRequests m_requests{this};
};
