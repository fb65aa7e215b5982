// The toolbar that the forms put above the keyboard of a description box: 38 points high, as wide as the
// screen, in the black translucent style, with one done-style item titled with the localised "完成".
#pragma once

#include <functional>

namespace pf {
class Toolbar;
} // namespace pf

class KeyboardDoneToolbar {
public:
    static constexpr double kHeight = 38;

    // A new toolbar (owned by the input it is given to as its accessory) whose item runs `done`.
    static pf::Toolbar *make(std::function<void()> done);
};
