// The swipe menu of a list of member-card rows (the home screen's card section, the full card list): the
// row whose menu is open, the clear overlay laid over the screen meanwhile (a touch inside the open row
// goes to it, any other closes the menu and goes no further), scrolling held, favourites (cardType "2")
// and the delete button handed to the owner. It also fills a card row from its card.
#pragma once

#include "app/merchants/records/MemberCard.h"
#include "app/merchants/records/MemberCardCell.h"
#include "app/merchants/records/MemberCardCellDelegate.h"
#include "app/views/PVOverlayView.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace pf {
class TableView;
class View;
} // namespace pf

class CardSwipeMenu : public QObject, public MemberCardCellDelegate, public PVOverlayViewDelegate {
    Q_OBJECT
public:
    struct Owner {
        // The list's table and the screen's view the overlay covers.
        std::function<pf::TableView *()> table;
        std::function<pf::View *()> screen;
        // The delete button of a row (the menu has closed already).
        std::function<void(MemberCardCell *)> deleteCard;
        // While a menu is open, the table's other views take no touches.
        bool disableWhileEditing = false;
    };

    explicit CardSwipeMenu(Owner owner, QObject *parent = nullptr);
    ~CardSwipeMenu() override;

    // The discount of a card row: the percentage paid in tenths ("85" → "8.5"), "0" outside 0 to 100 or
    // for a text that is not a number.
    static QString discountText(const QJsonValue &discounts);
    // Fills a card row: name, "￥" balance, discount, picture (jpg, jpeg or png only), favourite mark
    // and button, unread badge (from 1).
    static void fillCardCell(MemberCardCell *cell, const std::shared_ptr<MemberCard> &card);

    // Asks "确定删除会员卡？" and, on "确定", deletes `card` on the platform; after "删除成功" `deleted` runs
    // with it (the row to remove is found again then, so rows deleted meanwhile leave the right one).
    static void confirmDeletion(const std::shared_ptr<MemberCard> &card, QObject *context,
                                std::function<void(const std::shared_ptr<MemberCard> &)> deleted);

    void addCollectionOnCell(MemberCardCell *cell);
    void removeCollectionOnCell(MemberCardCell *cell);
    void hideMenuOptionsAnimated(bool animated);
    void setCustomEditing(bool editing);
    // A row may highlight unless its menu is open: touching it closes the menu instead.
    bool shouldHighlightRow(pf::TableView *table, int row);

    bool customEditing() const { return m_customEditing; }
    MemberCardCell *cellDisplayingMenuOptions() const { return m_cellDisplayingMenuOptions; }
    PVOverlayView *overlay() const { return m_overlayView; }
    bool shouldDisableUserInteractionWhileEditing() const { return m_owner.disableWhileEditing; }

    void contextMenuCellDidSelectMoreOption(MemberCardCell *cell) override;
    bool contextMenuCellDidSelectDeleteOption(MemberCardCell *cell) override;
    void contextMenuWillShowInCell(MemberCardCell *cell) override;
    void contextMenuDidShowInCell(MemberCardCell *cell) override;
    void contextMenuWillHideInCell(MemberCardCell *cell) override;
    void contextMenuDidHideInCell(MemberCardCell *cell) override;
    bool shouldShowMenuOptionsViewInCell(MemberCardCell *cell) override;
    pf::View *overlayView(PVOverlayView *overlay, const QPointF &point, const QEvent *event) override;

private:
    void favouriteReplied(MemberCardCell *cell, bool favourite);

    Owner m_owner;
    QPointer<MemberCardCell> m_cellDisplayingMenuOptions;
    QPointer<PVOverlayView> m_overlayView;
    bool m_customEditing = false;
    bool m_customEditingAnimationInProgress = false;
    QList<QPointer<pf::View>> m_disabledViews;
};
