/*
 * Fills the complaint confirmation's middle with the notice block and the 确定 button. That button,
 * the back button and didPressedShowPrize all lead the same way: back to the navigation root, when
 * there is a navigation controller. The analytics page kPageName is opened and closed around
 * appearance.
 */
#include "app/repairs/SureViewController.h"

#include "app/common/AppStyle.h"
#include "app/repairs/RepairAnalytics.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

// Called from the base's viewDidLoad; it also sets the whole view's background.
qreal SureViewController::buildMiddle(pf::ScrollView *scroll, qreal top)
{
    view()->setBackgroundColor(AppColor::formBackground());
    auto *notice =
        pf::add(scroll, new pf::View(QRectF(10, top, 300, 80)), {.background = pf::Color::clear()});
    const pf::Image tips = pf::Image::named(QStringLiteral("tipsBg"));
    // Without the tipsBg picture, the heading's background stays clear rather than becoming a
    // pattern.
    pf::add(notice, new pf::Label(QRectF(0, 0, 300, 30), QStringLiteral("       温馨提示 ：")),
            {.background = tips.isNull() ? pf::Color::clear() : pf::Color::pattern(tips.qimage())});
    auto *text = pf::add(
        notice,
        new pf::Label(
            QRectF(0, 40, 300, 40),
            QStringLiteral("您的投诉已经成功提交，处理进度及状态可以在 ：更多->我的账户->投诉记录中查询")),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
    // Zero lines lets the long notice wrap within its 40 points.
    text->setNumberOfLines(0);

    // E.g. a notice at top 100 ends at 180, so the button block sits at 190 and the method answers
    // 190 + 40 + 10 = 240, where the progress block begins.
    auto *buttonBlock = pf::add(scroll, new pf::View(QRectF(0, notice->frame().bottom() + 10, 300, 40)),
                                {.background = pf::Color::clear()});
    auto *button = pf::add(buttonBlock, new pf::Button(QRectF(10, 0, 300, 40)),
                           {.textColor = pf::Color::black(), .font = pf::Font::boldSystemFont(15)});
    button->setTitle(QStringLiteral("确定"));
    button->setBackgroundImage(pf::Image::named(QStringLiteral("btn_up")));
    button->setBackgroundImage(pf::Image::named(QStringLiteral("btn_down")), pf::Control::Highlighted);
    button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { backToRoot(); });
    return buttonBlock->frame().bottom() + 10;
}

void SureViewController::viewWillAppear(bool animated)
{
    SubmissionConfirmation::viewWillAppear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->beginPage(kPageName);
}

void SureViewController::viewWillDisappear(bool animated)
{
    SubmissionConfirmation::viewWillDisappear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->endPage(kPageName);
}

void SureViewController::backPressed(pf::Control *)
{
    backToRoot();
}

void SureViewController::didPressedShowPrize()
{
    backToRoot();
}

void SureViewController::backToRoot()
{
    // Without a navigation controller the call does nothing.
    if (pf::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}
