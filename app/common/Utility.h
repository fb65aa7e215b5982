// Colours from the hexadecimal texts the screens use, the network check and the MD5 helper.
#pragma once

#include "platform/ui/Color.h"

#include <QString>

namespace pf {
class Button;
} // namespace pf

class Utility {
public:
    // "#RRGGBB", "RRGGBB", "0XRRGGBB" or "#AARRGGBB", blanks around it ignored, either case; anything
    // else gives the default light grey, and so do 8 digits without a prefix.
    static pf::Color colorWithHexString(const QString &text);
    // Whether the network can be reached, as the environment's reachability watcher tells.
    static bool connectedToNetwork();
    // Gives the button a frame of `width` × `height` around the same centre, so its touch area grows.
    // A null button is left alone.
    static void resizeTouchableAreaForButton(pf::Button *button, double width, double height);
    static QString md5(const QString &text);
};
