/*
 * Lays out four 60-point buttons in 70-point slots. setILastNum decides for each slot whether it
 * shows a photo, shows the camera or is hidden. Taps reach the delegate either as a photo's
 * overall index or as a request to add one.
 */
#include "app/repairs/PhotoCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewProps.h"

namespace {

constexpr double kSlotWidth = 70;
constexpr double kPicture = 60;

} // namespace

PhotoCell::PhotoCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(pf::Color::clear());
    for (int i = 0; i < 4; ++i) {
        auto *button =
            pf::add(contentView(), new pf::Button(QRectF(i * kSlotWidth + 5, 5, kPicture, kPicture)));
        // Slots are passed on as 1 to 4.
        button->addTarget(pf::Control::TouchUpInside, [this, i](pf::Control *) { slotTapped(i + 1); });
        m_buttons[i] = button;
    }
}

void PhotoCell::setImg(int slot, const QImage &image)
{
    if (slot >= 1 && slot <= 4)
        m_images[slot - 1] = image;
}

void PhotoCell::setILastNum(int number)
{
    m_lastNum = number;
    for (int i = 0; i < 4; ++i) {
        pf::Button *button = m_buttons[i];
        // In the last row with number 2, slots 1 and 2 are photos, slot 3 is the camera and slot 4
        // is hidden. In any other row all four slots are photos, whatever the number.
        const bool photo = !m_isLast || i < number;
        const bool camera = m_isLast && i == number;
        m_have[i] = photo;
        button->setHidden(!photo && !camera);
        if (photo)
            button->setBackgroundImage(pf::Image(m_images[i]));
        else if (camera)
            button->setBackgroundImage(pf::Image::named(QStringLiteral("icon_camcra.png")));
    }
}

void PhotoCell::slotTapped(int slot)
{
    // Without a delegate, taps do nothing; the cell does not own the delegate.
    if (!m_delegate)
        return;
    // A photo's overall index is row × 4 + slot − 1, so slot 3 of row 2 opens photo 10; a tap on a
    // slot without a photo, the camera, asks for the album.
    if (m_have[slot - 1])
        m_delegate->openIndex(m_row * 4 + slot - 1);
    else
        m_delegate->openAlbum();
}
