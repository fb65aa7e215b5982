/*
 * Builds the hidden reload button at a fixed place below the content's top and wires its tap to
 * the given reload.
 */
#include "app/shell/ReloadButton.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

pf::Button *ReloadButton::add(pf::View *parent, qreal contentTop, std::function<void()> reload)
{
    // With contentTop 64 the button spans y 164 to 208 across the whole screen width.
    const QRectF frame(0, contentTop + kDrop, pf::Screen::bounds().width(), kHeight);
    auto *button = pf::add(parent, new pf::Button(frame), {.hidden = true});
    button->setTitle(kText);
    button->setTitleColor(AppColor::secondaryText());
    button->setFont(pf::Font::systemFont(15));
    button->addTarget(pf::Control::TouchUpInside, [reload = std::move(reload)](pf::Control *sender) {
        // Hiding first means the button can't be tapped again until the caller shows it after
        // another failure.
        sender->setHidden(true);
        reload();
    });
    return button;
}
