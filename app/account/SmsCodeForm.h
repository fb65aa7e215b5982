// The part the registration and password-reset screens have in common: a scroll view below the top bar
// that a tap on its background clears of the keyboard and that comes back into place when the keyboard
// goes, a mobile-number field cut to 11 characters, a code field cut to 4, and the code button with its
// resend countdown. The screen holding the form owns its views and the requests it sends; the screen's
// own fields go into the scroll view below the code row.
#pragma once

#include "app/account/CodeCountdown.h"
#include "platform/ui/KeyboardLift.h"

#include <QPointer>
#include <QString>
#include <functional>

class PVBaseViewController;

namespace pf {
class Button;
class Control;
class ScrollView;
class TextField;
class View;
} // namespace pf

class SmsCodeForm {
public:
    static constexpr int kPhoneTag = 100;
    static constexpr int kCodeTag = 101;
    static constexpr int kPhoneLength = 11;
    static constexpr int kCodeLength = 4;

    explicit SmsCodeForm(PVBaseViewController *screen);
    ~SmsCodeForm();
    SmsCodeForm(const SmsCodeForm &) = delete;
    SmsCodeForm &operator=(const SmsCodeForm &) = delete;

    // Whether the screen is the tall 640×1136 one.
    static bool tallScreen();

    // Adds the scroll view to the screen's view with the number field (showing `phonePlaceholder`), the
    // code field and the code button, whose press calls `onCodeButton`.
    void build(const QString &phonePlaceholder, std::function<void()> onCodeButton);
    // Sizes the scroll content for the screen and stretches the scroll view on a tall one.
    void fitToScreen();

    // Cuts the number or the code to its length, saying so.
    void textFieldDidChanged(pf::TextField *textField);
    // True when a number is typed; otherwise asks for one.
    bool checkMobileTyped() const;
    // Asks the server to text a code of `type` to `mobile`. A failed request ends the countdown.
    void requestCode(const QString &mobile, const QString &type);
    // Has the server check `code` for `mobile` while the screen's spinner is up. A confirmed code ends the
    // countdown and hands the code's one-time token to `next`; otherwise the spinner comes down saying why.
    void checkCode(const QString &mobile, const QString &code,
                   std::function<void(const QString &token)> next);

    void startTimerCountDown() { m_countdown.start(); }
    void stopTimer() { m_countdown.stop(); }
    int timeout() const { return m_countdown.timeout(); }

    // Moves the content up by at most `offset` (negative), as far as `field` needs to stay above the
    // keyboard and never under the title bar.
    void slideContent(qreal offset, const pf::View *field);

    pf::ScrollView *scrollView() const { return m_sv; }
    pf::Control *bottomControl() const { return m_bottomControl; }
    pf::TextField *phoneField() const { return m_phoneField; }
    pf::TextField *codeField() const { return m_codeField; }
    pf::Button *codeButton() const { return m_codeBtn; }

private:
    PVBaseViewController *m_screen;
    QPointer<pf::ScrollView> m_sv;
    QPointer<pf::Control> m_bottomControl;
    QPointer<pf::TextField> m_phoneField;
    QPointer<pf::TextField> m_codeField;
    QPointer<pf::Button> m_codeBtn;
    CodeCountdown m_countdown;
    pf::KeyboardLift m_lift;
};
