/*
 * Builds the help screen: a scroll view under the top bar holds each question with its answer from
 * the fixed list, and below them a button that calls customer service. Loading the view sets the
 * title and lays the content out once; the button, the hardware back key and the back action all
 * lead through the same small methods, and the call goes through a helper created with the
 * controller.
 */
#include "app/shell/personal/ServiceHelpViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/ServiceHotline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

namespace {

const std::pair<const char *, const char *> kHelp[] = {
    {"如何绑定我的小区？",
     "在首页点击顶部的小区名称，依次选择省、市、区、小区和楼栋，填写单元和姓名后保存。"},
    {"如何缴纳物业费？", "在首页进入“物业缴费”，选择缴费地址和月份，确认金额后选择支付方式完成缴费。"},
    {"报修后多久有人处理？", "物业会在工作时间内尽快安排，处理进度可在“我”的订单记录中查看。"},
    {"优惠券在哪里查看？", "在“我”页面点击“我的优惠券”，可查看可用、已用和已过期的优惠券。"},
};

} // namespace

// The call helper is created with this controller as its parent, so it lives as long as the screen
// does.
ServiceHelpViewController::ServiceHelpViewController() : m_call(new CustomerServiceCall(this)) {}

ServiceHelpViewController::~ServiceHelpViewController() = default;

void ServiceHelpViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("服务帮助"), true);
    buildViews();
}

void ServiceHelpViewController::buildViews()
{
    // The content starts under the top bar, or at 64 points when there is none, and the scroll
    // view fills the rest of the screen's height.
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    const qreal height = pf::Screen::bounds().height() - top;
    auto *sv = pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, height)));
    qreal y = 15;
    // Each entry takes 82 points: a 22-point question line, then from 24 points below it a
    // 48-point answer. With the four entries and y starting at 15, the loop ends at y = 343.
    for (const auto &[question, answer] : kHelp) {
        pf::add(sv, new pf::Label(QRectF(15, y, 290, 22), QString::fromUtf8(question)),
                {.background = pf::Color::clear(),
                 .textColor = AppColor::brand(),
                 .font = pf::Font::boldSystemFont(15)});
        auto *text = pf::add(
            sv, new pf::Label(QRectF(15, y + 24, 290, 48), QString::fromUtf8(answer)),
            {.background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::note()});
        // Zero lines lets a long answer wrap over the label's whole height instead of being cut to
        // one line.
        text->setNumberOfLines(0);
        y += 82;
    }
    auto *button = pf::add(sv, new pf::Button(QRectF(20, y + 10, 280, 44)),
                           {.background = AppColor::brand(),
                            .textColor = pf::Color::whiteColor(),
                            .font = pf::Font::systemFont(16),
                            .cornerRadius = 4});
    button->setTitle(QStringLiteral("联系客服 %1").arg(ServiceHotline::dashed()));
    button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { callClick(); });
    // The content height is the button's bottom plus a margin: with y = 343 the button sits at 353
    // to 397, and the content is 413 tall.
    sv->setContentSize(QSizeF(320, y + 70));
}

void ServiceHelpViewController::callClick()
{
    m_call->callClick(view()->window());
}

void ServiceHelpViewController::backClicked()
{
    popIfNavigated(true);
}

// The hardware back key takes the same path as the on-screen back action.
void ServiceHelpViewController::backPressed(pf::Control *)
{
    backClicked();
}
