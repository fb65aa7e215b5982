// What the device can do, answered from the device stand-in; the link-level address and the identifier
// derived from it.
#pragma once

#include <QString>

namespace pf {
class DeviceInfo;
class SystemSound;
} // namespace pf

class UIDeviceAdditions {
public:
    static bool microphoneAvailable(const pf::DeviceInfo &device);
    static void vibrateWithSound(pf::SystemSound &sound);
    static void vibrateWithoutSound(pf::SystemSound &sound);
    static bool doesPhotoLibraryHavePictures(const pf::DeviceInfo &device);
    static bool doesCameraRollHavePictures(const pf::DeviceInfo &device);
    static bool cameraAvailable(const pf::DeviceInfo &device);
    static bool videoCameraAvailable(const pf::DeviceInfo &device);
    static bool frontCameraAvailable(const pf::DeviceInfo &device);
    static bool cameraFlashAvailable(const pf::DeviceInfo &device);
    static bool canSendEmail(const pf::DeviceInfo &device);
    static bool canSendSMS(const pf::DeviceInfo &device);
    static bool canMakePhoneCalls(const pf::DeviceInfo &device);
    static bool multitaskingCapable(const pf::DeviceInfo &device);
    static bool compassAvailable(const pf::DeviceInfo &device);
    static bool gyroscopeAvailable(const pf::DeviceInfo &device);
    static bool retinaDisplayCapable(const pf::DeviceInfo &device);
};

class UIDeviceMacAddress {
public:
    static constexpr const char *kInterface = "en0";

    // The six bytes of the interface's link-level address as upper-case hex pairs joined by `separator`;
    // null when the interface or its address cannot be found.
    static QString macAddress(const QString &separator,
                              const QString &interfaceName = QString::fromLatin1(kInterface));
    // SHA-256 of the address text (no separator) as 64 upper-case hex digits in groups of 8, 4, 4, 4, 12,
    // 12, 4, 4, 4 and 8 joined by hyphens; null without an address, so devices never share one.
    static QString uniqueDeviceIdentifier(const QString &interfaceName = QString::fromLatin1(kInterface));
    static QString identifierForAddress(const QString &address);
};
