// The app's named colours and fonts; screens use these rather than writing the values out.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace AppColor {

// The brand purple: headings, links, ticks, the tab bar's chosen title, lines under chosen items.
inline pf::Color brand()
{
    return pf::Color::rgb255(84, 27, 134);
}
// The light grey page behind the account forms.
inline pf::Color pageGrey()
{
    return pf::Color::rgb255(245, 245, 245);
}
// The background of the base screen.
inline pf::Color baseBackground()
{
    return pf::Color::rgb255(240, 240, 242);
}
// The border of the form's text fields.
inline pf::Color fieldBorder()
{
    return pf::Color::rgb255(210, 210, 210);
}
// The border of a check box.
inline pf::Color checkBorder()
{
    return pf::Color::rgb255(180, 180, 180);
}
// Secondary text: item names, the tab bar's titles.
inline pf::Color secondaryText()
{
    return pf::Color::rgb255(132, 132, 132);
}
// The page behind the address forms.
inline pf::Color formBackground()
{
    return pf::Color::hex(QStringLiteral("#f6f6f6"));
}
// The border of a list of results.
inline pf::Color listBorder()
{
    return pf::Color::hex(QStringLiteral("#B3B3B3"));
}
// Body text of cells.
inline pf::Color bodyText()
{
    return pf::Color::rgb255(49, 49, 49);
}

} // namespace AppColor

namespace AppFont {

// The title of a title bar.
inline pf::Font title()
{
    return pf::Font::boldSystemFont(20);
}
// A form's heading.
inline pf::Font heading()
{
    return pf::Font::systemFont(16);
}
// A form's input text.
inline pf::Font input()
{
    return pf::Font::systemFont(16);
}
// Small text: labels beside controls, link buttons, cell texts.
inline pf::Font small()
{
    return pf::Font::systemFont(14);
}
// Notes under a form.
inline pf::Font note()
{
    return pf::Font::systemFont(13);
}
// Tips and badge numbers.
inline pf::Font tiny()
{
    return pf::Font::systemFont(12);
}

} // namespace AppFont
