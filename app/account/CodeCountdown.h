// The resend countdown of an SMS-code button: "60s后重新发送" down to "1s后重新发送", one step a second,
// with the button untouchable, then "获取验证码" again. The timer belongs to the countdown, which belongs
// to its screen, so a screen that has gone stops counting.
#pragma once

#include "platform/foundation/Timer.h"

#include <QPointer>

namespace pf {
class Button;
}

class CodeCountdown {
public:
    static constexpr int kSeconds = 60;

    // `owner` is the screen holding the countdown and the button.
    CodeCountdown(QObject *owner, pf::Button *button);

    // Starts from 60, showing 60 at once.
    void start();
    // Ends a running countdown and restores the button; an ended or unstarted one is left alone.
    void stop();

    void setButton(pf::Button *button) { m_button = button; }

    // Seconds left to show.
    int timeout() const { return m_timeout; }
    bool isRunning() const { return m_timer.isSet(); }

    // The button's look when it can be pressed.
    static void restoreButton(pf::Button *button);

private:
    void tick();

    QObject *m_owner;
    QPointer<pf::Button> m_button;
    pf::Timer m_timer;
    int m_timeout = 0;
};
