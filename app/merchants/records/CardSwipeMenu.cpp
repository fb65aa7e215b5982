/*
 * Runs the swipe menu of a card list's rows. When a row's menu opens, the table stops scrolling, a
 * clear overlay covers the owner's screen and, if the owner asked, the table's other views stop
 * taking touches; closing the menu undoes each of these. Row cells report every step of their menu
 * animation here, and the overlay asks here where each touch goes. The favourite button calls the
 * platform and, on a reply, updates both the row and its card. The delete button closes the menu
 * and hands the row to the owner.
 */
#include "app/merchants/records/CardSwipeMenu.h"

#include "app/common/StringHelper.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

#include <QUrl>

namespace {

// Image of a row's more-options button: the first while its card is not a favourite, the second
// while it is.
const QString kSwipeMenuCollect = QStringLiteral("home_cell_collect.png");
const QString kSwipeMenuCollectCancel = QStringLiteral("home_cell_collect_cancel.png");
// The card type the favourite calls send for a held card.
const QString kSwipeMenuHeldCardType = QStringLiteral("2");

} // namespace

// Any of the owner's callbacks may be empty; every use below checks it before calling.
CardSwipeMenu::CardSwipeMenu(Owner owner, QObject *parent) : QObject(parent), m_owner(std::move(owner)) {}

CardSwipeMenu::~CardSwipeMenu()
{
    // The overlay stops calling back into this object, and it is deleted here only when it sits in
    // no view.
    if (m_overlayView) {
        m_overlayView->setDelegate(nullptr);
        if (!m_overlayView->superview())
            delete m_overlayView;
    }
}

// A string is trimmed before parsing; the value is a percentage paid and is shown in tenths. For
// example "85" gives 85, so 8.5 and "8.5", and "90" gives "9.0". A value of 0, 100 or more, a
// negative value, or text that is not a number gives "0".
QString CardSwipeMenu::discountText(const QJsonValue &discounts)
{
    const double d =
        discounts.isString() ? pf::doubleValue(discounts.toString().trimmed()) : pf::doubleValue(discounts);
    if (d > 0 && d < 100)
        return QString::asprintf("%.1f", d / 10);
    return QStringLiteral("0");
}

void CardSwipeMenu::fillCardCell(MemberCardCell *cell, const std::shared_ptr<MemberCard> &card)
{
    // The badge and the favourite mark are reset first, so a card with no unread messages or no
    // favourite leaves them hidden whatever this cell showed before.
    cell->cardBadge()->badge()->setText(QStringLiteral("0"));
    cell->cardBadge()->setHidden(true);
    cell->cardCollectMark()->setHidden(true);
    cell->cardName()->setText(pf::describe(card->cardname));
    cell->cardBalance()->setText(QStringLiteral("￥") + pf::describe(card->amounts));
    cell->cardDiscount()->setText(discountText(card->discounts));
    cell->cardImage()->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
    cell->cardImage()->setFitSize(true);
    const QString picture = replyrecord::text(card->frontimageurl);
    cell->cardImage()->setImageURL(StringHelper::complyWithTheRulesOfImage(picture) ? QUrl(picture) : QUrl());
    const bool favourite = pf::intValue(card->isfav) != 0;
    cell->cardCollectMark()->setHidden(!favourite);
    cell->moreOptionsButton()->setImage(
        pf::Image::named(favourite ? kSwipeMenuCollectCancel : kSwipeMenuCollect));
    // The badge shows only from 1: a pushcount of "3" shows "3", while "0" or a missing count
    // leaves the hidden "0".
    if (pf::intValue(card->pushcount) >= 1) {
        cell->cardBadge()->badge()->setText(replyrecord::text(card->pushcount));
        cell->cardBadge()->setHidden(false);
    }
    // The card is stored last; the favourite and delete handlers read it back through
    // cell->card().
    cell->setCard(card);
}

bool CardSwipeMenu::shouldHighlightRow(pf::TableView *table, int row)
{
    // Touching the row whose menu is open closes that menu and refuses the highlight.
    if (m_cellDisplayingMenuOptions && table->indexPathForCell(m_cellDisplayingMenuOptions).row == row) {
        hideMenuOptionsAnimated(true);
        return false;
    }
    return true;
}

bool CardSwipeMenu::shouldShowMenuOptionsViewInCell(MemberCardCell *)
{
    // A row's menu may open only while editing is on and no show or hide animation is running.
    return m_customEditing && !m_customEditingAnimationInProgress;
}

void CardSwipeMenu::contextMenuWillShowInCell(MemberCardCell *)
{
    // Both will-callbacks set this flag and both did-callbacks clear it, so no second menu can
    // start while one is moving.
    m_customEditingAnimationInProgress = true;
}

void CardSwipeMenu::contextMenuWillHideInCell(MemberCardCell *)
{
    m_customEditingAnimationInProgress = true;
}

void CardSwipeMenu::contextMenuDidShowInCell(MemberCardCell *cell)
{
    // The row is recorded before editing turns on, because setCustomEditing leaves this row
    // enabled when it disables the table's other views.
    m_cellDisplayingMenuOptions = cell;
    setCustomEditing(true);
    m_customEditingAnimationInProgress = false;
}

void CardSwipeMenu::contextMenuDidHideInCell(MemberCardCell *)
{
    // Turning editing off clears the open row, removes the overlay and re-enables the views that
    // were disabled.
    setCustomEditing(false);
    m_customEditingAnimationInProgress = false;
}

void CardSwipeMenu::setCustomEditing(bool editing)
{
    // Repeat calls do nothing, so the hide completion arriving after contextMenuDidHideInCell
    // changes nothing.
    if (m_customEditing == editing)
        return;
    m_customEditing = editing;
    pf::TableView *t = m_owner.table ? m_owner.table() : nullptr;
    pf::View *screen = m_owner.screen ? m_owner.screen() : nullptr;
    if (editing) {
        if (t) {
            t->stopScrolling();
            t->setScrollEnabled(false);
        }
        // Without a screen there is no overlay and no views are disabled, yet scrolling stays off
        // until editing ends.
        if (!screen)
            return;
        // The overlay is made once and reused; its frame is reset each time to follow the screen's
        // current bounds.
        if (!m_overlayView) {
            m_overlayView = new PVOverlayView(screen->bounds());
            m_overlayView->setBackgroundColor(pf::Color::clear());
            m_overlayView->setDelegate(this);
        }
        m_overlayView->setFrame(screen->bounds());
        screen->addSubview(m_overlayView);
        if (m_owner.disableWhileEditing && t) {
            for (pf::View *view : t->subviews()) {
                // The open row, the overlay and any view with its own gesture recognizers keep
                // their touches.
                if (view == m_cellDisplayingMenuOptions || view == m_overlayView ||
                    !view->gestureRecognizers().empty())
                    continue;
                // Only views that were enabled are recorded, so ending the edit re-enables just
                // these and no others.
                if (view->isUserInteractionEnabled()) {
                    view->setUserInteractionEnabled(false);
                    m_disabledViews.append(view);
                }
            }
        }
        return;
    }
    if (t)
        t->setScrollEnabled(true);
    m_cellDisplayingMenuOptions = nullptr;
    if (m_overlayView)
        m_overlayView->removeFromSuperview();
    // Views destroyed in the meantime are null here and are skipped.
    for (const QPointer<pf::View> &view : std::as_const(m_disabledViews)) {
        if (view)
            view->setUserInteractionEnabled(true);
    }
    m_disabledViews.clear();
}

pf::View *CardSwipeMenu::overlayView(PVOverlayView *overlay, const QPointF &point, const QEvent *)
{
    MemberCardCell *cell = m_cellDisplayingMenuOptions;
    if (cell) {
        // The open row's frame is converted into overlay coordinates. A touch inside it goes to
        // the row's own hit test at the point converted into the row's coordinates.
        const QRectF frame = cell->convertRectTo(cell->bounds(), overlay);
        if (frame.contains(point))
            return cell->hitTest(overlay->convertPointTo(point, cell));
    }
    // A touch anywhere else closes the menu and stops at the overlay; with no open row, the hide
    // does nothing.
    hideMenuOptionsAnimated(true);
    return overlay;
}

void CardSwipeMenu::hideMenuOptionsAnimated(bool animated)
{
    if (!m_cellDisplayingMenuOptions)
        return;
    // The completion may run after this menu is gone, so it works only through a guarded pointer.
    QPointer<CardSwipeMenu> self(this);
    m_cellDisplayingMenuOptions->setMenuOptionsViewHidden(true, animated, [self] {
        if (self)
            self->setCustomEditing(false);
    });
}

void CardSwipeMenu::contextMenuCellDidSelectMoreOption(MemberCardCell *cell)
{
    // The card's current favourite state decides which call the button makes.
    if (cell->card() && pf::intValue(cell->card()->isfav) != 0)
        removeCollectionOnCell(cell);
    else
        addCollectionOnCell(cell);
}

bool CardSwipeMenu::contextMenuCellDidSelectDeleteOption(MemberCardCell *cell)
{
    // Editing turns off before deleteCard runs, so the owner gets the row with its menu already
    // closed.
    if (pf::View *parent = cell->superview())
        parent->sendSubviewToBack(cell);
    setCustomEditing(false);
    if (m_owner.deleteCard)
        m_owner.deleteCard(cell);
    return true;
}

void CardSwipeMenu::addCollectionOnCell(MemberCardCell *cell)
{
    if (!cell->card())
        return;
    // The row may be destroyed before the reply arrives. An empty reply changes nothing, but the
    // menu still closes; a failed call only shows the error text.
    QPointer<MemberCardCell> target(cell);
    LMMemberCardAPI::addCollectCardWithCardId(
        replyrecord::text(cell->card()->cardid), kSwipeMenuHeldCardType, this,
        [this, target](const QString &, const QJsonObject &reply) {
            if (!reply.isEmpty() && target) {
                hud::showSucMsg(QStringLiteral("收藏成功"), 1.0);
                favouriteReplied(target, true);
            }
            hideMenuOptionsAnimated(true);
        },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
}

void CardSwipeMenu::removeCollectionOnCell(MemberCardCell *cell)
{
    if (!cell->card())
        return;
    QPointer<MemberCardCell> target(cell);
    LMMemberCardAPI::removeCollectCardWithCardId(
        replyrecord::text(cell->card()->cardid), kSwipeMenuHeldCardType, this,
        [this, target](const QString &, const QJsonObject &reply) {
            if (!reply.isEmpty() && target) {
                hud::showSucMsg(QStringLiteral("收藏取消"), 1.0);
                favouriteReplied(target, false);
            }
            hideMenuOptionsAnimated(true);
        },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
}

void CardSwipeMenu::favouriteReplied(MemberCardCell *cell, bool favourite)
{
    cell->moreOptionsButton()->setImage(
        pf::Image::named(favourite ? kSwipeMenuCollectCancel : kSwipeMenuCollect));
    cell->cardCollectMark()->setHidden(!favourite);
    // The card's flag is rewritten, so the next button tap and the next fillCardCell read the new
    // state.
    if (cell->card())
        cell->card()->isfav = favourite ? QStringLiteral("1") : QStringLiteral("0");
}

void CardSwipeMenu::confirmDeletion(const std::shared_ptr<MemberCard> &card, QObject *context,
                                    std::function<void(const std::shared_ptr<MemberCard> &)> deleted)
{
    // A null card shows no question at all.
    if (!card)
        return;
    auto *alert = new pf::AlertView(QStringLiteral("提示"), QStringLiteral("确定删除会员卡？"), nullptr,
                                    QStringLiteral("确定"), {QStringLiteral("取消")});
    // The alert outlives this call; a destroyed context, or any button other than index 0, stops
    // before the platform is called.
    QPointer<QObject> owner(context);
    alert->clicked = [owner, card, deleted](int index) {
        if (!owner || index != 0)
            return;
        LMMemberCardAPI::deleteMemberCardWithCardID(
            replyrecord::text(card->cardid), owner,
            [card, deleted](const QString &, const QJsonObject &reply) {
                // The card is reported deleted only when the reply is not empty and its result
                // reads 0; a result of 1, for example, ends silently.
                if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
                    return;
                hud::showSucMsg(QStringLiteral("删除成功"), 1.0);
                deleted(card);
            },
            [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
    };
    alert->show();
}
