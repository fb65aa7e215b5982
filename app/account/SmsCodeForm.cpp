/*
 * Builds and runs the number-and-code part shared by the sign-up screens: build lays out the
 * scroll view, both fields and the code button on the owning screen, fitToScreen sizes them
 * afterwards, and the two request methods talk to the server through LMClientAPI with the screen
 * as owner. The countdown gets its button and the keyboard lift its scroll view only in build, so
 * build must run before fitToScreen, slideContent, checkMobileTyped or the countdown calls. Field
 * edits are cut to their limit by tag, and the countdown is stopped only by a confirmed code or a
 * failed code request.
 */
#include "app/account/SmsCodeForm.h"

#include "app/account/AccountSupport.h"
#include "app/common/AppStyle.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/PVBaseViewController.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

// The countdown starts without a button; build hands it the code button.
SmsCodeForm::SmsCodeForm(PVBaseViewController *screen) : m_screen(screen), m_countdown(screen, nullptr) {}

SmsCodeForm::~SmsCodeForm() = default;

bool SmsCodeForm::tallScreen()
{
    return pf::Screen::isTall();
}

void SmsCodeForm::build(const QString &phonePlaceholder, std::function<void()> onCodeButton)
{
    // Starts under the top bar image when the screen has one, else at y 64.
    const qreal top = m_screen->topBarImageView() ? m_screen->topBarImageView()->frame().bottom() : 64;
    m_sv = pf::add(m_screen->view(), new pf::ScrollView(QRectF(0, top, 320, 416)),
                   {.background = AppColor::pageGrey()});
    m_sv->setShowsVerticalScrollIndicator(false);
    m_lift.attach(m_sv);
    // A full-size control behind the fields catches taps on empty space and has the screen hide
    // the keyboard.
    m_bottomControl = pf::add(m_sv, new pf::Control(QRectF(0, 0, 320, 416)));
    m_bottomControl->addTarget(pf::Control::TouchDown,
                               [this](pf::Control *) { m_screen->hideBaseKeyboardClicked(); });

    m_phoneField =
        pf::add(m_sv, account::makeField(QRectF(20, 20, 280, 42), phonePlaceholder), {.tag = kPhoneTag});
    m_phoneField->setKeyboardType(pf::KeyboardType::PhonePad);
    m_codeField = pf::add(m_sv, account::makeField(QRectF(20, 72, 170, 42), QStringLiteral("短信验证码")),
                          {.tag = kCodeTag});
    m_codeField->setKeyboardType(pf::KeyboardType::NumberPad);
    // Both fields report each edit to textFieldDidChanged, which picks the limit by the field's
    // tag.
    for (pf::TextField *field : {m_phoneField.data(), m_codeField.data()})
        field->addTarget(pf::Control::EditingChanged,
                         [this, field](pf::Control *) { textFieldDidChanged(field); });

    m_codeBtn = pf::add(m_sv, new pf::Button(QRectF(200, 72, 100, 42)),
                        {.textColor = pf::Color::whiteColor(), .font = AppFont::small()});
    CodeCountdown::restoreButton(m_codeBtn);
    // onCodeButton is moved into the lambda, so the button's handler holds the only copy.
    m_codeBtn->addTarget(pf::Control::TouchUpInside,
                         [onCodeButton = std::move(onCodeButton)](pf::Control *) { onCodeButton(); });
    m_countdown.setButton(m_codeBtn);
}

void SmsCodeForm::fitToScreen()
{
    const bool tall = tallScreen();
    // Content is 504 high on the tall screen and 416 otherwise, the scroll view's built height.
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
    // E.g. a pasted six-digit code is cut to its first four characters with a message; a
    // twelve-digit number is cut to eleven.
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
    // A number made only of spaces counts as not typed.
    if (!account::trimmed(m_phoneField->text()).isEmpty())
        return true;
    hud::showErrMsg(QStringLiteral("请输入手机号码"), 1);
    return false;
}

void SmsCodeForm::requestCode(const QString &mobile, const QString &type)
{
    // Success shows a message only when the reply is ok; an error reply leaves the countdown
    // running, while a failed request stops it.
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
            // A wrong code keeps the countdown going and next is not called, so the resident can
            // try again.
            if (!account::isOk(reply)) {
                hud::hideLoadingWithErr(QStringLiteral("验证码错误"), 1);
                return;
            }
            stopTimer();
            // The token is turned into text with describe before being handed on; the countdown is
            // already stopped at this point.
            next(pf::describe(reply.value(QLatin1String("token"))));
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); });
}

void SmsCodeForm::slideContent(qreal offset, const pf::View *field)
{
    // Callers pass a negative offset, so the lift is given the distance as a positive number.
    m_lift.lift(-offset, field);
}
