// The corrections for the taller screen and for the status bar inside views on system 7 and later, a
// one-call tap action, and border and shadow settings.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <functional>

class UIViewIPhone5View {
public:
    static constexpr float kTallScreenExtra = 88;
    static constexpr float kStatusBarHeight = 20;

    // y += 88 and/or height += 88; not truncated. It does not look at the screen: callers decide.
    static void fixYForIPhone5(pf::View *view, bool addToY, bool addToHeight);
    // y += 20 when the system version, read as a number, is 7.0 or higher; not truncated.
    static void fixIOS7(pf::View *view);
    // Switches interaction on and adds a single-tap recogniser (owned by the view) running `action`.
    static void addTapAction(pf::View *view, std::function<void()> action);
    static void exaggerationBorderWidth(pf::View *view, float width, float radius, const pf::Color &color);
    // Shadow opacity stays 0, as callers of this operation have always had it.
    static void exaggerationShadowOffset(pf::View *view, QSizeF offset, float radius, const pf::Color &color);
};
