/*
 * Answers each capability question by passing one Capability to pf::DeviceInfo::has. Phone calls
 * are checked by asking whether a "tel:" URL can be opened. The link-level address is read from a
 * named network interface and rebuilt as upper-case hex pairs, and its digest gives the device
 * identifier.
 */
#include "app/views/UIDeviceAdditions.h"

#include "platform/device/DeviceInfo.h"
#include "platform/device/SystemSound.h"
#include "platform/foundation/Digest.h"

#include <QNetworkInterface>
#include <QUrl>
#include <cmath>

using pf::Capability;

bool UIDeviceAdditions::microphoneAvailable(const pf::DeviceInfo &d)
{
    return d.has(Capability::Microphone);
}
void UIDeviceAdditions::vibrateWithSound(pf::SystemSound &sound)
{
    sound.vibrate();
}
void UIDeviceAdditions::vibrateWithoutSound(pf::SystemSound &sound)
{
    sound.vibrate();
}
bool UIDeviceAdditions::doesPhotoLibraryHavePictures(const pf::DeviceInfo &d)
{
    return d.has(Capability::PhotoLibrary);
}
bool UIDeviceAdditions::doesCameraRollHavePictures(const pf::DeviceInfo &d)
{
    return d.has(Capability::SavedPhotosAlbum);
}
bool UIDeviceAdditions::cameraAvailable(const pf::DeviceInfo &d)
{
    return d.has(Capability::Camera);
}
bool UIDeviceAdditions::videoCameraAvailable(const pf::DeviceInfo &d)
{
    return d.has(Capability::VideoCamera);
}
bool UIDeviceAdditions::frontCameraAvailable(const pf::DeviceInfo &d)
{
    return d.has(Capability::FrontCamera);
}
bool UIDeviceAdditions::cameraFlashAvailable(const pf::DeviceInfo &d)
{
    return d.has(Capability::Flash);
}
bool UIDeviceAdditions::canSendEmail(const pf::DeviceInfo &d)
{
    return d.has(Capability::Mail);
}
bool UIDeviceAdditions::canSendSMS(const pf::DeviceInfo &d)
{
    return d.has(Capability::Sms);
}
bool UIDeviceAdditions::canMakePhoneCalls(const pf::DeviceInfo &d)
{
    return d.canOpenUrl(QUrl(QStringLiteral("tel:")));
}
bool UIDeviceAdditions::multitaskingCapable(const pf::DeviceInfo &d)
{
    return d.has(Capability::Multitasking);
}
bool UIDeviceAdditions::compassAvailable(const pf::DeviceInfo &d)
{
    return d.has(Capability::Compass);
}
bool UIDeviceAdditions::gyroscopeAvailable(const pf::DeviceInfo &d)
{
    return d.has(Capability::Gyroscope);
}

bool UIDeviceAdditions::retinaDisplayCapable(const pf::DeviceInfo &d)
{
    // The scale is truncated before comparing, so a scale of 2.5 counts and 3.0 does not. A scale
    // of zero or below is ruled out first.
    return d.scale() > 0 && int(std::trunc(d.scale())) == 2;
}

QString UIDeviceMacAddress::macAddress(const QString &separator, const QString &interfaceName)
{
    const QNetworkInterface interface = QNetworkInterface::interfaceFromName(interfaceName);
    if (!interface.isValid())
        return {};
    const QStringList bytes = interface.hardwareAddress().split(u':');
    // Any address that does not split on colons into exactly six parts gives a null result.
    if (bytes.size() != 6)
        return {};
    QStringList upper;
    for (const QString &byte : bytes) {
        bool ok = false;
        const uint value = byte.toUInt(&ok, 16);
        if (!ok || value > 0xFF)
            return {};
        // Each part is rewritten as two upper-case hex digits, so "a" becomes "0A"; a part that is
        // not hex or is above FF gives null instead.
        upper << QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return upper.join(separator);
}

QString UIDeviceMacAddress::identifierForAddress(const QString &address)
{
    // An empty address, including the null one returned when the interface is absent, gives a null
    // identifier rather than the digest of empty text.
    return address.isEmpty() ? QString() : pf::Digest::sha256Grouped(address);
}

QString UIDeviceMacAddress::uniqueDeviceIdentifier(const QString &interfaceName)
{
    // The null separator joins the pairs with nothing between them, so the digest is taken over
    // twelve hex digits.
    return identifierForAddress(macAddress(QString(), interfaceName));
}
