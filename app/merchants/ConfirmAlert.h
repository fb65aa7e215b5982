// The two-button confirmations of the member-card screens: "确定" on the left runs `confirmed` (while
// `context` lives), "取消" on the right only closes the alert.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace pf {
class AlertView;
}

namespace confirmalert {

pf::AlertView *show(const QString &title, const QString &message, QObject *context,
                    std::function<void()> confirmed);

} // namespace confirmalert
