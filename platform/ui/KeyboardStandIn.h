// What the window draws where the phone's keyboard stands while a text input is first responder: the
// keyboard's grey panel with rows of keys, so that an input's bar rides on a keyboard rather than on the
// page. A desktop types on its own keyboard, so the panel takes no taps; they reach what lies beneath.
#pragma once

#include "platform/ui/View.h"

namespace pf {

class KeyboardStandIn : public View {
    Q_OBJECT
public:
    // A panel the keyboard's size for a window `width` points wide.
    explicit KeyboardStandIn(qreal width);
};

} // namespace pf
