/*
 * Shows the current community and address, with two ways to change them: by typed search or by
 * regions. When the opener already knows the address, it is drawn at once. Otherwise the customer
 * record is fetched, and its region names, community, building and room are joined into the
 * address. With strFromPage "1" the screen shows the passed community name and a notice; otherwise
 * it shows the user detail's name and no notice. Either button pushes the matching search screen,
 * passing strFromPage on.
 */
#include "app/account/CommunityViewController.h"

#include "app/account/CommunityChoice.h"
#include "app/account/CustomerModel.h"
#include "app/account/SeachCommunityViewController.h"
#include "app/account/SelectHandViewController.h"
#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/shell/ReloadButton.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// Grey text any number of lines high, 300 points wide at x 10.
pf::Label *addWrappedLabel(pf::View *parent, qreal y, const QString &text, const pf::Font &font)
{
    // The height fits the text wrapped at 300 points, up to 2000, so the label grows to as many
    // lines as the text needs.
    const qreal height = pf::TextMeasurer::shared().measure(text, font, QSizeF(300, 2000)).height();
    auto *label =
        pf::add(parent, new pf::Label(QRectF(10, y, 300, height), text),
                {.background = pf::Color::clear(), .textColor = AppColor::secondaryText(), .font = font});
    label->setNumberOfLines(0);
    return label;
}

pf::Button *addChoiceButton(pf::View *parent, qreal y, const QString &title, int tag)
{
    auto *button = pf::add(parent, new pf::Button(QRectF(10, y, 300, 40)),
                           {.background = pf::Color::whiteColor(),
                            .textColor = pf::Color::black(),
                            .font = pf::Font::systemFont(18),
                            .tag = tag});
    button->setBackgroundImage(pf::Image::named(QStringLiteral("addressBg")));
    button->setTitle(title);
    return button;
}

pf::ImageView *addLine(pf::View *parent, const QRectF &frame)
{
    auto *line = pf::add(parent, new pf::ImageView(frame));
    line->setImage(pf::Image::named(QStringLiteral("Line")));
    return line;
}

} // namespace

CommunityViewController::CommunityViewController() = default;
CommunityViewController::~CommunityViewController() = default;

void CommunityViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("切换小区"), true);
    // A known address skips both the request and the reload button.
    if (isHaveAddress) {
        buildViews(strCommunityAddress);
        return;
    }
    // Tapping the reload button repeats the customer request; requestDidFinish reveals the button
    // when that request ends without a reply.
    m_reload = ReloadButton::add(view(), 64, [this] { loadCustomer(); });
    loadCustomer();
}

void CommunityViewController::loadCustomer()
{
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/customer")), {}, kCustomerTag, Get);
}

void CommunityViewController::requestDidFinish(int tag, RequestOutcome outcome)
{
    // The reload button is shown only while no address label exists, so a failure after the views
    // are built leaves them as they are.
    if (tag == kCustomerTag && outcome != RequestOutcome::Reply && !m_lblAddress)
        m_reload->setHidden(false);
}

void CommunityViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kCustomerTag)
        return;
    const CustomerModel customer = recordWithDataDict<CustomerModel>(data);
    QString address;
    // Region names are joined with no separator, for example province, city and district run
    // together; the community, building and room follow.
    for (const QJsonValue &region : data.value(QStringLiteral("regions")).toArray()) {
        const QString name = pf::describe(region.toObject().value(QStringLiteral("name")));
        pf::log("%@", name);
        address += name;
    }
    address += customer.community_name + customer.build_name + customer.room;
    buildViews(address);
}

void CommunityViewController::buildViews(const QString &address)
{
    // With tag "1" the name the opener passed is kept; any other tag uses the logged-in user's
    // community name, which is empty when there is no user.
    const bool recording = strFromPage == community::kRecordingPage;
    QString communityName = strCommunityName;
    if (!recording) {
        const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
        communityName = user ? user->communityName : QString();
    }
    pf::add(view(), new pf::Label(QRectF(30, 54, 200, 40), communityName),
            {.background = pf::Color::clear(), .font = AppFont::small()});
    const pf::Image icon = pf::Image::named(QStringLiteral("ico_comm"));
    pf::add(view(), new pf::ImageView(QRectF(QPointF(10, 67), icon.size())))->setImage(icon);

    // Each block below is placed 10 points under the previous one's bottom, so a long address
    // pushes everything down.
    m_lblAddress = addWrappedLabel(view(), 99, address, AppFont::note());
    pf::ImageView *firstLine = addLine(view(), QRectF(0, m_lblAddress->frame().bottom() + 10, 320, 1));

    const QString notice =
        recording ? QStringLiteral("更改小区，将会影响您在“朝暮团”，“周边特惠”，“小区信息”所看到的信息。"
                                   "目前您所看到的的周边信息是“%1”周边的信息。")
                        .arg(strCommunityName)
                  : QString();
    m_lblNotice = addWrappedLabel(view(), firstLine->frame().bottom() + 10, notice, AppFont::small());
    m_lblNotice->setTag(5);
    // Without a notice both lines lie on top of each other.
    pf::ImageView *secondLine = addLine(
        view(), recording ? QRectF(0, m_lblNotice->frame().bottom() + 10, 320, 1) : firstLine->frame());

    // The second button sits 50 points below the first, leaving a gap of 10 between the 40-high
    // buttons.
    const qreal y = secondLine->frame().bottom() + 10;
    for (pf::Button *button : {addChoiceButton(view(), y, QStringLiteral("通过手动输入小区查找"), 101),
                               addChoiceButton(view(), y + 50, QStringLiteral("通过省市区查找"), 102)})
        button->addTarget(pf::Control::TouchUpInside,
                          [this](pf::Control *sender) { buttonEvents(sender->tag()); });
}

void CommunityViewController::buttonEvents(int tag)
{
    // 101 opens the typed search and 102 the search by region; any other tag does nothing.
    if (tag == 101) {
        auto search = std::make_unique<SeachCommunityViewController>();
        search->strFromPage = strFromPage;
        pushIfNavigated(std::move(search));
    } else if (tag == 102) {
        auto byRegion = std::make_unique<SelectHandViewController>();
        byRegion->strFromPage = strFromPage;
        pushIfNavigated(std::move(byRegion));
    }
}

void CommunityViewController::backPressed(pf::Control *)
{
    // Model 0 returns to the root of the navigation stack and 1 dismisses the presented screen;
    // for any other model the back button does nothing.
    if (model == 0) {
        if (pf::NavigationController *navigation = navigationController())
            navigation->popToRootViewController(true);
    } else if (model == 1) {
        dismissViewController(true);
    }
}
