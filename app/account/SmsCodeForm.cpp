#include "app/account/SmsCodeForm.h"

#include "app/account/AccountSupport.h"
#include "app/common/AppStyle.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/PVBaseViewController.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"
#include "platform/ui/Window.h"

#include <algorithm>

SmsCodeForm::SmsCodeForm(PVBaseViewController *screen) : m_screen(screen), m_countdown(screen, nullptr) {}

SmsCodeForm::~SmsCodeForm()
{
    pf::NotificationCenter::defaultCenter().removeObserver(m_screen,
                                                           QString(pf::Keyboard::WillHideNotification));
}

bool SmsCodeForm::tallScreen()
{
    return pf::Screen::isTall();
}

void SmsCodeForm::build(const QString &phonePlaceholder, std::function<void()> onCodeButton)
{
    pf::NotificationCenter::defaultCenter().addObserver(
        m_screen, QString(pf::Keyboard::WillHideNotification),
        [this](const pf::Notification &) { keyboardWillHide(); });

    const qreal top = m_screen->topBarImageView() ? m_screen->topBarImageView()->frame().bottom() : 64;
    m_sv = pf::add(m_screen->view(), new pf::ScrollView(QRectF(0, top, 320, 416)),
                   {.background = AppColor::pageGrey()});
    m_sv->setShowsVerticalScrollIndicator(false);
    m_bottomControl = pf::add(m_sv, new pf::Control(QRectF(0, 0, 320, 416)));
    m_bottomControl->addTarget(pf::Control::TouchDown,
                               [this](pf::Control *) { m_screen->hideBaseKeyboardClicked(); });

    m_phoneField =
        pf::add(m_sv, account::makeField(QRectF(20, 20, 280, 42), phonePlaceholder), {.tag = kPhoneTag});
    m_phoneField->setKeyboardType(pf::KeyboardType::PhonePad);
    m_codeField = pf::add(m_sv, account::makeField(QRectF(20, 72, 170, 42), QStringLiteral("短信验证码")),
                          {.tag = kCodeTag});
    m_codeField->setKeyboardType(pf::KeyboardType::NumberPad);
    for (pf::TextField *field : {m_phoneField.data(), m_codeField.data()})
        field->addTarget(pf::Control::EditingChanged,
                         [this, field](pf::Control *) { textFieldDidChanged(field); });

    m_codeBtn = pf::add(m_sv, new pf::Button(QRectF(200, 72, 100, 42)),
                        {.textColor = pf::Color::whiteColor(), .font = AppFont::small()});
    CodeCountdown::restoreButton(m_codeBtn);
    m_codeBtn->addTarget(pf::Control::TouchUpInside,
                         [onCodeButton = std::move(onCodeButton)](pf::Control *) { onCodeButton(); });
    m_countdown.setButton(m_codeBtn);
}

void SmsCodeForm::fitToScreen()
{
    const bool tall = tallScreen();
    m_sv->setContentSize(QSizeF(320, tall ? 504 : 416));
    if (tall) {
        UIViewIPhone5View::fixYForIPhone5(m_sv, false, true);
        UIViewIPhone5View::fixYForIPhone5(m_bottomControl, false, true);
    }
}

void SmsCodeForm::textFieldDidChanged(pf::TextField *textField)
{
    // Characters as the resident sees them: an emoji is one, and is never cut in half.
    const QString text = textField->text();
    const qsizetype length = pf::Text::characterCount(text);
    if (textField->tag() == kCodeTag && length > kCodeLength) {
        hud::showErrMsg(QStringLiteral("验证码不能超过4位"), 1);
        textField->setText(pf::Text::leftCharacters(text, kCodeLength));
    } else if (textField->tag() == kPhoneTag && length > kPhoneLength) {
        hud::showErrMsg(QStringLiteral("手机号码不能超过11位"), 1);
        textField->setText(pf::Text::leftCharacters(text, kPhoneLength));
    }
}

bool SmsCodeForm::checkMobileTyped() const
{
    if (!account::trimmed(m_phoneField->text()).isEmpty())
        return true;
    hud::showErrMsg(QStringLiteral("请输入手机号码"), 1);
    return false;
}

void SmsCodeForm::requestCode(const QString &mobile, const QString &type)
{
    LMClientAPI::postMessageCodeWithMobile(
        mobile, type, m_screen,
        [](const QString &, const QJsonObject &reply) {
            if (account::isOk(reply))
                hud::showSucMsg(QStringLiteral("已发送至您的手机，请注意查收"), 2);
        },
        [this](const QString &, const pf::HttpError &error) {
            stopTimer();
            hud::showErrMsg(error.description, 1.5);
        });
}

void SmsCodeForm::checkCode(const QString &mobile, const QString &code,
                            std::function<void(const QString &token)> next)
{
    LMClientAPI::putMessageCodeWithMobile(
        mobile, code, m_screen,
        [this, next = std::move(next)](const QString &, const QJsonObject &reply) {
            if (!account::isOk(reply)) {
                hud::hideLoadingWithErr(QStringLiteral("验证码错误"), 1);
                return;
            }
            stopTimer();
            next(pf::describe(reply.value(QLatin1String("token"))));
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); });
}

void SmsCodeForm::slideContent(qreal offset, const pf::View *field)
{
    qreal lift = -offset;
    pf::Window *window = m_sv->window();
    if (field && window) {
        // Only as far as the field needs to clear the keyboard, and never so far that it goes under
        // the title bar (the scroll view's top edge).
        const QRectF atRest =
            field->convertRectTo(field->bounds(), window).translated(0, m_sv->contentOffset().y());
        const qreal formTop = m_sv->convertPointTo(m_sv->bounds().topLeft(), window).y();
        const qreal keyboardTop = window->bounds().height() - pf::Keyboard::kHeight;
        const qreal needed = atRest.bottom() + kKeyboardGap - keyboardTop;
        lift = std::clamp(needed, 0.0, std::max(0.0, std::min(lift, atRest.top() - formTop)));
    }
    m_sv->animateContentInset(pf::EdgeInsets{-lift, 0, 0, 0}, 0.3);
}

void SmsCodeForm::keyboardWillHide()
{
    // A lift still running is cancelled, and the form comes back to the top.
    m_sv->animateContentInset(pf::EdgeInsets{}, 0);
    m_sv->setContentOffset(QPointF(0, 0));
}
