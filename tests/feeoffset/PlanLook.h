// What the fee-offset tests read off the screen through the test driver, shared with the journeys that
// pass through these screens.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"

#include <vector>

namespace planlook {

// The views of class T inside `within` (the whole window when null), in tree order; hidden ones too when
// `visibleOnly` is false.
template <class T>
std::vector<T *> allIn(const pf::TestDriver &driver, const pf::View *within, bool visibleOnly = true)
{
    std::vector<T *> found;
    for (T *view : driver.findAll<T>(visibleOnly)) {
        if (!within || view->isDescendantOf(within))
            found.push_back(view);
    }
    return found;
}

template <class T> T *firstIn(const pf::TestDriver &driver, const pf::View *within, bool visibleOnly = true)
{
    const auto found = allIn<T>(driver, within, visibleOnly);
    return found.empty() ? nullptr : found.front();
}

// The visible button drawing the picture `image` in its normal state.
inline pf::Button *buttonWithImage(const pf::TestDriver &driver, const QString &image)
{
    for (pf::Button *button : driver.findAll<pf::Button>()) {
        if (button->imageForState(pf::Control::Normal) == pf::Image::named(image))
            return button;
    }
    return nullptr;
}

// The order confirmation's agreement tick box, and whether its picture shows it ticked.
inline pf::Button *tickBox(const pf::TestDriver &driver)
{
    return buttonWithImage(driver, QStringLiteral("IOS选择协议1@2x.png"));
}
inline bool ticked(const pf::TestDriver &driver)
{
    pf::Button *box = tickBox(driver);
    return box && box->currentImage() == pf::Image::named(QStringLiteral("IOS选择协议2@2x.png"));
}

} // namespace planlook
