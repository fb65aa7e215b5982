// The scan tab opens a code reader every time it is selected: the camera scanner from system 7.0 on, ZBar's
// reader below. A read code beeps, selects the home tab and goes out as "qrCodeScanSuccess".
#include "app/common/NotificationNames.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/scan/CameraPermission.h"
#include "app/shell/scan/CenterViewController.h"
#include "app/shell/scan/ScannerViewController.h"
#include "platform/device/QrImageMaker.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/RepeatingAnimation.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/shell/ShellFixture.h"

#include <QDir>
#include <QPainter>
#include <QStringEncoder>

namespace {

// A bare screen for the four tabs other than scan. Because it declares Q_OBJECT inside this file,
// the moc output included at the end is needed.
class ScanRoot : public PVBaseViewController {
    Q_OBJECT
};

class ScannerTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // Registers both screens by class name, which is how the tab models below refer to them.
        ShellFixture::SetUp();
        pf::ScreenRegistry::shared().add<ScanRoot>("ScanRoot", true);
        pf::ScreenRegistry::shared().add<CenterViewController>("CenterViewController", false);
        // Each scan success posts the read text as the notification's object; the handler collects
        // it into `posted`.
        pf::NotificationCenter::defaultCenter().addObserver(
            &observer, AppNotification::kQrCodeScanSuccess,
            [this](const pf::Notification &note) { posted << note.object.toString(); });
    }
    void TearDown() override
    {
        // Undoes the observer and the registrations, then runs the clock on before the shared
        // teardown so pending timers of the last test fire first.
        pf::NotificationCenter::defaultCenter().removeObserver(&observer);
        pf::ScreenRegistry::shared().remove("ScanRoot");
        pf::ScreenRegistry::shared().remove("CenterViewController");
        clock->advance(5);
        ShellFixture::TearDown();
    }

    // The system version and height must be set before the tab controller is built, because the
    // scan tab picks its reader and layout from them. Each call puts a new tab controller in as
    // the window's root.
    void openTabs(const QString &version, qreal height = 568)
    {
        pf::Screen::setSystemVersion(version);
        pf::Screen::setHeight(height);
        std::vector<PVTabBarItemModel> models = {
            {0, "ScanRoot", "tab_home.png", "首页", "tab_home_pre.png"},
            {0, "ScanRoot", "tab_neighbor.png", "邻里", "tab_neighbor_pre.png"},
            {0, "CenterViewController", "tab_scanner.png", "扫描", "tab_scanner_pre.png"},
            {0, "ScanRoot", "tab_near2.png", "周边", "tab_near_pre2.png"},
            {0, "ScanRoot", "tab_person.png", "我", "tab_person_pre.png"},
        };
        tabs = new PVTabBarViewController(models, 0);
        delegate->window()->setRootViewController(tabs);
        delegate->window()->makeKeyAndVisible();
    }
    void selectScanTab()
    {
        // Selecting index 2 presents the reader; the one-second step lets the presentation run.
        tabs->selectedItemAtIndex(2);
        clock->advance(1);
    }
    CenterViewController *scanTab() const
    {
        // The scan tab's own screen is the first controller in the third tab's navigation stack.
        return dynamic_cast<CenterViewController *>(
            tabs->navigationControllers().at(2)->viewControllers().front());
    }
    pf::ViewController *presented() const { return tabs->presentedViewController(); }
    ScannerViewController *scanner() const { return dynamic_cast<ScannerViewController *>(presented()); }
    pf::StandInCamera &camera() const { return devices->camera; }
    void show(const QImage &picture)
    {
        // Gives the camera session one picture and lets a second pass so the result is handled.
        camera().deliverFrame(picture);
        clock->advance(1);
    }
    void showToReader(const QImage &picture)
    {
        // The old reader belongs to the scan tab, so the picture goes straight to it.
        ASSERT_TRUE(scanTab()->reader());
        scanTab()->reader()->reader()->show(picture);
        clock->advance(1);
    }
    void closeReader()
    {
        // Cancels whichever reader is open, the camera scanner first. With neither open it only
        // moves the clock.
        if (scanner())
            scanner()->scanCancel();
        else if (scanTab() && scanTab()->reader())
            scanTab()->scanCancel();
        clock->advance(1);
    }
    static QImage twoCodes(const QString &left, const QString &right)
    {
        // Puts two codes side by side on white with a 40-point gap, as tall as the taller one.
        const QImage a = pf::QrImageMaker::make(left), b = pf::QrImageMaker::make(right);
        QImage both(a.width() + b.width() + 40, std::max(a.height(), b.height()), QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawImage(0, 0, a);
        painter.drawImage(a.width() + 40, 0, b);
        return both;
    }

    PVTabBarViewController *tabs = nullptr;
    QObject observer;
    QStringList posted;
};

} // namespace

// On 7.0 an authorised or not-yet-asked camera opens the scanner. A denied camera shows the denial
// alert and opens nothing, and a restricted one opens nothing without an alert. On 6.1 the old
// reader opens whatever the camera's status is.
TEST_F(ScannerTest, ThePermissionDecidesWhatTheTabOpens)
{
    struct Case {
        const char *version;
        pf::AuthorizationStatus status;
        const char *opens; // "camera", "reader" or ""
        bool alert;
    };
    const Case cases[] = {
        {"7.0", pf::AuthorizationStatus::Authorized, "camera", false},
        {"7.0", pf::AuthorizationStatus::NotDetermined, "camera", false},
        {"7.0", pf::AuthorizationStatus::Denied, "", true},
        {"7.0", pf::AuthorizationStatus::Restricted, "", false},
        {"6.1", pf::AuthorizationStatus::Denied, "reader", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + std::to_string(int(c.status)));
        camera().setAuthorizationStatus(c.status);
        // No prepared answer leaves a first access request pending, so the not-yet-asked case can
        // see it still open.
        camera().setAccessAnswer(std::nullopt);
        openTabs(c.version);
        selectScanTab();
        const QString opens = scanner()                                             ? "camera"
                              : dynamic_cast<LegacyReaderController *>(presented()) ? "reader"
                                                                                    : "";
        EXPECT_EQ(opens, c.opens);
        EXPECT_EQ(driver().find<pf::AlertView>() != nullptr, c.alert);
        if (c.alert) {
            EXPECT_TRUE(driver().visibleTexts().contains(CameraPermission::kDeniedMessage));
        }
        // Without a reader the scan tab never stays selected.
        EXPECT_EQ(tabs->currentItemIndex(), QString(c.opens).isEmpty() ? 0 : 2);
        if (c.status == pf::AuthorizationStatus::NotDetermined) {
            // The reader is open while the user is still being asked.
            EXPECT_TRUE(camera().hasPendingAccessRequest());
            camera().answerAccessRequest(true);
        }
        // Dismisses the alert so the next case starts without one.
        if (auto *alert = driver().find<pf::AlertView>())
            alert->dismissWithClickedButtonIndex(0, false);
        closeReader();
    }
}

TEST_F(ScannerTest, TheCameraHandsOverTheFirstReadableCodeAsWritten)
{
    openTabs("7.0");
    selectScanTab();
    ASSERT_TRUE(scanner());
    // The scanner's capture session must already be running when the tab opens.
    ASSERT_TRUE(scanner()->session()->isRunning());

    // A code of blanks is skipped and the camera keeps looking.
    show(pf::QrImageMaker::make(QStringLiteral("   ")));
    EXPECT_TRUE(posted.isEmpty());
    ASSERT_TRUE(scanner());
    EXPECT_TRUE(devices->sound.played().isEmpty());

    // Two codes in one picture: one hand-over, one dismissal.
    show(twoCodes(QStringLiteral("  第一 code "), QStringLiteral("second")));
    ASSERT_EQ(posted.size(), 1);
    // Either code may be handed over, since which one the camera finds first is not fixed.
    EXPECT_TRUE(posted.first() == "  第一 code " || posted.first() == "second")
        << posted.first().toStdString();
    EXPECT_EQ(devices->sound.played(), QStringList({"beep-beep.caf"}));
    // A hand-over dismisses the scanner and selects the home tab.
    EXPECT_EQ(tabs->currentItemIndex(), 0);
    EXPECT_EQ(presented(), nullptr);

    // The text keeps its blanks; cancelling also goes back to the home tab.
    selectScanTab();
    show(pf::QrImageMaker::make(QStringLiteral("  中文 text \n")));
    EXPECT_EQ(posted.last(), "  中文 text \n");
    selectScanTab();
    ASSERT_TRUE(scanner());
    // The overlay's back button cancels the scanner without posting anything, so the count stays
    // at 2.
    ASSERT_TRUE(driver().tap(scanner()->overlay().back));
    clock->advance(1);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(tabs->currentItemIndex(), 0);
    EXPECT_EQ(posted.size(), 2);
}

TEST_F(ScannerTest, TheOldReaderReadsChineseAndJapaneseCodesAsWritten)
{
    openTabs("6.1");
    selectScanTab();
    // The old reader is set up with Interleaved 2 of 5 off, QR on, zoom 1, no reader or camera
    // controls, and an automatic torch.
    pf::LegacyCodeReader *reader = scanTab()->reader()->reader();
    EXPECT_FALSE(reader->isSymbologyEnabled(pf::Symbology::Interleaved2of5));
    EXPECT_TRUE(reader->isSymbologyEnabled(pf::Symbology::QrCode));
    EXPECT_EQ(reader->zoom(), 1.0);
    EXPECT_FALSE(reader->showsZBarControls());
    EXPECT_FALSE(reader->showsCameraControls());
    EXPECT_EQ(reader->torchMode(), pf::TorchMode::Auto);

    showToReader(pf::QrImageMaker::make(QStringLiteral("会员卡")));
    EXPECT_EQ(posted, QStringList({"会员卡"}));
    EXPECT_EQ(tabs->currentItemIndex(), 0);
    EXPECT_EQ(presented(), nullptr);

    // The code holds Shift_JIS bytes rather than text, and the reader must still post the original
    // characters.
    QStringEncoder shiftJis("Shift_JIS");
    selectScanTab();
    showToReader(pf::QrImageMaker::make(QByteArray(shiftJis.encode(QStringLiteral("日本語のコード")))));
    EXPECT_EQ(posted.last(), "日本語のコード");

    selectScanTab();
    // Cancelling the old reader also returns to the home tab and posts nothing.
    scanTab()->scanCancel();
    clock->advance(1);
    EXPECT_EQ(tabs->currentItemIndex(), 0);
    EXPECT_EQ(posted.size(), 2);
}

// Each row gives the torch mode and level before a tap and the expected mode and button state
// after. Auto counts as off at level 0 and as on at 0.5. The same table holds for the camera
// device and the old reader.
TEST_F(ScannerTest, TheTorchButtonFollowsItsTableOnBothReaders)
{
    struct Case {
        pf::TorchMode mode;
        float level;
        pf::TorchMode after;
        bool selected;
    };
    const Case cases[] = {{pf::TorchMode::Off, 0, pf::TorchMode::On, true},
                          {pf::TorchMode::On, 1, pf::TorchMode::Off, false},
                          {pf::TorchMode::Auto, 0, pf::TorchMode::On, true},
                          {pf::TorchMode::Auto, 0.5f, pf::TorchMode::Off, false}};
    openTabs("7.0");
    selectScanTab();
    pf::StandInCaptureDevice &device = camera().device();
    EXPECT_EQ(device.torchMode(), pf::TorchMode::Auto); // set up in automatic mode
    for (const Case &c : cases) {
        // The mode is set inside a lock, as the capture device requires; the level is set after
        // unlocking.
        device.lockForConfiguration();
        device.setTorchMode(c.mode);
        device.unlockForConfiguration();
        device.setTorchLevel(c.level);
        ASSERT_TRUE(driver().tap(scanner()->lightBtn()));
        EXPECT_EQ(device.torchMode(), c.after);
        EXPECT_EQ(scanner()->lightBtn()->isSelected(), c.selected);
        // The tap handler must unlock the device again after changing it.
        EXPECT_FALSE(device.isLocked());
    }
    scanner()->scanCancel();
    clock->advance(1);

    openTabs("6.1");
    selectScanTab();
    pf::LegacyCodeReader *reader = scanTab()->reader()->reader();
    // The old reader keeps its own torch mode and level, and its button belongs to the scan tab.
    for (const Case &c : cases) {
        reader->setTorchMode(c.mode);
        reader->setTorchLevel(c.level);
        ASSERT_TRUE(driver().tap(scanTab()->lightBtn()));
        EXPECT_EQ(reader->torchMode(), c.after);
        EXPECT_EQ(scanTab()->lightBtn()->isSelected(), c.selected);
    }
    scanTab()->scanCancel();
    clock->advance(1);

    // Without a torch the button does nothing.
    camera().device().setHasTorch(false);
    openTabs("7.0");
    selectScanTab();
    const pf::TorchMode before = camera().device().torchMode();
    ASSERT_TRUE(driver().tap(scanner()->lightBtn()));
    EXPECT_EQ(camera().device().torchMode(), before);
    EXPECT_FALSE(scanner()->lightBtn()->isSelected());
}

// The overlay's sweep line, title and hidden buttons sit at height-dependent places for both
// readers. Only the title's y depends on the system version: 30 on 7.0, 10 on 6.1. A screenshot is
// saved for each of the four layouts.
TEST_F(ScannerTest, TheOverlayOnBothHeights)
{
    for (const auto &[height, lineY, sweep, buttonsY] :
         {std::tuple{480.0, 125.0, 185.0, 390.0}, std::tuple{568.0, 160.0, 190.0, 400.0}}) {
        for (const char *version : {"7.0", "6.1"}) {
            SCOPED_TRACE(std::to_string(int(height)) + " " + version);
            // A window of this height.
            pf::Screen::setHeight(height);
            // A new app delegate gives a window of the height just set.
            delegate = std::make_unique<PVAppDelegate>(*devices);
            openTabs(version, height);
            selectScanTab();
            const ScanOverlay &overlay = scanner() ? scanner()->overlay() : scanTab()->overlay();
            ASSERT_TRUE(overlay.line);
            EXPECT_EQ(overlay.background->frame(), QRectF(0, 0, 320, height));
            EXPECT_EQ(overlay.line->frame().y(), lineY);
            auto *sweepAnimation = pf::RepeatingAnimation::forKey(overlay.line, "animateLayer");
            ASSERT_TRUE(sweepAnimation);
            // The line sweeps down by `sweep` points, repeating every two seconds.
            EXPECT_EQ(sweepAnimation->to(), pf::ViewTransform::translated(0, sweep));
            EXPECT_EQ(sweepAnimation->duration(), 2.0);
            EXPECT_EQ(overlay.title->text(), "扫 描");
            EXPECT_EQ(overlay.title->frame().y(), QString(version) == "7.0" ? 30 : 10);
            EXPECT_TRUE(overlay.carportBnt->isHidden());
            EXPECT_TRUE(overlay.helpBnt->isHidden());
            EXPECT_EQ(overlay.carportBnt->frame().y(), buttonsY);
            // Lets the sweep run for half a second before the screenshot.
            clock->advance(0.5);
            QDir().mkpath(QStringLiteral(HALVIO_SHELL_SCREENS_DIR));
            const QString shot = QStringLiteral(HALVIO_SHELL_SCREENS_DIR "/scanner-%1-%2.png")
                                     .arg(QString(version) == "7.0" ? "camera" : "zbar")
                                     .arg(int(height));
            ASSERT_TRUE(driver().saveScreenshot(shot));
            // The saved image has two pixels per point, so its height is twice the screen height.
            EXPECT_EQ(QImage(shot).height(), int(height) * 2);
            closeReader();
        }
    }
}

#include "ScannerTest.moc"
