#include "platform/ui/KeyboardStandIn.h"

#include "platform/ui/Color.h"
#include "platform/ui/Keyboard.h"

#include <array>

namespace pf {

KeyboardStandIn::KeyboardStandIn(qreal width) : View(QRectF(0, 0, width, Keyboard::kHeight))
{
    setBackgroundColor(Color::rgb255(209, 213, 219));
    setUserInteractionEnabled(false);
    // Three rows of letter keys and a row with the space bar, as a phone lays them out.
    constexpr qreal kGap = 6;
    constexpr qreal kKeyHeight = 42;
    constexpr qreal kRowStep = 54;
    const std::array<int, 3> letters = {10, 9, 7};
    const qreal keyWidth = (width - kGap * 11) / 10;
    for (int row = 0; row < int(letters.size()); ++row) {
        const int count = letters[size_t(row)];
        const qreal left = (width - count * keyWidth - (count - 1) * kGap) / 2;
        for (int key = 0; key < count; ++key) {
            auto *cap =
                new View(QRectF(left + key * (keyWidth + kGap), 10 + row * kRowStep, keyWidth, kKeyHeight));
            cap->setBackgroundColor(Color::white(1));
            cap->setCornerRadius(5);
            cap->setUserInteractionEnabled(false);
            addSubview(cap);
        }
    }
    auto *space = new View(QRectF(width / 4, 10 + 3 * kRowStep, width / 2, kKeyHeight));
    space->setBackgroundColor(Color::white(1));
    space->setCornerRadius(5);
    space->setUserInteractionEnabled(false);
    addSubview(space);
}

} // namespace pf
