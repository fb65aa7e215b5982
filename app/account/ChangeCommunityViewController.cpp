/*
 * Runs the community chooser screen: a scroll view holding the region rows down to the community,
 * plus a save button, with an AddressCascade loading each level. A reply under kSwitchTag records
 * whether an ID card is required; every other reply goes to the cascade. confirm hands the chosen
 * community and the joined region names to the delegate. It pops only when the delegate accepts.
 */
#include "app/account/ChangeCommunityViewController.h"

#include "app/account/AddressFormLayout.h"
#include "app/common/AppStyle.h"
#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

using Level = AddressCascade::Level;

namespace {

// Null when the app context has no devices, and page tracking is then skipped.
pf::Analytics *analytics()
{
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

} // namespace

ChangeCommunityViewController::ChangeCommunityViewController() = default;
ChangeCommunityViewController::~ChangeCommunityViewController() = default;

void ChangeCommunityViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    AddressCascade::Options options;
    options.listKeys = QStringList{"regions", "communitys", "buildings", "units"};
    m_cascade = new AddressCascade(this, std::move(options));
    // The scroll view starts below the bar: at 64 points from system version 7 on, 44 before that.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_scrollView = pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, view()->frame().height())));
    addressform::addHeading(m_scrollView, QStringLiteral("请设置地址 :"));
    addressform::addRows(m_cascade, m_scrollView, Level::Community);
    // The button is placed 15 points below a 40-high community row. For example, a row at y 151
    // puts the button at 206.
    pf::Button *save =
        addressform::addFinishButton(m_scrollView, addressform::rowY(Level::Community) + 40 + 15,
                                     QStringLiteral("save"), QStringLiteral("save2"), [this] { confirm(); });
    // The content height runs 50 points past the button's bottom, so the button can scroll clear
    // of the edge.
    m_scrollView->setContentSize(QSizeF(320, save->frame().bottom() + 50));
    setTitle(isACtivity ? QStringLiteral("设置冲抵地址") : QStringLiteral("设置缴费地址"), true);
    // Asks whether ID-card checks are on; reponseDatas stores the answer as m_isHaveIDCard.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/getIdcardSwith")), {}, kSwitchTag, Get);
}

void ChangeCommunityViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = analytics())
        pages->beginPage(kPageName);
}

void ChangeCommunityViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = analytics())
        pages->endPage(kPageName);
}

void ChangeCommunityViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kSwitchTag)
        m_isHaveIDCard = data.value(QStringLiteral("verify")).toString() == QLatin1String("on");
    else
        m_cascade->handleReply(data, tag);
}

void ChangeCommunityViewController::confirm()
{
    // Nothing happens until a community is chosen and a delegate is still set.
    if (!m_cascade->isChosen(Level::Community) || !m_delegate)
        return;
    const QString regions =
        m_cascade->text(Level::Province) + m_cascade->text(Level::City) + m_cascade->text(Level::District);
    // The chooser stays open when the delegate answers false, as the default delegate does.
    if (m_delegate->didPressedSaveButtonGetCommunityID(m_cascade->id(Level::Community),
                                                       m_cascade->text(Level::Community), regions))
        popIfNavigated();
}

void ChangeCommunityViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
