// The app started on a logged-in resident whose home configuration is cached (the sample's), with the
// API server address leading nowhere, so the home screen shows the cached banners, grid and activity, and
// the member cards cached for the resident (none unless asked for).
#pragma once

#include <QString>
#include <memory>

class HalvioApp;
class HomeViewController;

struct HomeScene {
    explicit HomeScene(int cards = 0);
    ~HomeScene();

    HomeViewController *home() const;

    std::unique_ptr<HalvioApp> app;
};

// Peak resident memory of this process in KiB (VmHWM), and whether a web engine library is mapped.
long peakResidentKiB();
bool webEngineLoaded();
