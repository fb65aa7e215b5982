/*
 * Runs the camera scanner of newer systems. viewDidLoad sets up the camera before the overlay, so
 * the torch button can start out matching the torch. The session then reports QR metadata to
 * captureOutput, which hands the first readable code to scanresult and closes the screen. The
 * overlay's cancel, torch and link buttons call back into this controller.
 */
#include "app/shell/scan/ScannerViewController.h"

#include "app/shell/AppContext.h"
#include "app/shell/scan/ScanResult.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

ScannerViewController::ScannerViewController() = default;

// A session still running when the controller goes, as after a tap on the hidden link, is stopped
// here.
ScannerViewController::~ScannerViewController()
{
    if (m_session)
        m_session->stopRunning();
}

void ScannerViewController::viewDidLoad()
{
    pf::ViewController::viewDidLoad();
    view()->setBackgroundColor(pf::Color::black());
    // The camera comes first because prepareScanView reads m_device to set the torch button.
    setupCamera();
    prepareScanView();
}

// Without the shared devices nothing is set up: no device, no session and no preview.
void ScannerViewController::setupCamera()
{
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices)
        return;
    pf::Camera &camera = devices->camera;
    m_device = camera.defaultDevice();
    // Changing the torch needs the device's lock; when the lock fails, the torch keeps whatever
    // mode it had. Auto is chosen when the device supports it, otherwise Off.
    if (m_device && m_device->lockForConfiguration()) {
        if (m_device->hasTorch())
            m_device->setTorchMode(m_device->isTorchModeSupported(pf::TorchMode::Auto) ? pf::TorchMode::Auto
                                                                                       : pf::TorchMode::Off);
        m_device->unlockForConfiguration();
    }
    // Without a device the session runs without input and the picture stays black.
    m_session = camera.createSession();
    // Only QR codes are requested, and captureOutput checks the type again.
    m_session->setMetadataTypes({pf::MetadataObject::qrType});
    connect(m_session.get(), &pf::CaptureSession::metadataOutput, this,
            [this](const QList<pf::MetadataObject> &objects) { captureOutput(objects); });

    auto *preview = new pf::ImageView(QRectF(0, 0, 320, pf::Screen::bounds().height()));
    preview->setContentMode(pf::ImageView::ContentMode::ScaleAspectFill);
    preview->setClipsToBounds(true);
    // Index 0 puts the preview under every other view, including the overlay that prepareScanView
    // adds later.
    view()->insertSubview(preview, 0);
    m_preview = preview;
    // Each new frame replaces the preview's image; the QPointer check skips frames that arrive
    // after the preview is gone.
    connect(m_session.get(), &pf::CaptureSession::previewChanged, this, [this] {
        if (m_preview)
            m_preview->setImage(pf::Image(m_session->previewFrame()));
    });
    m_session->startRunning();
}

void ScannerViewController::prepareScanView()
{
    m_overlay = ScanOverlay::build(view(), ScanOverlay::Order::CameraScanner,
                                   {.cancel = [this] { scanCancel(); },
                                    .torch = [this] { openCameraFlashlight(); },
                                    .carport = [this] { openCarportBntClick(); },
                                    .help = [this] { helpBntClick(); }});
    // In Auto mode the button starts lit when the torch is giving light at that moment; in every
    // other case it starts unlit.
    if (m_device && m_device->hasTorch() && m_device->torchMode() == pf::TorchMode::Auto)
        m_overlay.lightBtn->setSelected(m_device->torchLevel() != 0);
}

void ScannerViewController::captureOutput(const QList<pf::MetadataObject> &objects)
{
    // Output arriving after the session stopped, such as a second list already on its way, is
    // ignored, so a code is handed over at most once.
    if (!m_session || !m_session->isRunning())
        return;
    for (const pf::MetadataObject &object : objects) {
        // Codes of other types and codes that are empty once trimmed are skipped, and the loop
        // moves on to the next object.
        if (object.type != pf::MetadataObject::qrType || object.stringValue.trimmed().isEmpty())
            continue;
        // Only the first readable code is handed over: one scan, one dispatch, one dismissal.
        scanresult::playScanSound();
        m_session->stopRunning();
        scanresult::deliver(m_tabs, object.stringValue);
        dismissViewController(false);
        return;
    }
}

void ScannerViewController::openCameraFlashlight()
{
    if (!m_device || !m_device->hasTorch())
        return;
    // toggledTorch decides from the mode and level read before locking, and the button's look
    // follows its answer.
    const auto [mode, lit] = ScanOverlay::toggledTorch(m_device->torchMode(), m_device->torchLevel());
    if (m_device->lockForConfiguration()) {
        m_device->setTorchMode(mode);
        m_device->unlockForConfiguration();
    }
    m_overlay.lightBtn->setSelected(lit);
}

void ScannerViewController::scanCancel()
{
    if (m_session)
        m_session->stopRunning();
    // Cancel selects the home tab directly, with no beep and no notification.
    if (m_tabs)
        m_tabs->selectedItemAtIndex(0);
    dismissViewController(false);
}

void ScannerViewController::openCarportBntClick()
{
    // The hidden button's link goes out as if it had been scanned, but without the beep.
    scanresult::deliver(m_tabs, scanresult::carportLink());
    dismissViewController(false);
}
