// The app started on a logged-in resident whose home configuration is cached (the sample's), with the
// API server address leading nowhere, so the home screen shows the cached banners, grid and activity.
#pragma once

#include <QString>
#include <memory>

class HalvioApp;
class HomeViewController;

struct HomeScene {
    HomeScene();
    ~HomeScene();

    HomeViewController *home() const;

    std::unique_ptr<HalvioApp> app;
};

// Peak resident memory of this process in KiB (VmHWM), and whether a web engine library is mapped.
long peakResidentKiB();
bool webEngineLoaded();
