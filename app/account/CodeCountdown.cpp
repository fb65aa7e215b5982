/*
 * Counts an SMS-code button down from kSeconds, one step a second, on a timer tied to m_owner.
 * While counting, the button shows the seconds left and takes no taps; at the end it is restored.
 */
#include "app/account/CodeCountdown.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

CodeCountdown::CodeCountdown(QObject *owner, pf::Button *button) : m_owner(owner), m_button(button) {}

void CodeCountdown::start()
{
    // Any running count is cancelled first, so a second start restarts from 60 instead of running
    // two timers.
    m_timer.cancel();
    m_timeout = kSeconds;
    // Shows 60 at once, so the timer's first tick shows 59.
    tick();
    m_timer = pf::Timer::every(1, m_owner, [this] { tick(); });
}

void CodeCountdown::stop()
{
    if (m_timeout < 1)
        return;
    m_timeout = 0;
    m_timer.cancel();
    if (m_button)
        restoreButton(m_button);
}

void CodeCountdown::restoreButton(pf::Button *button)
{
    button->setTitle(QStringLiteral("获取验证码"), pf::Control::Normal);
    button->setBackgroundImage(pf::Image::named(QStringLiteral("register_code.png")), pf::Control::Normal);
    button->setUserInteractionEnabled(true);
}

void CodeCountdown::tick()
{
    // After the tick that shows 1, m_timeout is 0, so the following tick cancels the timer and
    // restores the button.
    if (m_timeout < 1) {
        m_timer.cancel();
        if (m_button)
            restoreButton(m_button);
        return;
    }
    if (m_button) {
        m_button->setTitle(QStringLiteral("%1s后重新发送").arg(m_timeout), pf::Control::Normal);
        m_button->setBackgroundImage(pf::Image::named(QStringLiteral("register_code_pre.png")),
                                     pf::Control::Normal);
        m_button->setUserInteractionEnabled(false);
    }
    --m_timeout;
}
