/*
 * Builds a new toolbar as wide as the screen and kHeight high. Its single done-style item runs the
 * given callback, and its title is looked up in the localised strings by the source text.
 */
#include "app/views/KeyboardDoneToolbar.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"

pf::Toolbar *KeyboardDoneToolbar::make(std::function<void()> done)
{
    auto *bar = new pf::Toolbar(QRectF(0, 0, pf::Screen::bounds().width(), kHeight));
    bar->setBarStyle(pf::BarStyle::BlackTranslucent);
    const QString title = pf::LocalizedStrings::shared().text(QStringLiteral("完成"));
    bar->setItems({pf::BarButtonItem::titled(title, pf::BarButtonItem::Style::Done, std::move(done))});
    return bar;
}
