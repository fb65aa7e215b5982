#include "platform/foundation/Text.h"

namespace pf {

bool Text::containsIgnoringCase(const QString &text, const QString &part)
{
    return !part.isEmpty() && text.toLower().contains(part.toLower());
}

} // namespace pf
