#include "app/program/HalvioApp.h"

#include "app/account/AccountScreens.h"
#include "app/bills/BillScreens.h"
#include "app/bills/VoucherCenterScreens.h"
#include "app/cashier/CashierScreens.h"
#include "app/common/AppEnvironment.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/community/CommunityScreens.h"
#include "app/community/neighbor/NeighborController.h"
#include "app/door/DoorScreens.h"
#include "app/door/help/EntranceHelpController.h"
#include "app/feeoffset/FeeOffsetScreens.h"
#include "app/home/HomeScreens.h"
#include "app/merchants/MerchantScreens.h"
#include "app/net/BaseHttpClient.h"
#include "app/net/LogInRenewal.h"
#include "app/propertyfee/PropertyFeeScreens.h"
#include "app/repairs/RepairScreens.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/scan/CenterViewController.h"
#include "app/webcontainer/WebScreens.h"
#include "platform/device/OpenedAddressSheet.h"
#include "platform/device/PushDropFolder.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/Window.h"
#include "platform/web/WebBackend.h"

namespace {

// Seconds each picture of the camera's folder stays in view.
constexpr double kCameraFramePeriod = 2.0;
// Seconds between two fixes of the demo's position.
constexpr double kLocationPeriod = 1.0;

} // namespace

HalvioApp::HalvioApp(const AppConfig &config, bool systemNetwork) : m_config(config)
{
    AppEnvironment::Config environment = AppEnvironment::configFromSettings();
    environment.apiBaseUrl = config.server;
    environment.defaultKey = config.apiKey;
    environment.defaultSecret = config.apiSecret;
    m_environment = std::make_unique<AppEnvironment>(environment);
    AppEnvironment::install(m_environment.get());

    m_devices = std::make_unique<pf::StandInDevices>(systemNetwork);
    m_devices->device.setScreen(pf::Screen::bounds().size(), pf::Screen::scale());
    m_devices->device.setSystemVersion(pf::Screen::systemVersion());
    pf::Reachability *reachability = m_devices->reachability.get();
    m_environment->setReachable([reachability] { return reachability->isReachable(); });
    if (!config.contactsFile.isEmpty() && m_devices->addressBook.loadContactsFile(config.contactsFile))
        m_devices->addressBook.setAccessAnswer(true);
    if (!config.pickerImage.isEmpty())
        m_devices->imagePicker.setAnswerFile(config.pickerImage);
    if (!config.cameraFolder.isEmpty() && !m_devices->camera.setFrameFolder(config.cameraFolder))
        pf::log("the camera's folder %@ cannot be read", config.cameraFolder);

    m_delegate = std::make_unique<PVAppDelegate>(*m_devices);
}

HalvioApp::~HalvioApp()
{
    LogInRenewal::shared().forget();
    BaseHttpClient::forget();
    m_pushFolder.reset();
    m_delegate.reset();
    m_devices.reset();
    AppEnvironment::install(nullptr);
}

void HalvioApp::registerScreens()
{
    registerAccountScreens();
    registerWebScreens();
    registerHomeScreens();
    registerPropertyFeeScreens();
    registerCashierScreens();
    registerBillScreens();
    registerVoucherCenterScreens();
    registerFeeOffsetScreens();
    registerRepairScreens();
    registerMerchantScreens();
    registerDoorScreens();
    registerDoorHelpScreen();
    registerCommunityScreens();
    registerNeighborScreen();
    pf::ScreenRegistry::shared().add<CenterViewController>(pf::ScreenRegistry::AppOnly);
}

void HalvioApp::launch()
{
    registerScreens();
    m_delegate->didFinishLaunchingWithOptions(m_devices->push.launchPayload());
    // The signing pair is read on the first turn of the event loop, once the first frame is made: the
    // secret service (its libraries and its answer) is waited for at start, not inside the signing of a
    // later request, yet the first frame does not wait for it. A request signed before then reads it.
    pf::Scheduler::shared().after(0, m_delegate.get(), [] { LocalData::getSigningPair(); });
    // The system dials and launches nothing: what it would open is shown over the window.
    m_devices->device.setUrlHandler(
        [](const QUrl &url) { pf::OpenedAddressSheet::show(url, pf::Window::keyWindow()); });
    // WeChat opens over the window as over the phone's screen: the app goes to the background until the
    // resident comes back from it.
    PVAppDelegate *delegate = m_delegate.get();
    // A log-in the server lost that cannot be renewed ends as a refused silent log-in at start does: the
    // server's word, then the log-in screen; without a stored password, the log-in screen with the number.
    LogInRenewal::shared().setLogInLost(
        [delegate](const QString &mobile, const std::optional<pf::HttpError> &refusal) {
            delegate->silentLogInFailed(mobile, refusal);
        });
    // The pages' cookies, storage and cache are the resident's: they go when he leaves.
    pf::NotificationCenter::defaultCenter().addObserver(
        delegate, AppNotification::kResidentLeft, [](const pf::Notification &) { pf::forgetWebData(); });
    m_devices->weChat.openSheets({.leaving = [delegate] { delegate->applicationDidEnterBackground(); },
                                  .returning = [delegate] { delegate->applicationWillEnterForeground(); }});
    if (!m_config.pushFolder.isEmpty()) {
        pf::StandInPushService *push = &m_devices->push;
        m_pushFolder = std::make_unique<pf::PushDropFolder>(
            m_config.pushFolder, [push](const QJsonObject &payload) { push->deliver(payload); });
    }
    // The demo's camera shows the picture the resident chooses for it, again and again, so that a scan
    // finds the code in view; it looks at nothing until then.
    if (!m_config.cameraFolder.isEmpty())
        m_devices->camera.startFramePump(pf::Scheduler::shared(), kCameraFramePeriod);

    const QVariant stored = pf::SettingsStore::standard().value(kDemoLocationKey);
    const QString script = stored.isValid() ? stored.toString() : kDemoLocationDefault;
    const auto fixes = pf::StandInLocationManager::parseScript(script);
    if (!fixes || fixes->isEmpty()) {
        pf::log("the demo's position %@ is not a list of latitude,longitude pairs", script);
        return;
    }
    pf::StandInLocationManager *location = &m_devices->location;
    location->setScript(*fixes);
    const pf::LocationFix last = fixes->last();
    m_locationPump = pf::Timer::every(kLocationPeriod, nullptr, [location, last] {
        if (location->isUpdating() && !location->deliverNextFix())
            location->deliverFix(last);
    });
}
