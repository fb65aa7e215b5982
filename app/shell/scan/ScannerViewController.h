// The camera scanner of systems 7.0 and later: a capture session whose metadata output reports QR codes
// anywhere in the picture, shown full-screen under the scan overlay. The first readable code of a
// delivered list beeps, stops the session, selects the home tab, goes out as "qrCodeScanSuccess" with
// its text untrimmed, and closes the scanner; blank codes are skipped and the session keeps running.
#pragma once

#include "app/shell/scan/ScanOverlay.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/device/Camera.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <memory>

class ScannerViewController : public pf::ViewController {
    Q_OBJECT
public:
    ScannerViewController();
    ~ScannerViewController() override;

    void setPvTabBarController(PVTabBarViewController *controller) { m_tabs = controller; }
    PVTabBarViewController *pvTabBarController() const { return m_tabs; }

    void viewDidLoad() override;
    void setupCamera();
    void prepareScanView();
    void captureOutput(const QList<pf::MetadataObject> &objects);
    void openCameraFlashlight();
    void scanCancel();
    void openCarportBntClick();
    void helpBntClick() {}

    pf::CaptureDevice *device() const { return m_device; }
    pf::CaptureSession *session() const { return m_session.get(); }
    pf::ImageView *preview() const { return m_preview; }
    const ScanOverlay &overlay() const { return m_overlay; }
    pf::Button *lightBtn() const { return m_overlay.lightBtn; }

private:
    void finish();

    QPointer<PVTabBarViewController> m_tabs;
    pf::CaptureDevice *m_device = nullptr;
    std::unique_ptr<pf::CaptureSession> m_session;
    QPointer<pf::ImageView> m_preview;
    ScanOverlay m_overlay;
};
