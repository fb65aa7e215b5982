/*
 * Opens a code scanner from the centre tab. On systems from 7.0 on, it checks camera permission
 * and presents the modern scanner from the window's root. On older systems it builds a legacy
 * reader with the shared scan overlay, passes the first decoded symbol on to the scan result
 * handling, and then dismisses the reader. The tab bar controller is only borrowed and may be
 * absent, so every use checks it.
 */
#include "app/shell/scan/CenterViewController.h"

#include "app/shell/AppContext.h"
#include "app/shell/scan/CameraPermission.h"
#include "app/shell/scan/ScanResult.h"
#include "app/shell/scan/ScannerViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

pf::ViewController *windowRoot()
{
    pf::Window *window = AppContext::window();
    return window ? window->rootViewController() : nullptr;
}

} // namespace

CenterViewController::CenterViewController() = default;

CenterViewController::~CenterViewController()
{
    m_tabs = nullptr;
}

void CenterViewController::setPvTabBarController(PVTabBarViewController *controller)
{
    m_tabs = controller;
}

void CenterViewController::popUpScanner()
{
    if (m_tabs)
        m_tabs->setTabBarHidden(false);
    // The version check picks the scanner: the modern scanner is presented from 7.0 on, and older
    // systems use the legacy reader.
    if (pf::Screen::systemVersionNumber() >= 7.0f) {
        // Without camera permission the user is sent back to the first tab.
        if (!CameraPermission::checkIfCameraAvailable()) {
            if (m_tabs) {
                m_tabs->setTabBarHidden(false);
                m_tabs->selectedItemAtIndex(0);
            }
            return;
        }
        pf::ViewController *root = windowRoot();
        if (!root)
            return;
        auto *scanner = new ScannerViewController;
        // The scanner gets the same tab bar controller, so it can change tabs when it is done.
        scanner->setPvTabBarController(m_tabs);
        root->presentViewController(scanner, false);
        return;
    }
    scanForAnyDevice();
}

void CenterViewController::scanForAnyDevice()
{
    initWithZBarReaderViewController();
    pf::ViewController *root = windowRoot();
    if (!m_reader)
        return;
    if (root)
        root->presentViewController(m_reader, false);
    else
        delete m_reader;
}

void CenterViewController::initWithZBarReaderViewController()
{
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices)
        return;
    // An existing reader is reused. A new one wraps the legacy reader the camera creates.
    if (!m_reader)
        m_reader = new LegacyReaderController(devices->camera.createLegacyReader());
    pf::LegacyCodeReader *reader = m_reader->reader();
    // The reader's view is requested before its overlay frame is set.
    m_reader->view();
    m_reader->overlayPickerView()->setFrame(QRectF(0, 0, 320, pf::Screen::bounds().height()));
    if (reader->deviceHasTorch())
        reader->setTorchMode(pf::TorchMode::Auto);
    // Both connections use this controller as their context, and `closeReader` disconnects them
    // before dismissing.
    connect(reader, &pf::LegacyCodeReader::finishedPicking, this,
            [this](const QList<pf::DecodedSymbol> &results) {
                imagePickerControllerDidFinishPickingMediaWithInfo(results);
            });
    connect(reader, &pf::LegacyCodeReader::cancelled, this, [this] { scanCancel(); });
    reader->setShowsZBarControls(false);
    reader->setShowsCameraControls(false);
    reader->setZoom(1.0);
    // Interleaved 2 of 5 is turned off, so those codes are never reported.
    reader->setSymbologyEnabled(pf::Symbology::Interleaved2of5, false);
    prepareScanView();
}

void CenterViewController::prepareScanView()
{
    // The overlay buttons call back into this controller, and the returned parts are kept so the
    // light button can be updated later.
    m_overlay = ScanOverlay::build(m_reader->view(), ScanOverlay::Order::LegacyReader,
                                   {.cancel = [this] { scanCancel(); },
                                    .torch = [this] { openCameraFlashlight(); },
                                    .carport = [this] { openCarportBntClick(); },
                                    .help = [this] { helpBntClick(); }});
    const pf::LegacyCodeReader *reader = m_reader->reader();
    // In automatic torch mode, the light button starts out selected when the torch is already lit.
    if (reader->deviceHasTorch() && reader->torchMode() == pf::TorchMode::Auto)
        m_overlay.lightBtn->setSelected(reader->torchLevel() != 0);
}

void CenterViewController::openCameraFlashlight()
{
    if (!m_reader || !m_reader->reader()->deviceHasTorch())
        return;
    pf::LegacyCodeReader *reader = m_reader->reader();
    // The overlay works out the next torch mode and whether it is lit. The button state follows
    // that result.
    const auto [mode, lit] = ScanOverlay::toggledTorch(reader->torchMode(), reader->torchLevel());
    reader->setTorchMode(mode);
    m_overlay.lightBtn->setSelected(lit);
}

QString CenterViewController::symbolText(const QString &decoded)
{
    QStringEncoder shiftJis("Shift_JIS", QStringEncoder::Flag::Stateless);
    const QByteArray bytes = shiftJis.encode(decoded);
    // Text that cannot be expressed in Shift_JIS is kept exactly as decoded.
    if (shiftJis.hasError())
        return decoded;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The Shift_JIS bytes are read again as UTF-8. Plain ASCII such as "ABC" gives the same bytes
    // both ways and comes back unchanged.
    const QString reread = utf8.decode(bytes);
    // A correctly decoded code (Japanese Shift-JIS, say) is kept rather than lost as invalid UTF-8.
    return utf8.hasError() ? decoded : reread;
}

void CenterViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    const QList<pf::DecodedSymbol> &results)
{
    // Only the first symbol is used. The reader is closed whether or not anything was decoded.
    if (!results.isEmpty()) {
        scanresult::playScanSound();
        scanresult::deliver(m_tabs, symbolText(results.first().text));
    }
    closeReader();
}

void CenterViewController::scanCancel()
{
    if (m_tabs)
        m_tabs->selectedItemAtIndex(0);
    closeReader();
}

void CenterViewController::openCarportBntClick()
{
    // The carport button delivers the fixed carport link as if it had been scanned.
    scanresult::deliver(m_tabs, scanresult::carportLink());
    closeReader();
}

void CenterViewController::closeReader()
{
    if (!m_reader)
        return;
    LegacyReaderController *reader = m_reader;
    // The member is cleared before dismissing, so a second call during the dismissal returns
    // early. Resetting the overlay drops the parts that belonged to this reader.
    m_reader = nullptr;
    m_overlay = {};
    reader->reader()->disconnect(this);
    reader->dismissViewController(false);
}
