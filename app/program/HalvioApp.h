// The running app: its environment (API server and signing defaults), the device stand-ins, the
// application delegate and every screen the app can open by name. The program makes one; so does the
// end-to-end test.
#pragma once

#include "app/program/AppConfig.h"
#include "platform/foundation/Timer.h"

#include <QList>
#include <QString>
#include <memory>

namespace pf {
class PushDropFolder;
struct StandInDevices;
} // namespace pf

class AppEnvironment;
class PVAppDelegate;

class HalvioApp {
public:
    // `systemNetwork`: reachability follows the machine (the program) instead of a settable state (tests).
    explicit HalvioApp(const AppConfig &config, bool systemNetwork = true);
    ~HalvioApp();

    // Registers the screens and runs the start-up sequence.
    void launch();

    PVAppDelegate &delegate() const { return *m_delegate; }
    pf::StandInDevices &devices() const { return *m_devices; }

    // Every screen class the app can create by name.
    static void registerScreens();

    // The demo's position: "latitude,longitude" pairs (GCJ-02, ";" between them) that the location
    // stand-in plays, one a second while the app asks; the last one stays. A point in the sample city by
    // default.
    static inline const QString kDemoLocationKey = QStringLiteral("HALVIO_DEMO_LOCATION");
    static inline const QString kDemoLocationDefault = QStringLiteral("23.129600,113.327900");

private:
    AppConfig m_config;
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<pf::StandInDevices> m_devices;
    std::unique_ptr<PVAppDelegate> m_delegate;
    std::unique_ptr<pf::PushDropFolder> m_pushFolder;
    pf::Timer m_locationPump;
};
