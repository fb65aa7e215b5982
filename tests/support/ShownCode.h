// The QR code a screen shows, found as a person finds it: the shown picture that reads as one code.
#pragma once

#include "platform/device/CodeReader.h"
#include "tests/support/ShownText.h"

namespace showntext {

// The shown picture view inside `inside` whose picture reads as exactly one QR code; null when none does.
inline pf::ImageView *codePicture(const pf::TestDriver &driver, const pf::View *inside)
{
    for (pf::ImageView *view : shownIn<pf::ImageView>(driver, inside)) {
        if (!view->image().isNull() && pf::CodeReader::qrOnly().scan(view->image().qimage()).size() == 1)
            return view;
    }
    return nullptr;
}

// The text of the QR code shown inside `inside`; a null string when none is shown.
inline QString codeText(const pf::TestDriver &driver, const pf::View *inside)
{
    pf::ImageView *view = codePicture(driver, inside);
    return view ? pf::CodeReader::qrOnly().scan(view->image().qimage()).first().text : QString();
}

} // namespace showntext
