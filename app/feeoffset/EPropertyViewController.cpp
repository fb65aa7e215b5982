/*
 * Fetches the offer description, stores its array in the shared model and, once every entry has
 * both a title and a description, builds the hub. The hub is up to four rows of icon, title,
 * description and divider, with four transparent 100-point buttons laid over them. The first three
 * buttons write a typeWY value to the shared model and present their screen in a navigation
 * controller with a hidden bar. The fourth copies an entry's children into the shared model and
 * pushes the plan list. A failed or empty reply, or a bad entry, shows the network error and pops
 * the screen half a second later.
 */
#include "app/feeoffset/EPropertyViewController.h"

#include "app/bills/PayParkingViewController.h"
#include "app/common/ISNull.h"
#include "app/common/SharedDataModel.h"
#include "app/feeoffset/EReduceListViewController.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

EPropertyViewController::EPropertyViewController() = default;
EPropertyViewController::~EPropertyViewController() = default;

void EPropertyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("E缴费"), true);
    getEPropertyDescribeRequest();
}

void EPropertyViewController::getEPropertyDescribeRequest()
{
    // The loading HUD is hidden in answered on success, or through hideLoadingWithErr on failure.
    hud::showLoading(QString());
    BaseHttpClient::httpType(
        BaseHttpClient::Get, QStringLiteral("/1.0/activity/newActivityDetail"), {}, this,
        [this](const QString &, const QJsonObject &reply) { answered(reply); },
        [this](const QString &, const pf::HttpError &error) {
            // On failure the error text shows for one second; a second later the network error is
            // shown and the screen leaves.
            hud::hideLoadingWithErr(error.description, 1);
            pf::Scheduler::shared().after(1, this, [this] {
                hud::showNetworkError();
                leaveSoon();
            });
        });
}

void EPropertyViewController::answered(const QJsonObject &reply)
{
    hud::hideLoading();
    // A null reply draws nothing and leaves the screen.
    if (ISNull::isNilOfSender(reply)) {
        hud::showNetworkError();
        leaveSoon();
        return;
    }
    // The array must be stored before loadDefaultData runs, because that method reads it back from
    // the shared model.
    SharedDataModel::sharedInstance().EPayMessage = reply.value(QStringLiteral("activityInfo")).toArray();
    // On false, leaveSoon is already scheduled, so no views are built.
    if (!loadDefaultData())
        return;
    // createBaseView must run first: the buttons are added to m_baseView, and loadButtonView
    // returns early without it.
    createBaseView();
    loadButtonView();
}

void EPropertyViewController::leaveSoon()
{
    // The pop runs half a second later, on the scheduler, with this object as the context.
    pf::Scheduler::shared().after(0.5, this, [this] { backPressed(nullptr); });
}

bool EPropertyViewController::loadDefaultData()
{
    // The lists are cleared so a repeated load does not append to earlier entries; index i matches
    // across all three lists.
    m_titles.clear();
    m_descriptions.clear();
    m_children.clear();
    for (const QJsonValue &entry : SharedDataModel::sharedInstance().EPayMessage) {
        const EPayDetailModel model = EPayDetailModel::initWithDictionary(entry.toObject());
        // The first entry missing a text aborts the whole load, and the lists are emptied so no
        // partial data is left.
        if (model.lacksText()) {
            hud::showNetworkError();
            m_titles.clear();
            m_descriptions.clear();
            m_children.clear();
            leaveSoon();
            return false;
        }
        m_titles.append(model.title);
        m_descriptions.append(model.descText);
        m_children.append(model.children);
    }
    return true;
}

void EPropertyViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    auto *base = pf::add(view(), new pf::View(QRectF(0, PlanTexts::top(), w, screen.height() - 64)),
                         {.background = pf::Color::clear()});
    m_baseView = base;
    // At most kEntries rows are drawn, which keeps kIcons.at(i) within its four names; for
    // example, 6 entries draw 4 rows and 2 entries draw 2.
    const int drawn = int(std::min<qsizetype>(m_titles.size(), kEntries));
    for (int i = 0; i < drawn; ++i) {
        // Row i spans 100*i to y. For i = 0 (y = 100): title at 15, description from 45 to 95,
        // icon from 25 to 70, divider at 100. The last row starts its title at y-95 and gives the
        // description 60 points, so both texts still end at y-5.
        const qreal y = 100 * (i + 1);
        const bool last = i == drawn - 1;
        auto *title =
            pf::add(base,
                    new pf::Label(last ? QRectF(70, y - 95, w - 80, 30) : QRectF(70, y - 85, w - 80, 30),
                                  m_titles.at(i)),
                    {.background = pf::Color::clear(), .font = pf::Font::systemFont(18)});
        Q_UNUSED(title);
        auto *description =
            pf::add(base,
                    new pf::Label(last ? QRectF(70, y - 65, w - 80, 60) : QRectF(70, y - 55, w - 80, 50),
                                  m_descriptions.at(i)),
                    {.background = pf::Color::clear(),
                     .textColor = pf::Color::gray(),
                     .font = pf::Font::systemFont(12)});
        // Zero lines lets the description wrap within its frame.
        description->setNumberOfLines(0);
        pf::add(base, new pf::ImageView(QRectF(0, y, w, 1)))
            ->setImage(pf::Image::named(QStringLiteral("line3.png")));
        pf::add(base, new pf::ImageView(QRectF(10, y - 75, 45, 45)))
            ->setImage(pf::Image::named(kIcons.at(i)));
    }
}

void EPropertyViewController::loadButtonView()
{
    if (!m_baseView)
        return;
    // Button i covers the row at 100*i and carries tag i+1. All four buttons are added even when
    // fewer rows are drawn, and each is 320 points wide whatever the screen width.
    const QList<void (EPropertyViewController::*)()> actions{
        &EPropertyViewController::didPressedProperty, &EPropertyViewController::didPressedPrepay,
        &EPropertyViewController::didPressedParking, &EPropertyViewController::didPressedeButton};
    for (int i = 0; i < actions.size(); ++i) {
        auto *button = pf::add(m_baseView.data(), new pf::Button(QRectF(0, 100 * i, 320, 100)),
                               {.background = pf::Color::clear(), .tag = i + 1});
        button->addTarget(pf::Control::TouchUpInside,
                          [this, action = actions.at(i)](pf::Control *) { (this->*action)(); });
    }
}

void EPropertyViewController::presentFeeScreen(std::unique_ptr<pf::ViewController> screen,
                                               const QString &typeWY)
{
    SharedDataModel::sharedInstance().typeWY = typeWY;
    // The navigation controller takes the released screen, so the unique_ptr no longer owns it.
    auto *navigation = new pf::NavigationController(screen.release());
    navigation->setNavigationBarHidden(true);
    presentViewController(navigation, true);
}

void EPropertyViewController::didPressedProperty()
{
    presentFeeScreen(std::make_unique<PropertyManagementFeeViewController>(), QStringLiteral("PayOfHistory"));
}

void EPropertyViewController::didPressedPrepay()
{
    // Same screen as didPressedProperty; only the typeWY value differs.
    presentFeeScreen(std::make_unique<PropertyManagementFeeViewController>(), QStringLiteral("PayOfPrepay"));
}

void EPropertyViewController::didPressedParking()
{
    presentFeeScreen(std::make_unique<PayParkingViewController>(), QStringLiteral("PayOfParking"));
}

// The last entry with children wins; a list stored by an earlier visit stays when none has any now.
void EPropertyViewController::didPressedeButton()
{
    SharedDataModel &shared = SharedDataModel::sharedInstance();
    for (const QJsonArray &children : m_children) {
        if (!children.isEmpty())
            shared.EPayChildrenMessage = children;
    }
    // Unlike a load failure, this error keeps the hub on screen.
    if (shared.EPayChildrenMessage.isEmpty()) {
        hud::showNetworkError();
        return;
    }
    pushIfNavigated(std::make_unique<EReduceListViewController>());
}

void EPropertyViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
