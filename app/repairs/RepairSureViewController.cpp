/*
 * Fills the middle of the repair confirmation page with a tips block and a button under it that
 * returns to the form. The title bar's back button and the prize action also pop the page.
 */
#include "app/repairs/RepairSureViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

qreal RepairSureViewController::buildMiddle(pf::ScrollView *scroll, qreal top)
{
    // The tips block is 80 points high, and the button below is placed from the tips block's
    // bottom edge.
    auto *tips = pf::add(scroll, new pf::View(QRectF(10, top, 300, 80)), {.background = pf::Color::clear()});
    pf::add(tips, new pf::Label(QRectF(10, 5, 200, 20), QStringLiteral("温馨提示 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    auto *text = pf::add(
        tips,
        new pf::Label(
            QRectF(5, 30, 290, 40),
            QStringLiteral("您的报修已经成功提交，处理进度及状态可以在 ：更多->我的账户->报修记录中查询")),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(14)});
    // Two lines of this font need 40 points.
    text->setNumberOfLines(2);

    // kButtonTag lets buttonEvents recognise this button among the controls that send to it.
    auto *button = pf::add(scroll, new pf::Button(QRectF(10, tips->frame().bottom() + 10, 300, 43)),
                           {.tag = kButtonTag});
    button->setBackgroundImage(pf::Image::named(QStringLiteral("achieve_btn")));
    button->setBackgroundImage(pf::Image::named(QStringLiteral("achieve_btn_act")), pf::Control::Highlighted);
    button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { buttonEvents(sender); });
    // The method returns 10 points below the button. For example, with top 100 the tips end at
    // 180, the button runs from 190 to 233, and 243 is returned.
    return button->frame().bottom() + 10;
}

void RepairSureViewController::buttonEvents(pf::Control *sender)
{
    // A null sender or a sender with any other tag is ignored.
    if (sender && sender->tag() == kButtonTag)
        popIfNavigated(true);
}

// The title bar's back button returns to the form, as the page's own button does.
void RepairSureViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void RepairSureViewController::didPressedShowPrize()
{
    // The prize action pops the page as well, which returns to the form.
    popIfNavigated(true);
}
