/*
 * Hands a read code to the app: an optional beep, a switch to the home tab through the tab frame,
 * then a notification that carries the text unchanged.
 */
#include "app/shell/scan/ScanResult.h"

#include "app/common/NotificationNames.h"
#include "app/common/ScanHosts.h"
#include "app/shell/AppContext.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/NotificationCenter.h"

namespace scanresult {

void playScanSound()
{
    if (pf::StandInDevices *devices = AppContext::devices())
        devices->sound.play(QStringLiteral("beep-beep"), QStringLiteral("caf"));
}

void deliver(PVTabBarViewController *tabs, const QString &text)
{
    // Going through the tab frame selects the tab as a tap would, so the home tab is swapped in
    // before the notification goes out.
    if (tabs)
        tabs->selectedItemAtIndex(0);
    pf::NotificationCenter::defaultCenter().post(AppNotification::kQrCodeScanSuccess, text);
}

QString carportLink()
{
    return ScanHosts::doorLink(QStringLiteral("-1"));
}

} // namespace scanresult
