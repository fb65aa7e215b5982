// What both code readers draw over the camera picture: the backdrop with its window, the title "扫 描",
// the back button, the torch button, two hidden buttons (a fixed door link and help) and the scan line,
// which sweeps down 185 points (190 on the tall screen) every 2 s for as long as the overlay lives.
#pragma once

#include "platform/device/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <functional>
#include <utility>

struct ScanOverlay {
    static inline const QString kLineAnimationKey = QStringLiteral("animateLayer");

    struct Actions {
        std::function<void()> cancel;
        std::function<void()> torch;
        std::function<void()> carport;
        std::function<void()> help;
    };
    // Which of the readers builds it: they add the same views in a different order.
    enum class Order { LegacyReader, CameraScanner };

    // Adds the overlay's views to `parent`.
    static ScanOverlay build(pf::View *parent, Order order, const Actions &actions);
    // The torch after a tap on its button: the new mode and whether the button shows it lit.
    static std::pair<pf::TorchMode, bool> toggledTorch(pf::TorchMode mode, float level);

    QPointer<pf::ImageView> background;
    QPointer<pf::Label> title;
    QPointer<pf::Button> back;
    QPointer<pf::Button> lightBtn;
    QPointer<pf::Button> carportBnt;
    QPointer<pf::Button> helpBnt;
    QPointer<pf::ImageView> line;
};
