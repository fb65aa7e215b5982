#include "app/merchants/nearby/CheckGPS.h"

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/AlertView.h"

namespace {

const pf::LocationManager *checkGpsLocation()
{
    pf::StandInDevices *devices = AppContext::devices();
    // Without the application's devices there is no manager, and both checks answer no.
    return devices ? &devices->location : nullptr;
}

void checkGpsAlert(const char *text)
{
    auto *alert =
        new pf::AlertView(QStringLiteral("提示"), QString::fromUtf8(text), nullptr, QStringLiteral("OK"), {});
    alert->show();
}

} // namespace

CheckGPS &CheckGPS::sharedSingleCase()
{
    static CheckGPS instance;
    return instance;
}

bool CheckGPS::openGPS()
{
    const pf::LocationManager *location = checkGpsLocation();
    if (location && location->locationServicesEnabled())
        return true;
    checkGpsAlert(kServicesOffText);
    return false;
}

bool CheckGPS::authorizationGPS()
{
    const pf::LocationManager *location = checkGpsLocation();
    // The authorization status is compared as a plain integer, and only values above 2 pass.
    if (location && int(location->authorizationStatus()) > 2)
        return true;
    checkGpsAlert(kNotAuthorisedText);
    return false;
}
