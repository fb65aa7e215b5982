// The row of one member card: picture, name, balance, discount, favourite mark and unread badge on a face
// that slides left under the finger to uncover two buttons, collect (or un-collect) and delete. The cell
// only moves its face and reports to its delegate; the list screen collects, deletes and confirms.
//
// A drag begins only when it is more horizontal than vertical, so a vertical drag over a card scrolls the
// list. The face follows the finger between −(menu width + bounce) and 0; when the finger lifts, the menu
// opens or closes as the drag's direction and speed decided.
#pragma once

#include "app/merchants/records/MemberCard.h"
#include "app/merchants/records/MemberCardCellDelegate.h"
#include "app/shell/tabbar/PVBadgeBubble.h"
#include "app/views/NetImageView.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace pf {
class PanGestureRecognizer;
}

class MemberCardCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kButtonWidth = 70;
    static constexpr qreal kRowHeight = 70;

    explicit MemberCardCell(const QString &reuseIdentifier = QStringLiteral("MemberCardCell"));

    MemberCardCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(MemberCardCellDelegate *delegate) { m_delegate = delegate; }

    NetImageView *cardImage() const { return m_cardImage; }
    PVBadgeBubble *cardBadge() const { return m_cardBadge; }
    pf::Label *cardName() const { return m_cardName; }
    pf::Label *cardBalance() const { return m_cardBalance; }
    pf::Label *cardDiscount() const { return m_cardDiscount; }
    pf::ImageView *cardCollectMark() const { return m_cardCollectMark; }

    // The card shown, shared with the list that holds it.
    std::shared_ptr<MemberCard> card() const { return m_card; }
    void setCard(std::shared_ptr<MemberCard> card) { m_card = std::move(card); }

    // Made on first use; the delete button exists only while the cell is editable.
    pf::Button *moreOptionsButton();
    pf::Button *deleteButton();

    bool isContextMenuHidden() const { return m_contextMenuHidden; }
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    qreal menuOptionButtonTitlePadding() const { return m_titlePadding; }
    void setMenuOptionButtonTitlePadding(qreal padding);
    double menuOptionsAnimationDuration() const { return m_animationDuration; }
    void setMenuOptionsAnimationDuration(double seconds) { m_animationDuration = seconds; }
    qreal bounceValue() const { return m_bounceValue; }
    void setBounceValue(qreal points) { m_bounceValue = points; }
    QString deleteButtonTitle() const { return m_deleteButtonTitle; }
    void setDeleteButtonTitle(const QString &title);
    QString moreOptionsButtonTitle() const { return m_moreOptionsButtonTitle; }
    void setMoreOptionsButtonTitle(const QString &title);

    // The open menu's width: both buttons (140), or the collect button alone (70).
    qreal contextMenuWidth() const;
    // The room the menu's buttons take: the same width.
    qreal menuOptionButtonWidth() const { return contextMenuWidth(); }

    // Closes (true) or opens (false) the menu, then reports to the delegate and runs `completion`.
    void setMenuOptionsViewHidden(bool hidden, bool animated, std::function<void()> completion = {});

    void prepareForReuse() override;
    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;

protected:
    void layoutSubviews() override;

private:
    void setUp();
    void buildFace();
    void handlePan(pf::PanGestureRecognizer &pan);
    void deselectQuietly();
    void placeFace(qreal left);

    WeakDelegate<MemberCardCellDelegate> m_delegate;
    std::shared_ptr<MemberCard> m_card;
    QPointer<pf::View> m_actualContentView;
    QPointer<pf::View> m_contextMenuView;
    QPointer<NetImageView> m_cardImage;
    QPointer<PVBadgeBubble> m_cardBadge;
    QPointer<pf::Label> m_cardName;
    QPointer<pf::Label> m_cardBalance;
    QPointer<pf::Label> m_cardDiscount;
    QPointer<pf::Label> m_balanceLbl;
    QPointer<pf::Label> m_discountLbl;
    QPointer<pf::Label> m_balanceSuffixLbl;
    QPointer<pf::Label> m_discountSuffixLbl;
    QPointer<pf::ImageView> m_cardCollectMark;
    QPointer<pf::Button> m_moreOptionsButton;
    QPointer<pf::Button> m_deleteButton;
    bool m_contextMenuHidden = true;
    bool m_shouldDisplayContextMenuView = false;
    bool m_editable = true;
    qreal m_titlePadding = 25;
    double m_animationDuration = 0.3;
    qreal m_bounceValue = 30;
    QString m_deleteButtonTitle;
    QString m_moreOptionsButtonTitle;
    qreal m_initialTouchPositionX = 0;
};
