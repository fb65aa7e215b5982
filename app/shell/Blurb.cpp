/*
 * Collects a text and a duration and shows them through the error HUD.
 */
#include "app/shell/Blurb.h"

#include "app/shell/Hud.h"

std::unique_ptr<Blurb> Blurb::makeText(const QString &text)
{
    auto blurb = std::make_unique<Blurb>();
    blurb->m_message = text;
    return blurb;
}

Blurb &Blurb::setGravity(int)
{
    return *this;
}

Blurb &Blurb::setDuration(int seconds)
{
    // Whole seconds, handed to the HUD as a float when show is called.
    m_showDuration = seconds;
    return *this;
}

void Blurb::show()
{
    hud::showErrMsg(m_message, float(m_showDuration));
}
