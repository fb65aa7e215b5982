#include "app/account/CommunityViewController.h"

#include "app/account/CommunityChoice.h"
#include "app/account/CustomerModel.h"
#include "app/account/SeachCommunityViewController.h"
#include "app/account/SelectHandViewController.h"
#include "app/common/LMUserDetail.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMeasurer.h"

#include <QJsonArray>

namespace {

pf::Label *wrappedLabel(qreal y, const QString &text, const pf::Font &font)
{
    const qreal height = pf::TextMeasurer::shared().measure(text, font, QSizeF(300, 2000)).height();
    auto *label = new pf::Label(QRectF(10, y, 300, height), text);
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setTextColor(pf::Color::gray());
    label->setBackgroundColor(pf::Color::clear());
    return label;
}

pf::Button *choiceButton(qreal y, const QString &title)
{
    auto *button = new pf::Button(QRectF(10, y, 300, 40));
    button->setBackgroundColor(pf::Color::whiteColor());
    button->setBackgroundImage(pf::Image::named(QStringLiteral("addressBg")));
    button->setTitle(title);
    button->setTitleColor(pf::Color::black());
    button->setFont(pf::Font::systemFont(18));
    return button;
}

} // namespace

CommunityViewController::CommunityViewController() = default;
CommunityViewController::~CommunityViewController() = default;

void CommunityViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("切换小区"), true);
    if (isHaveAddress)
        buildViews(strCommunityAddress);
    else
        addRequestOperation(signRequestURL(QStringLiteral("/1.0/customer")), {}, kCustomerTag, Get);
}

void CommunityViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kCustomerTag)
        return;
    const CustomerModel customer = recordWithDataDict<CustomerModel>(data);
    QString address;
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
    const bool recording = strFromPage == community::kRecordingPage;
    QString communityName = strCommunityName;
    if (!recording) {
        const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
        communityName = user ? user->communityName : QString();
    }
    auto *nameLabel = new pf::Label(QRectF(30, 54, 200, 40), communityName);
    nameLabel->setBackgroundColor(pf::Color::clear());
    nameLabel->setFont(pf::Font::systemFont(14));
    view()->addSubview(nameLabel);

    const pf::Image icon = pf::Image::named(QStringLiteral("ico_comm"));
    auto *iconView = new pf::ImageView(QRectF(QPointF(10, 67), icon.size()));
    iconView->setImage(icon);
    view()->addSubview(iconView);

    m_lblAddress = wrappedLabel(99, address, pf::Font::systemFont(13));
    view()->addSubview(m_lblAddress);

    const pf::Image line = pf::Image::named(QStringLiteral("Line"));
    auto *firstLine = new pf::ImageView(QRectF(0, m_lblAddress->frame().bottom() + 10, 320, 1));
    firstLine->setImage(line);
    view()->addSubview(firstLine);

    const QString notice =
        recording ? QStringLiteral("更改小区，将会影响您在“朝暮团”，“周边特惠”，“小区信息”所看到的信息。"
                                   "目前您所看到的的周边信息是“%1”周边的信息。")
                        .arg(strCommunityName)
                  : QString();
    m_lblNotice = wrappedLabel(firstLine->frame().bottom() + 10, notice, pf::Font::systemFont(14));
    m_lblNotice->setTag(5);
    view()->addSubview(m_lblNotice);

    auto *secondLine = new pf::ImageView(recording ? QRectF(0, m_lblNotice->frame().bottom() + 10, 320, 1)
                                                   : firstLine->frame());
    secondLine->setImage(line);
    view()->addSubview(secondLine);

    const qreal y = secondLine->frame().bottom() + 10;
    pf::Button *byName = choiceButton(y, QStringLiteral("通过手动输入小区查找"));
    byName->setTag(101);
    pf::Button *byRegion = choiceButton(y + 50, QStringLiteral("通过省市区查找"));
    byRegion->setTag(102);
    for (pf::Button *button : {byName, byRegion}) {
        button->addTarget(pf::Control::TouchUpInside,
                          [this](pf::Control *sender) { buttonEvents(sender->tag()); });
        view()->addSubview(button);
    }
}

void CommunityViewController::buttonEvents(int tag)
{
    pf::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (tag == 101) {
        auto *search = new SeachCommunityViewController;
        search->strFromPage = strFromPage;
        navigation->pushViewController(search, true);
    } else if (tag == 102) {
        auto *byRegion = new SelectHandViewController;
        byRegion->strFromPage = strFromPage;
        navigation->pushViewController(byRegion, true);
    }
}

void CommunityViewController::backPressed(pf::Control *)
{
    if (model == 0) {
        if (pf::NavigationController *navigation = navigationController())
            navigation->popToRootViewController(true);
    } else if (model == 1) {
        dismissViewController(true);
    }
}
