// Geometry the screens of the personal-repair road share: their frames are laid out for a title bar
// ending at y 44 and move down with the taller bar of system version 7.0 and later.
#pragma once

#include "platform/ui/Screen.h"

namespace PersonalRoadLayout {

// How far below the 44-point bar the content starts.
inline qreal barShift()
{
    return pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
}

// The list height: 376 points, 464 on the 4-inch screen.
inline qreal listHeight()
{
    return pf::Screen::isTall() ? 464 : 376;
}

} // namespace PersonalRoadLayout
