// One-call stretchable backgrounds and images for buttons and image views. A name that is empty (or only
// blanks) sets nothing for its state; caps are whole points (left cap width, top cap height).
#pragma once

#include <QString>

namespace pf {
class Button;
class ImageView;
} // namespace pf

class UIButtonStrechableBgImage {
public:
    // Title (when not null) for normal; background for normal; background for highlighted.
    static void bgStrechableNormalImageNameHighlited(pf::Button *button, const QString &normal,
                                                     const QString &highlighted, const QString &title, int x,
                                                     int y);
    // Background for normal; background for selected; title (when not null) for normal.
    static void bgStrechableNormalImageNameSelcted(pf::Button *button, const QString &normal,
                                                   const QString &selected, const QString &title, int x,
                                                   int y);
    // Each state's background and title only when its name is present.
    static void bgStrechableNormalImageNameSelctedTitles(pf::Button *button, const QString &normal,
                                                         const QString &selected, const QString &normalTitle,
                                                         const QString &selectedTitle, int x, int y);
    // Images (not backgrounds) for normal and highlighted; the title for normal, also when null.
    static void strechableNormalImageNameHighlited(pf::Button *button, const QString &normal,
                                                   const QString &highlighted, const QString &title, int x,
                                                   int y);
    // Images for normal and selected; the title for normal, also when null.
    static void strechableNormalImageNameSelcted(pf::Button *button, const QString &normal,
                                                 const QString &selected, const QString &title, int x, int y);

    // Whether a name counts as missing: null, empty, or only blanks and line ends.
    static bool isMissing(const QString &name);
};

class UIImageViewStrechableImage {
public:
    static void strechableImage(pf::ImageView *imageView, const QString &name, int x, int y);
};
