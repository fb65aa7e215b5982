// One of each device stand-in, for the app's environment in tests and in the demo. The app reaches
// them through their interfaces; tests and the demo's controls use the concrete stand-ins.
#pragma once

#include "platform/device/Analytics.h"
#include "platform/device/CrashReporter.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/PhotoAlbum.h"
#include "platform/device/PushService.h"
#include "platform/device/Reachability.h"
#include "platform/device/ShareKit.h"
#include "platform/device/StandInAddressBook.h"
#include "platform/device/StandInCamera.h"
#include "platform/device/StandInImagePicker.h"
#include "platform/device/StandInLocationManager.h"
#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/device/StandInWeChat.h"
#include "platform/device/StoreProductPage.h"
#include "platform/device/SystemSound.h"

#include <memory>

namespace pf {

struct StandInDevices {
    // With `systemNetwork`, reachability follows the machine's network instead of a settable state.
    explicit StandInDevices(bool systemNetwork = false);

    DeviceInfo device;
    StandInCamera camera;
    StandInImagePicker imagePicker;
    PhotoAlbum photoAlbum;
    StandInAddressBook addressBook;
    StandInLocationManager location;
    StandInPushService push;
    std::unique_ptr<Reachability> reachability;
    SystemSound sound;
    ShareKit shareKit;
    Analytics analytics;
    CrashReporter crashReporter;
    StandInUnionPayPlugin unionPay;
    StandInWeChat weChat;
    StandInStore store;

    // The settable reachability, or null when it follows the machine.
    StandInReachability *standInReachability() const;
};

} // namespace pf
