/*
 * Gives the content's top offset, which depends on the system version, and shows a short toast.
 */
#include "app/feeoffset/PlanTexts.h"

#include "app/shell/Blurb.h"
#include "platform/ui/Screen.h"

namespace PlanTexts {

double top()
{
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void toast(const QString &text, int seconds)
{
    std::unique_ptr<Blurb> blurb = Blurb::makeText(text);
    blurb->setGravity(2).setDuration(seconds).show();
}

} // namespace PlanTexts
