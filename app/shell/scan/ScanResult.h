// How a reader hands over a code: the beep, the home tab, then "qrCodeScanSuccess" with the text.
#pragma once

#include <QString>

class PVTabBarViewController;

namespace scanresult {

// Plays the scan beep.
void playScanSound();
// Selects the home tab (when there is a tab frame) and posts the text as it came.
void deliver(PVTabBarViewController *tabs, const QString &text);
// The fixed door link of the hidden button.
QString carportLink();

} // namespace scanresult
