/*
 * Builds the title bar on a screen: the background image view, the centred title label inside it
 * and, when asked, the back button wired to the given closure. The pieces go back to the caller in
 * a `TitleBar`.
 */
#include "app/shell/TitleBar.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

TitleBar TitleBar::add(pf::View *screen, const Options &options, std::function<void(pf::Control *)> back)
{
    TitleBar parts;
    const pf::Image background = pf::Image::named(QStringLiteral("home_title_background"));
    // From system 7 the bar sits 20 points down, below the status strip; before that it starts at
    // the top.
    const qreal y = pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
    // A width of zero or less takes the background image's width, while the default of 320 is used
    // as given.
    const qreal width = options.width > 0 ? options.width : background.size().width();
    // Interaction is turned on for the bar, which holds the back button.
    parts.bar = pf::add(screen, new pf::ImageView(QRectF(0, y, width, 44)), {.interaction = true});
    parts.bar->setImage(background);

    parts.title = pf::add(parts.bar, new pf::Label(options.titleFrame, options.title),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::black(),
                           .font = AppFont::title(),
                           .alignment = Qt::AlignCenter});

    if (options.backButton) {
        const pf::Image image = pf::Image::named(QStringLiteral("nav_back"));
        parts.back = pf::add(
            parts.bar, new pf::Button(QRectF(QPointF(0, 8), image.isNull() ? QSizeF(44, 28) : image.size())),
            {.textColor = pf::Color::black()});
        parts.back->setBackgroundImage(image, pf::Control::Normal);
        if (options.highlightedBack)
            parts.back->setBackgroundImage(pf::Image::named(QStringLiteral("nav_back_white")),
                                           pf::Control::Highlighted);
        // `back` is moved into the target and runs on each tap.
        parts.back->addTarget(pf::Control::TouchUpInside, std::move(back));
    }
    return parts;
}
