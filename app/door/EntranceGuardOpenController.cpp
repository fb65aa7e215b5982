/*
 * Drives one door-open attempt from the moment the view loads. viewDidLoad builds the screen and
 * starts the opening frames and the spinner timer. It then asks for the door's name and sends the
 * open request through the path from LMDoorAPI::randomUrl. The outcome arrives in opened or
 * failed: each reports the path through report, shows a message and calls stop. If the request
 * timer fires first, timeOutCancel shows an alert whose button leads back. The two client IDs kept
 * from the requests are what cancleRequest hands to BaseHttpClient.
 */
#include "app/door/EntranceGuardOpenController.h"

#include "app/common/ISNull.h"
#include "app/net/LMDoorAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/http/HttpError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <cmath>

namespace {

const QString kFirstFrame = QStringLiteral("entrance_open_1.png");

} // namespace

EntranceGuardOpenController::EntranceGuardOpenController() = default;

EntranceGuardOpenController::~EntranceGuardOpenController()
{
    // Cancelling both timers keeps a pending spinner step or time-out from calling into the
    // destroyed screen.
    m_timer.cancel();
    m_requestTimer.cancel();
    // The time-out alert may outlive the screen; it must not call back into it.
    if (m_timeOutAlert)
        m_timeOutAlert->setDelegate(nullptr);
}

std::unique_ptr<EntranceGuardOpenController>
EntranceGuardOpenController::initWithDoorID(const QString &doorID)
{
    // The screen comes back owned by the caller with only the door code set; nothing is built or
    // sent until its view loads.
    auto screen = std::make_unique<EntranceGuardOpenController>();
    screen->setDoorID(doorID);
    return screen;
}

QString EntranceGuardOpenController::elapsedText(float seconds)
{
    // Three decimals: 0.8 seconds gives 0.800 in the text.
    return QString::asprintf("本次开门执行耗时%0.3f秒", double(seconds));
}

pf::ViewController *EntranceGuardOpenController::tabBarScreen() const
{
    return m_tabBar;
}

void EntranceGuardOpenController::setTabBarScreen(pf::ViewController *screen)
{
    // qobject_cast leaves m_tabBar null for any screen that is not a PVTabBarViewController, so it
    // holds only that type or null; the QPointer also turns null once the tab bar is destroyed.
    m_tabBar = qobject_cast<PVTabBarViewController *>(screen);
}

PVTabBarViewController *EntranceGuardOpenController::pvTabBarController() const
{
    // The static_cast relies on setTabBarScreen having stored only a PVTabBarViewController or
    // null.
    return static_cast<PVTabBarViewController *>(m_tabBar.data());
}

void EntranceGuardOpenController::viewWillAppear(bool animated)
{
    pf::ViewController::viewWillAppear(animated);
    // The tab bar is hidden each time the screen is about to appear; nothing in this screen shows
    // it again.
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void EntranceGuardOpenController::viewDidLoad()
{
    pf::ViewController::viewDidLoad();
    // The path is chosen once per screen, before any request, so the open call and the later
    // report name the same path.
    m_randomURL = LMDoorAPI::randomUrl();
    pf::View *root = view();
    root->setBackgroundColor(pf::Color::rgba(46 / 255.0f, 46 / 255.0f, 46 / 255.0f, 1));

    // The layout: a bar with the back button, the opening picture, the spinner and the door's name.
    const qreal bar = pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
    const qreal lower = bar + (pf::Screen::isTall() ? 44 : 0);
    m_backBtn = pf::add(root, new pf::Button(QRectF(0, bar, 60, 44)),
                        {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(16)});
    m_backBtn->setTitle(QStringLiteral("返回"));
    m_backBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { back(); });
    pf::add(root, new pf::Label(QRectF(60, bar, 200, 44), QStringLiteral("门禁")),
            {.textColor = pf::Color::whiteColor(),
             .font = pf::Font::boldSystemFont(20),
             .alignment = Qt::AlignCenter});
    m_entranceOpenImageView = pf::add(root, new pf::ImageView(QRectF(70, 70 + lower, 180, 180)));
    m_entranceOpenImageView->setImage(pf::Image::named(kFirstFrame));
    m_entranceLoadingBg = pf::add(root, new pf::ImageView(QRectF(120, 270 + lower, 80, 80)));
    m_entranceLoadingBg->setImage(pf::Image::named(QStringLiteral("entrance_loading_bg.png")));
    m_entranceLoadingRotate = pf::add(root, new pf::ImageView(QRectF(130, 280 + lower, 60, 60)));
    m_entranceLoadingRotate->setImage(pf::Image::named(QStringLiteral("entrance_loading.png")));
    // x 93 plus half the 134 width puts the label's centre at 160, the middle of a 320-wide
    // screen; its height starts at 21 and may grow in doorInformation.
    m_doorInfoLbl = pf::add(root, new pf::Label(QRectF(93, 370 + lower, kDoorLabelWidth, 21)),
                            {.textColor = pf::Color::whiteColor(),
                             .font = pf::Font::systemFont(15),
                             .alignment = Qt::AlignCenter});
    m_doorInfoLbl->setNumberOfLines(0);
    m_doorInfoLbl->setText(QStringLiteral("正在开门..."));

    // Four frames with the second repeated give a 1-2-3-2 swing, each frame lasting a quarter of
    // the 3 s cycle.
    m_entranceOpenImageView->setAnimationImages({pf::Image::named(kFirstFrame),
                                                 pf::Image::named(QStringLiteral("entrance_open_2.png")),
                                                 pf::Image::named(QStringLiteral("entrance_open_3.png")),
                                                 pf::Image::named(QStringLiteral("entrance_open_2.png"))});
    m_entranceOpenImageView->setAnimationDuration(kCycle);
    m_entranceOpenImageView->setAnimationRepeatCount(0);
    m_entranceOpenImageView->startAnimating();

    m_animation = 0;
    // Each 0.35 s tick turns the spinner by 30 degrees, a full turn every 12 ticks or 4.2 s; the
    // timer runs until stop.
    m_timer = pf::Timer::every(kSpinnerStep, this, [this] { rotateLoadingImage(); });

    doorInformation();
    openDoor();
}

void EntranceGuardOpenController::rotateLoadingImage()
{
    // m_animation runs 1 to 12: after 12 it wraps to 0 and is raised straight to 1, so the angles
    // are 30 to 360 degrees.
    if (m_animation == 12)
        m_animation = 0;
    ++m_animation;
    if (m_entranceLoadingRotate) {
        // Rotating about the bounds' centre keeps the spinner turning in place; the guard skips
        // the step once the view is gone.
        m_entranceLoadingRotate->setTransformOriginPoint(m_entranceLoadingRotate->bounds().center());
        m_entranceLoadingRotate->setRotation(m_animation * 30.0);
    }
}

bool EntranceGuardOpenController::hasDoorCode() const
{
    return !m_doorID.trimmed().isEmpty();
}

void EntranceGuardOpenController::doorInformation()
{
    if (!hasDoorCode()) {
        // Without a code an error HUD shows for 1 s and nothing is requested.
        hud::showErrMsg(kNoDoor, 1.0);
        return;
    }
    // The returned client ID is kept for cancleRequest; no failure handler is given, so a failed
    // lookup leaves the waiting text.
    m_infoClient = LMDoorAPI::scanningDoorGetWithQRCode(
        m_doorID, this,
        [this](const QString &, const QJsonObject &reply) {
            const QJsonObject door = reply.value(QLatin1String("door")).toObject();
            if (ISNull::isNilOfSender(reply) || door.isEmpty())
                return;
            const QJsonValue address = door.value(QLatin1String("address"));
            const QJsonValue name = door.value(QLatin1String("name"));
            // Address and name are joined with no separator; a missing or non-string part adds
            // nothing, so a door with only a name shows just the name.
            m_doorInfo = (address.isString() ? address.toString() : QString()) +
                         (name.isString() ? name.toString() : QString());
            if (m_doorInfo.trimmed().isEmpty() || !m_doorInfoLbl)
                return;
            m_doorInfoLbl->setText(m_doorInfo);
            const qreal height = m_doorInfoLbl->sizeThatFits(QSizeF(kDoorLabelWidth, 0)).height();
            // The frame only grows: a fitted height of 21 or less keeps the one-line frame.
            if (height > 21) {
                QRectF frame = m_doorInfoLbl->frame();
                frame.setHeight(height);
                m_doorInfoLbl->setFrame(frame);
            }
        },
        nullptr);
}

void EntranceGuardOpenController::openDoor()
{
    // Reset first, so a screen without a code keeps an elapsed time of 0.
    m_elapsedTime = 0;
    // Without a door code there is nothing to open: nothing is sent and the path is not judged.
    if (!hasDoorCode()) {
        stop();
        return;
    }
    m_start = pf::Scheduler::shared().now();
    m_doorClient = LMDoorAPI::scanningOpenDoorWithQRCode(
        m_doorID, m_randomURL, this, [this](const QString &, const QJsonObject &reply) { opened(reply); },
        [this](const QString &, const pf::HttpError &error) { failed(error); });
    m_requestTimer.cancel();
    // The previous time-out is cancelled before re-arming so only one is pending; either outcome
    // calls stop, which cancels it.
    m_requestTimer = pf::Timer::after(kTimeOut, this, [this] { timeOutCancel(); });
}

void EntranceGuardOpenController::opened(const QJsonObject &reply)
{
    // An empty dictionary is no answer of the door service: the path is judged failed.
    if (ISNull::isNilOfSender(reply)) {
        report(false);
        showAlert(kServiceFault);
        stop();
        return;
    }
    report(true);
    // Elapsed time is taken only on success, as the scheduler's now minus m_start set when the
    // request went out.
    m_elapsedTime = float(pf::Scheduler::shared().now() - m_start);
    hud::showSucMsg(elapsedText(m_elapsedTime), kOpenedHud);
    // stop runs before the pop, cancelling the time-out so it cannot fire after the door has
    // opened.
    stop();
    popIfNavigated(true);
}

void EntranceGuardOpenController::failed(const pf::HttpError &error)
{
    pf::log("Open Door failed:%@", error.description);
    // The alert shows the error's own text and has no delegate, so dismissing it leaves the screen
    // open.
    showAlert(error.description);
    // A refusal is the door service answering: the path works. Anything else is the path failing.
    report(error.isServerAnswer());
    stop();
}

void EntranceGuardOpenController::report(bool healthy)
{
    // m_reported is never cleared, so a later openDoor on the same screen reports nothing.
    if (m_reported)
        return;
    m_reported = true;
    LMDoorAPI::updateServer(m_randomURL, healthy);
}

void EntranceGuardOpenController::showAlert(const QString &message)
{
    auto *alert = new pf::AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("确定"));
    alert->show(view()->window());
}

void EntranceGuardOpenController::stop()
{
    m_timer.cancel();
    if (m_entranceOpenImageView) {
        m_entranceOpenImageView->stopAnimating();
        m_entranceOpenImageView->setImage(pf::Image::named(kFirstFrame));
    }
    m_requestTimer.cancel();
}

void EntranceGuardOpenController::timeOutCancel()
{
    // Replacing the fired timer makes isWaiting false; the path is not reported, and the animation
    // and spinner keep running.
    m_requestTimer = pf::Timer();
    pf::log("time out....");
    cancleRequest();
    // This alert names the screen as delegate, so its button lands in clickedButtonAtIndex; the
    // destructor clears that link.
    m_timeOutAlert = new pf::AlertView(QStringLiteral("提示"), kTooSlow, this, QStringLiteral("好的"));
    m_timeOutAlert->show(view()->window());
}

void EntranceGuardOpenController::clickedButtonAtIndex(pf::AlertView *, int buttonIndex)
{
    // Index 0 is the alert's only button, so pressing it leaves the screen.
    if (buttonIndex == 0)
        back();
}

void EntranceGuardOpenController::back()
{
    stop();
    cancleRequest();
    // The tab bar goes to its first item, then the stack pops to its root without animation.
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->selectedItemAtIndex(0);
    if (pf::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(false);
}

void EntranceGuardOpenController::cancleRequest()
{
    QStringList outstanding;
    // Only non-empty client IDs are passed, and BaseHttpClient is not called when neither request
    // was sent.
    for (const QString &url : {m_infoClient, m_doorClient}) {
        if (!url.isEmpty())
            outstanding.append(url);
    }
    if (!outstanding.isEmpty())
        BaseHttpClient::cancelRequest(outstanding);
}
