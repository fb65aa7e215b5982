/*
 * Builds the About screen in code once its view loads. buildViews lays out fixed frames on a
 * 320-wide layout. loadData fills the labels with the product name and bundle version, the dashed
 * hotline and kDescription. setUIFrame then adjusts those frames for a 480-tall screen. The call
 * button hands off to the CustomerServiceCall child made in the constructor, which owns the
 * confirmation alert and the dialing; this controller only passes its window.
 */
#include "app/shell/personal/AboutViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/ServiceHotline.h"
#include "app/common/StringHelper.h"
#include "app/net/LMVersion.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

const QString AboutViewController::kDescription =
    QStringLiteral("Halvio 社区生活服务平台，由本社区物业运营。\n"
                   "物业缴费、停车缴费、水电充值，一站办理。\n"
                   "报修与投诉随时提交，进度随时查看。\n"
                   "会员卡与优惠券集中管理，周边商户一目了然。\n"
                   "社区公告与邻里消息及时送达。");

// The CustomerServiceCall is given this controller as its QObject parent, so it is deleted along
// with the controller and the raw pointer needs no delete in the destructor.
AboutViewController::AboutViewController() : m_call(new CustomerServiceCall(this)) {}

AboutViewController::~AboutViewController() = default;

void AboutViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("关于我们"), true);
    // The order matters: loadData and setUIFrame dereference the labels and views that buildViews
    // creates, so calling either before it would go through null QPointers.
    buildViews();
    loadData();
    setUIFrame();
}

void AboutViewController::buildViews()
{
    pf::View *root = view();
    m_codeImage = pf::add(root, new pf::ImageView(QRectF(105, 100, 110, 110)));
    m_codeImage->setImage(pf::Image::named(QStringLiteral("about_code.png")));
    m_numLabel = pf::add(root, new pf::Label(QRectF(0, 225, 320, 24)),
                         {.background = pf::Color::clear(),
                          .textColor = AppColor::brand(),
                          .font = pf::Font::boldSystemFont(17),
                          .alignment = Qt::AlignCenter});
    m_infoLabel = pf::add(root, new pf::Label(QRectF(20, 255, 280, 130)),
                          {.background = pf::Color::clear(),
                           .textColor = AppColor::bodyText(),
                           .font = pf::Font::systemFont(13),
                           .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    m_infoLabel->setNumberOfLines(0);
    m_line = pf::add(root, new pf::Label(QRectF(20, 400, 280, 1)), {.background = AppColor::listBorder()});
    m_callImage = pf::add(root, new pf::ImageView(QRectF(70, 420, 20, 20)));
    m_callImage->setImage(pf::Image::named(QStringLiteral("about_phone.png")));
    m_callNumber = pf::add(root, new pf::Label(QRectF(95, 415, 130, 30)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::bodyText(),
                            .font = pf::Font::systemFont(16)});
    m_callBtn = pf::add(root, new pf::Button(QRectF(220, 415, 80, 30)),
                        {.background = AppColor::brand(),
                         .textColor = pf::Color::whiteColor(),
                         .font = AppFont::small(),
                         .cornerRadius = 4});
    m_callBtn->setTitle(QStringLiteral("联系客服"));
    // A tap only forwards to callClick and then to m_call. CustomerServiceCall ignores further
    // taps while its alert still exists, so repeated taps never stack alerts.
    m_callBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { callClick(); });
}

void AboutViewController::loadData()
{
    // The text is the product name followed directly, with no separator, by whatever
    // StringHelper::handleVersionName makes of the bundle version.
    m_numLabel->setText(
        QStringLiteral("Halvio%1").arg(StringHelper::handleVersionName(LMVersion::bundleVersion())));
    m_callNumber->setText(ServiceHotline::dashed());
    m_infoLabel->setText(kDescription);
}

void AboutViewController::setUIFrame()
{
    // Only a screen exactly 480 points tall is adjusted; every other height keeps the buildViews
    // frames. On that screen the code image moves from y 100 to 80, and the divider, phone icon,
    // number and button each rise 30 (the button from y 415 to 385). The description drops to
    // 10-point text in its unchanged frame.
    if (pf::Screen::bounds().height() != 480)
        return;
    m_infoLabel->setFont(pf::Font::systemFont(10));
    const auto moveUp = [](pf::View *v, qreal by) { v->setFrame(v->frame().translated(0, -by)); };
    moveUp(m_codeImage, 20);
    for (pf::View *v : std::initializer_list<pf::View *>{m_callBtn, m_callImage, m_callNumber, m_line})
        moveUp(v, 30);
}

void AboutViewController::callClick()
{
    // Passes the window that holds this view, so the confirmation is shown over this screen.
    m_call->callClick(view()->window());
}

void AboutViewController::backClicked()
{
    popIfNavigated(true);
}

void AboutViewController::backPressed(pf::Control *)
{
    // The base-class back callback routes through backClicked, so both back paths end in the same
    // popIfNavigated call.
    backClicked();
}
