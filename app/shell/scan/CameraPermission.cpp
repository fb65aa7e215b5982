/*
 * Decides whether the camera may be used by checking the platform's authorization status. An
 * undecided status starts the system prompt and answers yes at once, while the user's answer is
 * only logged. A refusal shows an alert on the app window.
 */
#include "app/shell/scan/CameraPermission.h"

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"

bool CameraPermission::checkIfCameraAvailable()
{
    // Systems below 7.0 answer no before any device is looked at.
    if (pf::Screen::systemVersionNumber() < 7.0f)
        return false;
    pf::StandInDevices *devices = AppContext::devices();
    // Without the app's devices there is no camera to ask about.
    if (!devices)
        return false;
    pf::Camera &camera = devices->camera;
    const QString media = QStringLiteral("vide");
    switch (camera.authorizationStatus()) {
    case pf::AuthorizationStatus::NotDetermined:
        camera.requestAccess([media](bool granted) {
            if (granted)
                pf::log("Granted access to %@", media);
            else
                pf::log("Not granted access to %@", media);
        });
        // Yes is returned before the user has answered the prompt.
        return true;
    case pf::AuthorizationStatus::Restricted:
        pf::log("Restricted");
        return false;
    case pf::AuthorizationStatus::Denied: {
        auto *alert = new pf::AlertView(kDeniedTitle, kDeniedMessage, nullptr, QStringLiteral("确定"));
        alert->show(AppContext::window());
        return false;
    }
    case pf::AuthorizationStatus::Authorized:
        pf::log("Authorized");
        return true;
    }
    // Reached only for a status value outside the four handled cases.
    pf::log("Unknown authorization status");
    return false;
}
