#include "platform/ui/KeyboardStandIn.h"

#include "platform/ui/Color.h"
#include "platform/ui/Keyboard.h"

#include <array>

namespace pf {

KeyboardStandIn::KeyboardStandIn(qreal width) : View(QRectF(0, 0, width, Keyboard::kHeight))
{
    setBackgroundColor(Color::rgb255(209, 213, 219));
    // The panel takes no taps, and so none of its keys does.
    setUserInteractionEnabled(false);
    const auto addKey = [this](const QRectF &frame) {
        auto *cap = new View(frame);
        cap->setBackgroundColor(Color::white(1));
        cap->setCornerRadius(5);
        addSubview(cap);
    };
    // Three rows of letter keys and a row with the space bar, as a phone lays them out.
    constexpr qreal kGap = 6;
    constexpr qreal kKeyHeight = 42;
    constexpr qreal kRowStep = 54;
    const std::array<int, 3> letters = {10, 9, 7};
    const qreal keyWidth = (width - kGap * 11) / 10;
    for (int row = 0; row < int(letters.size()); ++row) {
        const int count = letters[size_t(row)];
        const qreal left = (width - count * keyWidth - (count - 1) * kGap) / 2;
        for (int key = 0; key < count; ++key)
            addKey(QRectF(left + key * (keyWidth + kGap), 10 + row * kRowStep, keyWidth, kKeyHeight));
    }
    addKey(QRectF(width / 4, 10 + 3 * kRowStep, width / 2, kKeyHeight));
}

} // namespace pf
