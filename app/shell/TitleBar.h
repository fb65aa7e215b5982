// The title bar of the app's screens: the title background image, 44 points high under the status strip
// (at the top before system 7), a centred bold black title, and a back button at its left.
#pragma once

#include <QRectF>
#include <QString>
#include <functional>

namespace pf {
class Button;
class Control;
class ImageView;
class Label;
class View;
} // namespace pf

struct TitleBar {
    struct Options {
        QString title{};
        // In the bar's coordinates.
        QRectF titleFrame{75, 10, 170, 24};
        // 0 takes the background image's width.
        qreal width = 320;
        bool backButton = true;
        // The back button shows "nav_back_white" while pressed.
        bool highlightedBack = true;
    };

    // Adds the bar to `screen`; `back` runs when the back button is tapped.
    static TitleBar add(pf::View *screen, const Options &options, std::function<void(pf::Control *)> back);

    pf::ImageView *bar = nullptr;
    pf::Label *title = nullptr;
    // Null without a back button.
    pf::Button *back = nullptr;
};
