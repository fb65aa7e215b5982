/*
 * Supplies behaviour shared by the app's screens. On systems from 7.0 it lays a white strip across
 * the top of the view. It also offers a title bar whose back button dismisses, an optional right
 * button, keyboard dismissal, a list of request URLs that can be cancelled together, and a leave
 * that pops or dismisses. requestPage wraps sendTaggedRequest as a GET and reports only the reply
 * object, or a bare failure for any outcome other than Reply. The tab frame is held through a
 * guarded pointer, so it reads null once the frame is gone.
 */
#include "app/shell/PVBaseViewController.h"

#include "app/common/AppStyle.h"
#include "app/net/BaseHttpClient.h"
#include "app/shell/Hud.h"
#include "app/shell/TaggedRequest.h"
#include "app/shell/TitleBar.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

PVBaseViewController::PVBaseViewController() = default;

PVBaseViewController::~PVBaseViewController() = default;

void PVBaseViewController::requestPage(const QString &path, int tag, QObject *context,
                                       std::function<void(const QJsonObject &)> arrived,
                                       std::function<void()> failed)
{
    sendTaggedRequest(
        path, {}, tag, BaseHttpClient::Get, context,
        [arrived = std::move(arrived)](const QJsonObject &reply, int) { arrived(reply); },
        [failed = std::move(failed)](int, RequestOutcome outcome) {
            // failed takes no arguments, so the tag and the kind of outcome are dropped.
            if (outcome != RequestOutcome::Reply)
                failed();
        });
}

PVTabBarViewController *PVBaseViewController::pvTabBarController() const
{
    // Both setters store only a PVTabBarViewController or null, since setTabBarScreen filters with
    // qobject_cast, so the static cast back holds.
    return static_cast<PVTabBarViewController *>(m_tabBar.data());
}

void PVBaseViewController::setPvTabBarController(PVTabBarViewController *controller)
{
    m_tabBar = controller;
}

void PVBaseViewController::setTabBarScreen(pf::ViewController *screen)
{
    m_tabBar = qobject_cast<PVTabBarViewController *>(screen);
}

void PVBaseViewController::viewDidLoad()
{
    pf::ViewController::viewDidLoad();
    if (pf::Screen::systemVersionNumber() >= 7.0f) {
        auto *strip = new pf::View(QRectF(0, 0, 320, 22));
        strip->setBackgroundColor(pf::Color::whiteColor());
        view()->addSubview(strip);
        m_barView = strip;
    }
    view()->setBackgroundColor(AppColor::baseBackground());
}

void PVBaseViewController::setTitle(const QString &title, bool showButton, const pf::Font &)
{
    // The font argument is ignored. The bar is raised to the front so that views added earlier do
    // not cover it.
    m_topBar = TitleBar::add(view(), {.title = title, .width = 0, .backButton = showButton},
                             [this](pf::Control *sender) { backPressed(sender); })
                   .bar;
    view()->bringSubviewToFront(m_topBar);
}

void PVBaseViewController::setRightButton(const QString &text)
{
    // The button sits 10 points from the screen's right edge. For example, on a 320-wide screen it
    // spans x = 200 to 310.
    auto *button = new pf::Button(QRectF(pf::Screen::bounds().width() - 120, 10, 110, 30));
    button->setBackgroundColor(pf::Color::clear());
    auto *label = new pf::Label(QRectF(0, 0, 110, 30), text);
    label->setTextColor(pf::Color::black());
    label->setBackgroundColor(pf::Color::clear());
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(pf::Font::systemFont(17));
    // Touches pass through the label to the button beneath it.
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
    button->addTarget(pf::Control::TouchUpInside,
                      [this](pf::Control *sender) { rightButtonPressed(sender); });
    m_rightButton = button;
    // Without a title bar, the button is parented to this controller but never shown, so setTitle
    // must come first for the button to appear.
    if (m_topBar)
        m_topBar->addSubview(button);
    else
        button->setParent(this); // made, not shown
}

void PVBaseViewController::rightButtonPressed(pf::Control *) {}

void PVBaseViewController::backPressed(pf::Control *)
{
    dismissViewController(true);
}

void PVBaseViewController::hideBaseKeyboardClicked()
{
    if (isViewLoaded())
        view()->endEditing(true);
}

void PVBaseViewController::addRequestedURL(const QString &url)
{
    // When no list exists, URLs are not tracked at all.
    if (m_requestURLs)
        m_requestURLs->append(url);
}

void PVBaseViewController::removeRequestedURL(const QString &url)
{
    // A null URL is ignored, and removeAll drops every copy of the URL.
    if (m_requestURLs && !url.isNull())
        m_requestURLs->removeAll(url);
}

void PVBaseViewController::clearRequest()
{
    if (!m_requestURLs || m_requestURLs->isEmpty())
        return;
    // All tracked URLs are cancelled at once and then forgotten, so a second call does nothing.
    BaseHttpClient::cancelRequest(*m_requestURLs);
    m_requestURLs->clear();
}

void PVBaseViewController::goBackCancelRequest()
{
    // The HUD is hidden first, so a loading spinner shown for the cancelled requests does not stay
    // up.
    hud::hideLoading();
    clearRequest();
}

void PVBaseViewController::leave(bool animated)
{
    pf::NavigationController *navigation = navigationController();
    // The screen pops only when it is the top of a stack deeper than one. A root screen, or one
    // not on top, is dismissed instead.
    if (navigation && navigation->viewControllers().size() > 1 && navigation->topViewController() == this)
        navigation->popViewController(animated);
    else
        dismissViewController(animated);
}
