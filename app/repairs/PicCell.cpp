/*
 * A table cell with four fixed 60 × 60 slots. Each slot is a hidden, clear button with the slot's
 * photo view placed beneath it. The owner hands over views and addresses per slot, then
 * `setILastNum` picks how many slots show. `showSlots` places the views, snapshots the addresses
 * that taps will use, and disposes of views that are no longer shown. Given views are used up by
 * each layout, so they must be set again before the next one.
 */
#include "app/repairs/PicCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

// Left edges of the slots: 60 wide with 13 between, so slot 2 starts at 146.
constexpr qreal kPicCellSlotX[PicCell::kSlots] = {0, 73, 146, 219};

} // namespace

PicCell::PicCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(pf::Color::clear());
    contentView()->setBackgroundColor(pf::Color::clear());
    for (int slot = 0; slot < kSlots; ++slot) {
        // Each button starts hidden and only appears once a layout fills its slot.
        auto *button = new pf::Button(QRectF(kPicCellSlotX[slot], 0, kThumbnail, kThumbnail));
        button->setBackgroundColor(pf::Color::clear());
        button->setHidden(true);
        // The slot is captured by value, so each button reports its own index.
        button->addTarget(pf::Control::TouchUpInside, [this, slot](pf::Control *) { didPressedOpen(slot); });
        contentView()->addSubview(button);
        m_buttons[slot] = button;
    }
}

void PicCell::setImageView(int slot, pf::ImageView *view)
{
    if (slot >= 0 && slot < kSlots)
        m_given[slot] = view;
}

void PicCell::setStrImage(int slot, const QString &address)
{
    if (slot >= 0 && slot < kSlots)
        m_addresses[slot] = address;
}

void PicCell::setILastNum(int n)
{
    // A row that is not last shows all four slots. A last row with n of 5 keeps its old layout,
    // yet 5 is still recorded in `iLastNum`.
    if (!isLast)
        showSlots(kSlots);
    else if (n >= 1 && n <= kSlots)
        showSlots(n);
    iLastNum = n;
}

void PicCell::showSlots(int count)
{
    std::array<QPointer<pf::ImageView>, kSlots> shown{};
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool filled = slot < count;
        m_buttons[slot]->setHidden(!filled);
        m_have[slot] = filled;
        // Taps read this snapshot, so an address set after layout only counts at the next layout;
        // hidden slots get an empty one.
        m_tapAddress[slot] = filled ? m_addresses[slot] : QString();
        pf::ImageView *view = m_given[slot];
        if (!filled || !view)
            continue;
        view->setFrame(QRectF(kPicCellSlotX[slot], 0, kThumbnail, kThumbnail));
        // The view goes below its button, so the transparent button still takes the tap.
        contentView()->insertSubviewBelow(view, m_buttons[slot]);
        shown[slot] = view;
    }
    // The thumbnails of an earlier layout, and views given for slots left empty, go.
    auto discard = [&shown](pf::ImageView *view) {
        // A view that is still shown in the new layout is kept; any other is detached and deleted
        // later, which nulls every QPointer to it.
        if (view && std::find(shown.begin(), shown.end(), view) == shown.end()) {
            view->removeFromSuperview();
            view->deleteLater();
        }
    };
    for (QPointer<pf::ImageView> &view : m_shown)
        discard(view);
    for (QPointer<pf::ImageView> &view : m_given) {
        discard(view);
        view = nullptr;
    }
    m_shown = shown;
}

void PicCell::didPressedOpen(int slot)
{
    if (slot < 0 || slot >= kSlots || !m_have[slot] || !m_delegate)
        return;
    m_delegate->openIndex(m_tapAddress[slot]);
}

QList<pf::ImageView *> PicCell::thumbnails() const
{
    QList<pf::ImageView *> views;
    // Entries whose view was deleted elsewhere read as null and are skipped.
    for (const QPointer<pf::ImageView> &view : m_shown) {
        if (view)
            views.append(view);
    }
    return views;
}
