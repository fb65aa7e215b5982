/*
 * Builds the invitation form inside a 320 by 700 scroll view: a framed picture, a caption, an
 * orange-bordered number field, the send button and a wrapping note, all sized from the send image
 * so they line up. The number field and the sending request come from InviteFormViewController. A
 * tap on send only checks that the field has text before getUserDataConnection starts the request,
 * and the overridden invitationSent shows the success hud. The keyboard lift is attached to the
 * scroll view in viewDidLoad, so editing relies on the view having loaded. Page analytics are
 * paired with the screen's appearance and disappearance under kPageName.
 */
#include "app/community/RecommendFriendsViewController.h"

#include "app/common/AppStyle.h"
#include "app/merchants/MerchantAnalytics.h"
#include "app/shell/Hud.h"
#include "platform/device/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

void RecommendFriendsViewController::viewDidLoad()
{
    InviteFormViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("邀请注册"), true);
    addScrollView(QSizeF(320, 700), false);
    // The lift must know the scroll view before textFieldShouldBeginEditing asks it to move the
    // content.
    m_lift.attach(scrollView());
    pf::View *sv = scrollView();
    auto *picture = pf::add(
        sv, new pf::ImageView(QRectF(20, 10, 280, 197)),
        {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = AppColor::listBorder()});
    picture->setImage(pf::Image::named(QStringLiteral("code")));
    pf::add(sv, new pf::View(QRectF(20, 220, 280, 200)),
            {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = AppColor::listBorder()});
    pf::add(sv, new pf::Label(QRectF(33, 235, 100, 18), QStringLiteral("邀请业主注册 : ")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    const pf::Image send = pf::Image::named(QStringLiteral("send"));
    // One width is shared by the field's frame, the field, the button and the note; a
    // 280-point-wide image gives 252. The field sits at x 45 with width w - 20, which leaves it 10
    // points inside each side of its frame at x 35.
    const qreal w = 0.9 * send.size().width();
    pf::add(
        sv, new pf::View(QRectF(35, 265, w, 32)),
        {.background = pf::Color::whiteColor(), .borderWidth = 1.5, .borderColor = pf::Color::orangeColor()});
    addNumberField(QRectF(45, 265, w - 20, 32), QStringLiteral("请输入好友的手机号"));
    // The button's height uses the same 0.9 scale as its width, so the image keeps its
    // proportions.
    auto *button = pf::add(sv, new pf::Button(QRectF(35, 310, w, 0.9 * send.size().height())));
    button->setImage(send);
    button->setImage(pf::Image::named(QStringLiteral("send_click")), pf::Control::Highlighted);
    button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { sendButtonPressed(); });
    auto *note = pf::add(
        sv,
        new pf::Label(
            QRectF(35, 355, w, 60),
            QStringLiteral(
                "系统将自动发送下载链接到对方手机上。\n邀请您的好邻居成功注册Halvio，您将获赠5次试手气机会；"
                "您的邻居成功注册将获赠10次试手气机会！")),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(12)});
    // Zero lines lets the note wrap instead of being cut to one line.
    note->setNumberOfLines(0);
}

void RecommendFriendsViewController::viewWillAppear(bool animated)
{
    InviteFormViewController::viewWillAppear(animated);
    // Pages are counted only when the analytics object exists; the same name in begin and end
    // pairs the two calls.
    if (pf::Analytics *pages = merchantanalytics::analytics())
        pages->beginPage(kPageName);
}

void RecommendFriendsViewController::viewWillDisappear(bool animated)
{
    InviteFormViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = merchantanalytics::analytics())
        pages->endPage(kPageName);
}

bool RecommendFriendsViewController::textFieldShouldBeginEditing(pf::TextField *textField)
{
    // The content goes up as far as the number field needs to clear the keyboard and its bar, and comes
    // back when the keyboard goes.
    m_lift.lift(pf::KeyboardLift::kAsNeeded, textField);
    return true;
}

void RecommendFriendsViewController::sendButtonPressed()
{
    // Only emptiness is checked: any other text, spaces included, goes on to the request.
    if (numberField()->text().isEmpty()) {
        (new pf::AlertView(QStringLiteral("温馨提示"), QStringLiteral("手机号码不能为空"), nullptr,
                           QStringLiteral("确定")))
            ->show();
        return;
    }
    getUserDataConnection();
}

void RecommendFriendsViewController::invitationSent()
{
    // Good news in the success look: the toast would show it with the failure mark.
    hud::showSucMsg(QStringLiteral("已发送好友手机号"), 1.0);
}
