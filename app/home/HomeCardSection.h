// Section 1 of the home table: the member cards the user holds, the most unread messages first, or, when
// the user holds none, up to five recommended merchants, or a single empty row that opens the merchant
// search. Cards and recommendations are cached per user so that the section fills at once on start. A
// card row slides open to a favourite button and a delete button; while a menu is open a clear overlay
// over the screen closes it on any touch outside the open row.
#pragma once

#include "app/merchants/records/CardSwipeMenu.h"
#include "app/merchants/records/MemberCard.h"
#include "app/merchants/records/MemberCardCell.h"
#include "app/views/PVOverlayView.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class HomeViewController;

namespace pf {
class TableView;
class TableViewCell;
class View;
struct IndexPath;
} // namespace pf

class HomeCardSection : public QObject {
    Q_OBJECT
public:
    static constexpr qreal kCardRowHeight = 70;
    static constexpr qreal kEmptyRowHeight = 115;
    static constexpr qreal kHeaderHeight = 24;
    static constexpr int kSection = 1;

    explicit HomeCardSection(HomeViewController *home);
    ~HomeCardSection() override;

    // Drops the cards and recommendations shown (the resident left) and closes a row's open menu.
    void clear();
    void loadMemberCards();
    void loadCardList();
    void sortCardByPushMsgCount();
    void recommendCardCache();
    void recommendMemberCards();
    void showMoreCards();
    void addCollectionOnCell(MemberCardCell *cell) { m_menu.addCollectionOnCell(cell); }
    void removeCollectionOnCell(MemberCardCell *cell) { m_menu.removeCollectionOnCell(cell); }
    void deleteMemberCard(MemberCardCell *cell);
    void hideMenuOptionsAnimated(bool animated) { m_menu.hideMenuOptionsAnimated(animated); }
    void setCustomEditing(bool editing) { m_menu.setCustomEditing(editing); }
    // "refreshHomeBadgle": re-sorts by the new counts unless a card list is loading.
    void refreshBadges();

    // The table's questions for section 1.
    int numberOfRows() const;
    qreal heightForRow() const;
    pf::View *headerView() const;
    pf::TableViewCell *cellForRow(pf::TableView *table, int row);
    void didSelectRow(pf::TableView *table, int row);
    bool shouldHighlightRow(pf::TableView *table, int row);

    // The rows' swipe menu (the cells' delegate).
    CardSwipeMenu &menu() { return m_menu; }

    // In card mode the user's cards, in display order; otherwise the recommended merchants as sent.
    bool hasCard() const { return m_hasCard; }
    bool loadingCard() const { return m_loadingCard; }
    const QList<std::shared_ptr<MemberCard>> &cards() const { return m_cards; }
    const QJsonArray &recommendations() const { return m_recommendations; }
    bool customEditing() const { return m_menu.customEditing(); }
    MemberCardCell *cellDisplayingMenuOptions() const { return m_menu.cellDisplayingMenuOptions(); }
    bool shouldDisableUserInteractionWhileEditing() const
    {
        return m_menu.shouldDisableUserInteractionWhileEditing();
    }

    // The discount text of a card row (see CardSwipeMenu).
    static QString discountText(const QJsonValue &discounts)
    {
        return CardSwipeMenu::discountText(discounts);
    }

private:
    void emptyCardsArray();
    void reloadTable();
    void fillCardCell(MemberCardCell *cell, int row);
    void fillRecommendationCell(pf::TableViewCell *cell, int row);
    void openRecommendation(const QJsonObject &entry);
    pf::TableView *table() const;

    HomeViewController *m_home;
    QList<std::shared_ptr<MemberCard>> m_cards;
    QJsonArray m_recommendations;
    bool m_hasCard = false;
    bool m_loadingCard = false;
    CardSwipeMenu m_menu;
};
