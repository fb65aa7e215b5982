#include "app/shell/PVBaseViewController.h"

#include "app/net/BaseHttpClient.h"
#include "app/shell/PVAppDelegate.h"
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

PVTabBarViewController *PVBaseViewController::pvTabBarController() const
{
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
    view()->setBackgroundColor(pf::Color::rgb255(240, 240, 242));
}

void PVBaseViewController::setTitle(const QString &title, bool showButton, const pf::Font &)
{
    const pf::Image background = pf::Image::named(QStringLiteral("home_title_background"));
    const qreal y = pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
    auto *bar = new pf::ImageView(QRectF(0, y, background.size().width(), 44));
    bar->setImage(background);
    bar->setUserInteractionEnabled(true);
    view()->addSubview(bar);
    m_topBar = bar;

    auto *label = new pf::Label(QRectF(75, 10, 170, 24), title); // centred where a 20-point line sits at y 12
    label->setBackgroundColor(pf::Color::clear());
    label->setTextColor(pf::Color::black());
    label->setFont(pf::Font::boldSystemFont(20));
    label->setTextAlignment(Qt::AlignCenter);
    bar->addSubview(label);

    if (showButton) {
        const pf::Image back = pf::Image::named(QStringLiteral("nav_back"));
        auto *button = new pf::Button(QRectF(QPointF(0, 8), back.size()));
        button->setBackgroundImage(back, pf::Control::Normal);
        button->setBackgroundImage(pf::Image::named(QStringLiteral("nav_back_white")),
                                   pf::Control::Highlighted);
        button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { backPressed(sender); });
        bar->addSubview(button);
    }
    view()->bringSubviewToFront(bar);
}

void PVBaseViewController::setRightButton(const QString &text)
{
    auto *button = new pf::Button(QRectF(pf::Screen::bounds().width() - 120, 10, 110, 30));
    button->setBackgroundColor(pf::Color::clear());
    auto *label = new pf::Label(QRectF(0, 0, 110, 30), text);
    label->setTextColor(pf::Color::black());
    label->setBackgroundColor(pf::Color::clear());
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(pf::Font::systemFont(17));
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
    button->addTarget(pf::Control::TouchUpInside,
                      [this](pf::Control *sender) { rightButtonPressed(sender); });
    m_rightButton = button;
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
    if (m_requestURLs)
        m_requestURLs->append(url);
}

void PVBaseViewController::removeRequestedURL(const QString &url)
{
    if (m_requestURLs && !url.isNull())
        m_requestURLs->removeAll(url);
}

void PVBaseViewController::clearRequest()
{
    if (!m_requestURLs || m_requestURLs->isEmpty())
        return;
    BaseHttpClient::cancelRequest(*m_requestURLs);
    m_requestURLs->clear();
}

void PVBaseViewController::goBackCancelRequest()
{
    if (PVAppDelegate *app = PVAppDelegate::sharedAppDelegate())
        app->hideLoading();
    clearRequest();
}

void PVBaseViewController::leave(bool animated)
{
    pf::NavigationController *navigation = navigationController();
    if (navigation && navigation->viewControllers().size() > 1 && navigation->topViewController() == this)
        navigation->popViewController(animated);
    else
        dismissViewController(animated);
}
