// The root screen of the scan tab. It shows nothing of its own: every time the tab is selected it opens a
// full-screen code reader over the app (the camera scanner from system 7.0 on, ZBar's reader below) and,
// once a code is read or the reader is cancelled, the home tab is selected again. Below 7.0 it runs the
// reader itself: the overlay over ZBar's picture, the torch, and the handing over of the first symbol.
#pragma once

#include "app/shell/scan/LegacyReaderController.h"
#include "app/shell/scan/ScanOverlay.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/shell/tabbar/ScannerTab.h"
#include "platform/device/CodeReader.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class CenterViewController : public pf::ViewController, public ScannerTab {
    Q_OBJECT
public:
    CenterViewController();
    ~CenterViewController() override;

    void setPvTabBarController(PVTabBarViewController *controller) override;
    PVTabBarViewController *pvTabBarController() const { return m_tabs; }
    void popUpScanner() override;

    // The reader of older systems, while it is open.
    LegacyReaderController *reader() const { return m_reader; }
    const ScanOverlay &overlay() const { return m_overlay; }
    pf::Button *lightBtn() const { return m_overlay.lightBtn; }

    void scanForAnyDevice();
    void initWithZBarReaderViewController();
    void prepareScanView();
    void openCameraFlashlight();
    void imagePickerControllerDidFinishPickingMediaWithInfo(const QList<pf::DecodedSymbol> &results);
    void scanCancel();
    void openCarportBntClick();
    void helpBntClick() {}

    // The text of a symbol read by ZBar of these systems, which reads UTF-8 content as Shift-JIS: when the
    // text can be written as Shift-JIS and those bytes are valid UTF-8, the UTF-8 reading; otherwise the
    // text as ZBar decoded it.
    static QString symbolText(const QString &decoded);

private:
    void closeReader();

    QPointer<PVTabBarViewController> m_tabs;
    QPointer<LegacyReaderController> m_reader;
    ScanOverlay m_overlay;
};
