// The root screen of the scan tab. The tab frame hands itself over and opens the scanner every time the
// tab is selected, also when it is selected again while on screen.
#pragma once

class PVTabBarViewController;

class ScannerTab {
public:
    virtual ~ScannerTab() = default;
    virtual void setPvTabBarController(PVTabBarViewController *controller) = 0;
    virtual void popUpScanner() = 0;
};
