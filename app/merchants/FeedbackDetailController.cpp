/*
 * Shows one feedback record in fixed-frame views, marks its message as read and offers a call to
 * the merchant's telephone. viewDidLoad builds every view first. Only when feedbackObject is set
 * does it send the read mark and fill the views, using infoLine for the header line.
 * feedbackObject and tel are read only there and in callClient, so both must be set before the
 * view loads.
 */
#include "app/merchants/FeedbackDetailController.h"

#include "app/common/AppStyle.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/MerchantCall.h"
#include "app/net/LMMessageAPI.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

// For example, login "a", real name "b" and time T give "a(b) T", while login "a" with no real
// name gives "a  T" with two spaces. Without userinfo, both login and real name are empty.
QString FeedbackDetailController::infoLine(const FeedBack &feedback)
{
    const QString login = feedback.userinfo ? text(feedback.userinfo->loginname) : QString();
    const QString real = feedback.userinfo ? text(feedback.userinfo->realname) : QString();
    // creationtime is passed to TimeCharge as text and formatted there.
    const QString time = TimeCharge::longlongToDateTime(text(feedback.creationtime));
    return real.isEmpty() ? QStringLiteral("%1  %2").arg(login, time)
                          : QStringLiteral("%1(%2) %3").arg(login, real, time);
}

void FeedbackDetailController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("反馈详情"), true);
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *page =
        pf::add(view(), new pf::View(QRectF(0, top, 320, 400)), {.background = pf::Color::clear()});
    m_lblInfo = pf::add(page, new pf::Label(QRectF(12, 10, 296, 22)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(13)});
    pf::add(page, new pf::Label(QRectF(12, 36, 70, 30), QStringLiteral("商家电话")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblMobile = pf::add(page, new pf::Label(QRectF(82, 36, 160, 30)),
                          {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_mobileBtn = pf::add(page, new pf::Button(QRectF(248, 36, 60, 30)),
                          {.background = AppColor::brand(),
                           .textColor = pf::Color::whiteColor(),
                           .font = pf::Font::systemFont(14),
                           .cornerRadius = 4});
    m_mobileBtn->setTitle(QStringLiteral("拨打"));
    m_mobileBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { callClient(); });
    pf::add(page, new pf::Label(QRectF(12, 72, 200, 22), QStringLiteral("反馈内容")),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(14)});
    // The message is shown in a bordered text view that cannot be edited.
    m_txtMemo = pf::add(
        page, new pf::TextView(QRectF(12, 96, 296, 100)),
        {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = AppColor::fieldBorder()});
    m_txtMemo->setEditable(false);
    m_lblReply = pf::add(page, new pf::Label(QRectF(12, 206, 200, 22), QStringLiteral("商家回复")),
                         {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(14)});
    // The reply sits in a bordered 296×100 container, and its text view is inset by 1 point on
    // each side (294×98) so the border stays visible.
    m_IVReply = pf::add(
        page, new pf::View(QRectF(12, 230, 296, 100)),
        {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = AppColor::fieldBorder()});
    m_txtReply =
        pf::add(m_IVReply, new pf::TextView(QRectF(1, 1, 294, 98)), {.background = pf::Color::clear()});
    m_txtReply->setEditable(false);

    // Without a record the views stay empty and no read mark is sent.
    if (!feedbackObject)
        return;
    // The read mark's result is ignored on both success and failure, and the screen is filled
    // either way.
    LMMessageAPI::setAMsgReadedType(
        QStringLiteral("7"), text(feedbackObject->fid), this, [](const QString &, const QJsonObject &) {},
        [](const QString &, const pf::HttpError &) {});
    m_lblInfo->setText(infoLine(*feedbackObject));
    m_lblMobile->setText(tel);
    m_txtMemo->setText(text(feedbackObject->content));
    const QString reply = text(feedbackObject->replycontent);
    // When the reply is empty, its caption, container and text are all hidden, leaving that area
    // blank.
    if (!reply.isEmpty()) {
        m_txtReply->setText(reply);
    } else {
        m_lblReply->setHidden(true);
        m_txtReply->setHidden(true);
        m_IVReply->setHidden(true);
    }
}

void FeedbackDetailController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void FeedbackDetailController::callClient()
{
    // The call needs a record to be set, even though it dials only tel.
    if (!feedbackObject)
        return;
    merchantcall::call(tel, this);
}

void FeedbackDetailController::backPressed(pf::Control *)
{
    popIfNavigated();
}
