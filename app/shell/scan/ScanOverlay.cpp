/*
 * Builds the views both code readers lay over the camera picture, and turns a tap on the torch
 * button into the next torch mode. build creates every view at fixed coordinates for a 320-point
 * width and picks the taller backdrop and lower placements on the tall screen. It wires each
 * button to the matching entry of Actions, stacks the views in the reader's order and starts the
 * scan line's sweep. The returned struct holds guarded pointers to the views it added.
 */
#include "app/shell/scan/ScanOverlay.h"

#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RepeatingAnimation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

namespace {

// Makes a clear button with a 15-point system font and the named background image; a tap runs the
// action, and an empty action makes the tap do nothing.
pf::Button *overlayButton(const QRectF &frame, const QString &background, const std::function<void()> &action)
{
    auto *button = pf::setProps(new pf::Button(frame), {.background = pf::Color::clear()});
    button->setFont(pf::Font::systemFont(15));
    button->setBackgroundImage(pf::Image::named(background));
    button->addTarget(pf::Control::TouchUpInside, [action](pf::Control *) {
        if (action)
            action();
    });
    return button;
}

} // namespace

ScanOverlay ScanOverlay::build(pf::View *parent, Order order, const Actions &actions)
{
    const bool tall = pf::Screen::isTall();
    const qreal height = pf::Screen::bounds().height();
    ScanOverlay overlay;

    auto *background =
        pf::setProps(new pf::ImageView(QRectF(0, 0, 320, height)), {.background = pf::Color::clear()});
    background->setImage(
        pf::Image::named(tall ? QStringLiteral("scan5_bg.png") : QStringLiteral("scan4_bg.png")));
    overlay.background = background;

    auto *title = pf::setProps(new pf::Label(QRectF(130, 10, 60, 20), QStringLiteral("扫 描")),
                               {.background = pf::Color::clear(),
                                .textColor = pf::Color::whiteColor(),
                                .font = pf::Font::systemFont(17),
                                .alignment = Qt::AlignCenter});
    UIViewIPhone5View::fixIOS7(title);
    overlay.title = title;

    auto *back = new pf::Button(QRectF(5, 25, 55, 33));
    back->setBackgroundImage(pf::Image::named(QStringLiteral("nav_back_white")));
    // The back button does not come from overlayButton: it keeps its default background and font,
    // and only its image and the cancel action are set.
    back->addTarget(pf::Control::TouchUpInside, [cancel = actions.cancel](pf::Control *) {
        if (cancel)
            cancel();
    });
    overlay.back = back;

    auto *light =
        overlayButton(QRectF(260, 25, 35, 35), QStringLiteral("saomiao_button_01.png"), actions.torch);
    // The Selected state shows the second image, so setSelected on this button is what switches
    // its look between unlit and lit.
    light->setBackgroundImage(pf::Image::named(QStringLiteral("saomiao_button_02.png")),
                              pf::Control::Selected);
    overlay.lightBtn = light;

    // Both hidden buttons share one row, 400 points down on the tall screen and 390 otherwise.
    const qreal buttonsY = tall ? 400 : 390;
    auto *carport = overlayButton(QRectF(200, buttonsY, 101, 37), QStringLiteral("saomiao_button_04.png"),
                                  actions.carport);
    carport->setHidden(true);
    overlay.carportBnt = carport;
    auto *help =
        overlayButton(QRectF(20, buttonsY, 101, 37), QStringLiteral("saomiao_button_03.png"), actions.help);
    help->setHidden(true);
    overlay.helpBnt = help;

    auto *line = pf::setProps(new pf::ImageView(QRectF(0, tall ? 160 : 125, 320, 29)),
                              {.background = pf::Color::clear()});
    line->setImage(pf::Image::named(QStringLiteral("scan_line")));
    overlay.line = line;

    // Views added later lie on top: the older reader puts the title above everything, and the
    // camera scanner puts it just above the backdrop.
    if (order == Order::LegacyReader) {
        for (pf::View *view :
             std::initializer_list<pf::View *>{background, back, light, carport, help, line, title})
            parent->addSubview(view);
    } else {
        for (pf::View *view :
             std::initializer_list<pf::View *>{background, title, back, light, carport, help, line})
            parent->addSubview(view);
    }
    // The line starts at y 125 (160 when tall) and moves down 185 (190) points over 2 seconds
    // under kLineAnimationKey; on the tall screen it sweeps from y 160 to y 350.
    pf::RepeatingAnimation::addTranslationY(line, kLineAnimationKey, 0, tall ? 190 : 185, 2.0);
    return overlay;
}

// Off becomes On and lit; On becomes Off and unlit. In Auto the current level decides: level 0
// means the torch gives no light, so it turns On and lit, and any other level, such as 0.5, turns
// it Off and unlit.
std::pair<pf::TorchMode, bool> ScanOverlay::toggledTorch(pf::TorchMode mode, float level)
{
    switch (mode) {
    case pf::TorchMode::Off:
        return {pf::TorchMode::On, true};
    case pf::TorchMode::On:
        return {pf::TorchMode::Off, false};
    case pf::TorchMode::Auto:
        return level == 0 ? std::pair{pf::TorchMode::On, true} : std::pair{pf::TorchMode::Off, false};
    }
    // A mode outside these three is returned unchanged, and the button shows unlit.
    return {mode, false};
}
