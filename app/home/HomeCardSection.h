// Section 1 of the home table: the member cards the user holds, the most unread messages first, or, when
// the user holds none, up to five recommended merchants, or a single empty row that opens the merchant
// search. Cards and recommendations are cached per user so that the section fills at once on start. A
// card row slides open to a favourite button and a delete button; while a menu is open a clear overlay
// over the screen closes it on any touch outside the open row.
#pragma once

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

class HomeCardSection : public QObject, public MemberCardCellDelegate, public PVOverlayViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kCardRowHeight = 70;
    static constexpr qreal kEmptyRowHeight = 115;
    static constexpr qreal kHeaderHeight = 24;
    static constexpr int kSection = 1;

    explicit HomeCardSection(HomeViewController *home);
    ~HomeCardSection() override;

    void loadMemberCards();
    void loadCardList();
    void sortCardByPushMsgCount();
    void recommendCardCache();
    void recommendMemberCards();
    void showMoreCards();
    void addCollectionOnCell(MemberCardCell *cell);
    void removeCollectionOnCell(MemberCardCell *cell);
    void deleteMemberCard(MemberCardCell *cell);
    void hideMenuOptionsAnimated(bool animated);
    void setCustomEditing(bool editing);
    // "refreshHomeBadgle": re-sorts by the new counts unless a card list is loading.
    void refreshBadges();

    // The table's questions for section 1.
    int numberOfRows() const;
    qreal heightForRow() const;
    pf::View *headerView() const;
    pf::TableViewCell *cellForRow(pf::TableView *table, int row);
    void didSelectRow(pf::TableView *table, int row);
    bool shouldHighlightRow(pf::TableView *table, int row);

    void contextMenuCellDidSelectMoreOption(MemberCardCell *cell) override;
    bool contextMenuCellDidSelectDeleteOption(MemberCardCell *cell) override;
    void contextMenuWillShowInCell(MemberCardCell *cell) override;
    void contextMenuDidShowInCell(MemberCardCell *cell) override;
    void contextMenuWillHideInCell(MemberCardCell *cell) override;
    void contextMenuDidHideInCell(MemberCardCell *cell) override;
    bool shouldShowMenuOptionsViewInCell(MemberCardCell *cell) override;
    pf::View *overlayView(PVOverlayView *overlay, const QPointF &point, const QEvent *event) override;

    // In card mode the user's cards, in display order; otherwise the recommended merchants as sent.
    bool hasCard() const { return m_hasCard; }
    bool loadingCard() const { return m_loadingCard; }
    const QList<std::shared_ptr<MemberCard>> &cards() const { return m_cards; }
    const QJsonArray &recommendations() const { return m_recommendations; }
    bool customEditing() const { return m_customEditing; }
    MemberCardCell *cellDisplayingMenuOptions() const { return m_cellDisplayingMenuOptions; }
    PVOverlayView *overlay() const { return m_overlayView; }
    bool shouldDisableUserInteractionWhileEditing() const { return m_disableWhileEditing; }

    // The discount text of a card row: the percentage paid shown in tenths ("85" → "8.5"), "0" outside
    // 0 to 100 or for a text that is not a number.
    static QString discountText(const QJsonValue &discounts);

private:
    void emptyCardsArray();
    void reloadTable();
    void fillCardCell(MemberCardCell *cell, int row);
    void fillRecommendationCell(pf::TableViewCell *cell, int row);
    void openRecommendation(const QJsonObject &entry);
    void favouriteReplied(MemberCardCell *cell, bool favourite);
    pf::TableView *table() const;

    HomeViewController *m_home;
    QList<std::shared_ptr<MemberCard>> m_cards;
    QJsonArray m_recommendations;
    bool m_hasCard = false;
    bool m_loadingCard = false;
    QPointer<MemberCardCell> m_cellDisplayingMenuOptions;
    QPointer<PVOverlayView> m_overlayView;
    bool m_customEditing = false;
    bool m_customEditingAnimationInProgress = false;
    bool m_disableWhileEditing = false;
    QList<QPointer<pf::View>> m_disabledViews;
};
