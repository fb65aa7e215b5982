/*
 * Wraps UIImageCustomUIImage::stretchableImage so one call can set stretched pictures on a button
 * or image view for each control state. Every button form returns at once on a null button. A name
 * that isMissing reports as missing leaves that state's picture as it was.
 */
#include "app/views/UIButtonStrechableBgImage.h"

#include "app/views/UIImageCustomUIImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

// Only the picture is kept from the ResizableImage; the requested insets and the tile flag are
// dropped.
pf::Image stretchable(const QString &name, int x, int y)
{
    return UIImageCustomUIImage::stretchableImage(pf::Image::named(name), x, y).image;
}

void setBackground(pf::Button *button, const QString &name, int state, int x, int y)
{
    // For a missing name, setBackgroundImage is not called, so whatever that state already had
    // stays in place.
    if (!UIButtonStrechableBgImage::isMissing(name))
        button->setBackgroundImage(stretchable(name, x, y), state);
}

void setImage(pf::Button *button, const QString &name, int state, int x, int y)
{
    if (!UIButtonStrechableBgImage::isMissing(name))
        button->setImage(stretchable(name, x, y), state);
}

} // namespace

// A null or empty string has no characters, so the loop never runs and the result is true. For
// example, " \n" is missing and " a" is not.
bool UIButtonStrechableBgImage::isMissing(const QString &name)
{
    for (const QChar c : name) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

void UIButtonStrechableBgImage::bgStrechableNormalImageNameHighlited(pf::Button *button,
                                                                     const QString &normal,
                                                                     const QString &highlighted,
                                                                     const QString &title, int x, int y)
{
    if (!button)
        return;
    // Only a null title is skipped: an empty but non-null title still sets the normal title to
    // empty text.
    if (!title.isNull())
        button->setTitle(title, pf::Control::Normal);
    setBackground(button, normal, pf::Control::Normal, x, y);
    setBackground(button, highlighted, pf::Control::Highlighted, x, y);
}

void UIButtonStrechableBgImage::bgStrechableNormalImageNameSelcted(pf::Button *button, const QString &normal,
                                                                   const QString &selected,
                                                                   const QString &title, int x, int y)
{
    if (!button)
        return;
    setBackground(button, normal, pf::Control::Normal, x, y);
    setBackground(button, selected, pf::Control::Selected, x, y);
    if (!title.isNull())
        button->setTitle(title, pf::Control::Normal);
}

void UIButtonStrechableBgImage::bgStrechableNormalImageNameSelctedTitles(
    pf::Button *button, const QString &normal, const QString &selected, const QString &normalTitle,
    const QString &selectedTitle, int x, int y)
{
    if (!button)
        return;
    // Each title depends on its image name. When `normal` is missing, normalTitle is not set
    // either, and the same holds for the selected pair.
    if (!isMissing(normal)) {
        setBackground(button, normal, pf::Control::Normal, x, y);
        button->setTitle(normalTitle, pf::Control::Normal);
    }
    if (!isMissing(selected)) {
        setBackground(button, selected, pf::Control::Selected, x, y);
        button->setTitle(selectedTitle, pf::Control::Selected);
    }
}

void UIButtonStrechableBgImage::strechableNormalImageNameHighlited(pf::Button *button, const QString &normal,
                                                                   const QString &highlighted,
                                                                   const QString &title, int x, int y)
{
    if (!button)
        return;
    setImage(button, normal, pf::Control::Normal, x, y);
    setImage(button, highlighted, pf::Control::Highlighted, x, y);
    // The title is set without any null check, unlike the background forms above.
    button->setTitle(title, pf::Control::Normal);
}

void UIButtonStrechableBgImage::strechableNormalImageNameSelcted(pf::Button *button, const QString &normal,
                                                                 const QString &selected,
                                                                 const QString &title, int x, int y)
{
    if (!button)
        return;
    setImage(button, normal, pf::Control::Normal, x, y);
    setImage(button, selected, pf::Control::Selected, x, y);
    button->setTitle(title, pf::Control::Normal);
}

// There is no missing-name check here: the name goes straight to pf::Image::named. A null
// imageView does nothing.
void UIImageViewStrechableImage::strechableImage(pf::ImageView *imageView, const QString &name, int x, int y)
{
    if (imageView)
        imageView->setImage(stretchable(name, x, y));
}
