// Small things every plan screen does alike: where content starts under the title bar, the toast.
#pragma once

#include <QString>

namespace PlanTexts {

// 64 points from the top on system 7.0 and later, 44 before.
double top();
// The toast: the text in the error mark for `seconds`.
void toast(const QString &text, int seconds = 1);
inline const QString kNetworkTrouble = QStringLiteral("网络异常");

} // namespace PlanTexts
