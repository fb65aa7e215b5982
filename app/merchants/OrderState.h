// The states of a merchant order ("status", compared as text): the list's and the detail's texts, and
// whether the resident may still cancel it.
#pragma once

#include <QString>

namespace orderstate {

// "状态：…"; empty for a state outside the table.
QString listText(const QString &status);
// The detail's sentence; empty for a state outside the table.
QString detailText(const QString &status);
// Only an order the merchant has not handled ("0") can be cancelled.
inline bool cancellable(const QString &status)
{
    return status == u"0";
}

} // namespace orderstate
