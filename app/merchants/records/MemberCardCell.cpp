/*
 * Lays out a member-card row whose face view slides left over a menu view holding the collect and
 * delete buttons. buildFace makes the face and its labels, and setUp then puts the menu view
 * beneath the face and installs the pan recognizer. handlePan moves the face with the finger and
 * records whether the menu should end open. setMenuOptionsViewHidden settles the face at 0 or at
 * minus the menu width, updates the state and reports to the delegate. layoutSubviews makes the
 * buttons on first use and keeps the menu behind the face; while the menu is open, selection and
 * highlight are ignored.
 */
#include "app/merchants/records/MemberCardCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewProps.h"

#include <algorithm>
#include <cmath>

namespace {

// How fast a flick must be to decide the menu on its own, and where a slow drag decides it.
constexpr qreal kFlickSpeed = 100;
// A slow leftward drag opens the menu once the face's left edge passes half the menu width: with a
// 140 menu, once the edge is below −70.
constexpr qreal kOpenShare = 0.5;
// A slow rightward drag closes the menu once the edge is above −0.3 × menu: −42 for a 140 menu.
constexpr qreal kCloseShare = 0.3;

// Adds a label with a clear background and the given colour and font to `parent`, and returns it.
pf::Label *caption(pf::View *parent, const QRectF &frame, const QString &text, const pf::Font &font,
                   const pf::Color &color)
{
    return pf::add(parent, new pf::Label(frame, text),
                   {.background = pf::Color::clear(), .textColor = color, .font = font});
}

} // namespace

MemberCardCell::MemberCardCell(const QString &reuseIdentifier)
    : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    // The frame is set before buildFace, which sizes the face from the content view's bounds.
    // setUp must come after buildFace because it stacks the menu against `m_actualContentView`.
    setFrame(QRectF(0, 0, 320, kRowHeight));
    buildFace();
    setUp();
}

void MemberCardCell::buildFace()
{
    pf::View *content = contentView();
    content->setBackgroundColor(pf::Color::whiteColor());
    // Every visible part goes on this face so that a single frame change slides them all together.
    m_actualContentView =
        pf::add(content, new pf::View(content->bounds()), {.background = pf::Color::whiteColor()});
    pf::View *face = m_actualContentView;
    m_cardImage = pf::add(face, new NetImageView(QRectF(10, 8, 86, 54)));
    // The mark starts hidden; whoever fills the cell shows it through cardCollectMark().
    m_cardCollectMark = pf::add(face, new pf::ImageView(QRectF(78, 4, 16, 16)), {.hidden = true});
    m_cardCollectMark->setImage(pf::Image::named(QStringLiteral("home_cell_collect_mark.png")));
    m_cardName = caption(face, QRectF(106, 8, 170, 20), {}, pf::Font::systemFont(15), pf::Color::black());
    m_balanceLbl = caption(face, QRectF(106, 38, 32, 20), QStringLiteral("余额"), AppFont::small(),
                           pf::Color::darkGray());
    m_cardBalance = caption(face, QRectF(138, 38, 70, 20), {}, AppFont::small(), AppColor::brand());
    m_balanceSuffixLbl =
        caption(face, QRectF(208, 38, 14, 20), QStringLiteral("元"), AppFont::small(), pf::Color::darkGray());
    m_discountLbl = caption(face, QRectF(226, 38, 32, 20), QStringLiteral("折扣"), AppFont::small(),
                            pf::Color::darkGray());
    m_cardDiscount = caption(face, QRectF(258, 38, 30, 20), {}, AppFont::small(), AppColor::brand());
    m_discountSuffixLbl =
        caption(face, QRectF(288, 38, 14, 20), QStringLiteral("折"), AppFont::small(), pf::Color::darkGray());
    // The badge starts hidden and is shown through cardBadge().
    m_cardBadge = pf::add(
        face,
        new PVBadgeBubble(QRectF(290, 8, 20, 20), pf::Image::named(QStringLiteral("home_card_badge.png"))),
        {.hidden = true});
}

void MemberCardCell::setUp()
{
    pf::View *content = contentView();
    // The menu view is the face's size and sits beneath it, so only the strip the face slides off
    // is seen. It stays hidden until a drag or an open call.
    m_contextMenuView = new pf::View(m_actualContentView->bounds());
    m_contextMenuView->setBackgroundColor(content->backgroundColor());
    content->insertSubviewBelow(m_contextMenuView, m_actualContentView);
    m_contextMenuView->setHidden(true);

    m_contextMenuHidden = true;
    m_shouldDisplayContextMenuView = false;
    m_editable = true;
    m_titlePadding = 25;
    m_animationDuration = 0.3;
    m_bounceValue = 30;

    auto pan =
        std::make_unique<pf::PanGestureRecognizer>([this](pf::PanGestureRecognizer &p) { handlePan(p); });
    // Only a drag more horizontal than vertical moves the face; the list above takes the others.
    pan->setShouldBegin([](const pf::PanGestureRecognizer &p) {
        const QPointF t = p.translationInView(nullptr);
        return std::abs(t.x()) > std::abs(t.y());
    });
    addGestureRecognizer(std::move(pan));
    setNeedsLayout();
}

// Made on the first call, which comes at the latest from layoutSubviews. The tap goes to the
// delegate when one is set and is dropped when none is.
pf::Button *MemberCardCell::moreOptionsButton()
{
    if (!m_moreOptionsButton) {
        m_moreOptionsButton =
            pf::add(m_contextMenuView, new pf::Button(QRectF(0, 0, kButtonWidth, bounds().height())),
                    {.background = pf::Color::rgb255(135, 133, 133)});
        m_moreOptionsButton->setImage(pf::Image::named(QStringLiteral("home_cell_collect.png")));
        m_moreOptionsButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
            if (MemberCardCellDelegate *d = delegate())
                d->contextMenuCellDidSelectMoreOption(this);
        });
        // A new layout pass gives the button its real place in the menu.
        setNeedsLayout();
    }
    return m_moreOptionsButton;
}

// It returns nullptr while the cell is not editable, so layoutSubviews never makes or places a
// delete button then.
pf::Button *MemberCardCell::deleteButton()
{
    if (!m_editable)
        return nullptr;
    if (!m_deleteButton) {
        m_deleteButton =
            pf::add(m_contextMenuView, new pf::Button(QRectF(0, 0, kButtonWidth, bounds().height())),
                    {.background = pf::Color::rgb255(208, 46, 9)});
        m_deleteButton->setImage(pf::Image::named(QStringLiteral("home_cell_delete.png")));
        m_deleteButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
            if (MemberCardCellDelegate *d = delegate())
                d->contextMenuCellDidSelectDeleteOption(this);
        });
        setNeedsLayout();
    }
    return m_deleteButton;
}

void MemberCardCell::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    m_editable = editable;
    // Turning editing off removes the existing delete button, which shrinks contextMenuWidth from
    // 140 to 70.
    if (!editable && m_deleteButton) {
        m_deleteButton->removeFromSuperview();
        m_deleteButton->deleteLater();
        m_deleteButton = nullptr;
    }
    setNeedsLayout();
}

void MemberCardCell::setMenuOptionButtonTitlePadding(qreal padding)
{
    m_titlePadding = padding;
    setNeedsLayout();
}

void MemberCardCell::setDeleteButtonTitle(const QString &title)
{
    m_deleteButtonTitle = title;
    setNeedsLayout();
}

void MemberCardCell::setMoreOptionsButtonTitle(const QString &title)
{
    m_moreOptionsButtonTitle = title;
    setNeedsLayout();
}

qreal MemberCardCell::contextMenuWidth() const
{
    return m_editable ? 2 * kButtonWidth : kButtonWidth;
}

void MemberCardCell::layoutSubviews()
{
    pf::TableViewCell::layoutSubviews();
    pf::View *content = contentView();
    // The menu view is re-sized and restacked on every pass so the face always stays above it.
    m_contextMenuView->setFrame(m_actualContentView->bounds());
    content->sendSubviewToBack(m_contextMenuView);
    content->bringSubviewToFront(m_actualContentView);
    const qreal w = bounds().width();
    const qreal h = bounds().height();
    const qreal menu = contextMenuWidth();
    // With a 320 cell, the collect button sits at 180 with width 70 when the cell is editable, or
    // at 250 with width 35 when it is not.
    moreOptionsButton()->setFrame(QRectF(w - menu, 0, menu / 2, h));
    if (pf::Button *del = deleteButton())
        del->setFrame(QRectF(w - del->frame().width(), 0, menu / 2, h));
}

// This calls the base setSelected directly, bypassing this class's override, which refuses while
// the menu is open and hides the menu view.
void MemberCardCell::deselectQuietly()
{
    if (isSelected())
        pf::TableViewCell::setSelected(false, false);
}

// The face keeps the cell's full size; only its left edge moves.
void MemberCardCell::placeFace(qreal left)
{
    m_actualContentView->setFrame(QRectF(left, 0, bounds().width(), bounds().height()));
}

void MemberCardCell::handlePan(pf::PanGestureRecognizer &pan)
{
    const qreal x = pan.locationInView(contentView()).x();
    qreal v = pan.velocityInView(contentView()).x();
    // A drag has no speed yet when it begins; its direction so far stands in.
    if (pan.state() == pf::GestureRecognizer::State::Began && v == 0)
        v = pan.translationInView(nullptr).x();
    MemberCardCellDelegate *d = delegate();
    switch (pan.state()) {
    case pf::GestureRecognizer::State::Began:
        // The start position becomes the base for the Changed events, which move the face by
        // increments.
        m_initialTouchPositionX = x;
        // The list screens take this as the moment a menu gets shown and remember the cell.
        if (d) {
            // A rightward start (v > 0) reports that the menu will hide; a leftward or still start
            // reports it as shown.
            if (v > 0)
                d->contextMenuWillHideInCell(this);
            else
                d->contextMenuDidShowInCell(this);
        }
        break;
    case pf::GestureRecognizer::State::Changed: {
        // While the menu is closed, a leftward or still drag is dropped when the delegate refuses
        // the menu. A rightward drag, or a cell with no delegate, always moves.
        if (m_contextMenuHidden && v <= 0 && d && !d->shouldShowMenuOptionsViewInCell(this))
            return;
        deselectQuietly();
        m_contextMenuView->setHidden(false);
        // The step is the movement since the last event, and the base moves with it. For example,
        // the face at −60 dragged 20 points left goes to −80.
        const qreal step = x - m_initialTouchPositionX;
        m_initialTouchPositionX = x;
        const qreal menu = contextMenuWidth();
        // The edge is kept between −(menu + bounce) and 0: for an editable cell with bounce 30,
        // between −170 and 0.
        const qreal edge =
            std::clamp(m_actualContentView->frame().x() + step, -(menu + m_bounceValue), qreal(0));
        // For a 140 menu, an edge at −80 moving left opens it, and any speed below −100 opens it
        // wherever the face is. When neither this nor the close test holds, the earlier decision
        // stands.
        if ((edge < -kOpenShare * menu && v < 0) || v < -kFlickSpeed)
            m_shouldDisplayContextMenuView = true;
        else if ((edge > -kCloseShare * menu && v > 0) || v > kFlickSpeed)
            m_shouldDisplayContextMenuView = false;
        placeFace(edge);
        break;
    }
    case pf::GestureRecognizer::State::Ended:
    case pf::GestureRecognizer::State::Cancelled:
        // On lift or cancel, the face animates to the side decided during the drag.
        setMenuOptionsViewHidden(!m_shouldDisplayContextMenuView, true);
        break;
    default:
        break;
    }
}

void MemberCardCell::setMenuOptionsViewHidden(bool hidden, bool animated, std::function<void()> completion)
{
    deselectQuietly();
    if (!hidden)
        m_contextMenuView->setHidden(false);
    // The target edge is 0 when closed and −140 (or −70) when open. The menu view is shown before
    // the slide when opening, and hidden only after the slide when closing.
    const qreal edge = hidden ? 0 : -contextMenuWidth();
    // A weak pointer lets the completion do nothing if the cell is destroyed during the animation.
    QPointer<MemberCardCell> self(this);
    pf::Animation::animate(
        animated ? m_animationDuration : 0, [this, edge] { placeFace(edge); },
        [self, hidden, completion = std::move(completion)](bool) {
            if (!self)
                return;
            // The state changes only when the animation completes, so during the slide
            // `m_contextMenuHidden` still holds the old value.
            self->m_contextMenuHidden = hidden;
            self->m_shouldDisplayContextMenuView = !hidden;
            if (hidden)
                self->m_contextMenuView->setHidden(true);
            // The delegate hears the final state only after the face has settled, before
            // `completion` runs.
            if (MemberCardCellDelegate *d = self->delegate()) {
                if (hidden)
                    d->contextMenuDidHideInCell(self);
                else
                    d->contextMenuDidShowInCell(self);
            }
            if (completion)
                completion();
        },
        0, pf::Animation::Curve::EaseInOut);
}

void MemberCardCell::prepareForReuse()
{
    pf::TableViewCell::prepareForReuse();
    // A recycled cell is closed without animation, so a reused row never shows a leftover open
    // menu.
    setMenuOptionsViewHidden(true, false);
}

void MemberCardCell::setSelected(bool selected, bool animated)
{
    // While the menu is open, selection and highlight changes are ignored. Otherwise the menu view
    // is hidden first so it cannot show through.
    if (!m_contextMenuHidden)
        return;
    m_contextMenuView->setHidden(true);
    pf::TableViewCell::setSelected(selected, animated);
}

void MemberCardCell::setHighlighted(bool highlighted, bool animated)
{
    if (!m_contextMenuHidden)
        return;
    m_contextMenuView->setHidden(true);
    pf::TableViewCell::setHighlighted(highlighted, animated);
}
