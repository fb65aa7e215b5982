/*
 * Shows a two-button alert whose first button runs the callback, but only if the context object
 * still exists when the button is tapped.
 */
#include "app/merchants/ConfirmAlert.h"

#include "platform/ui/AlertView.h"

#include <QPointer>

namespace confirmalert {

pf::AlertView *show(const QString &title, const QString &message, QObject *context,
                    std::function<void()> confirmed)
{
    auto *alert =
        new pf::AlertView(title, message, nullptr, QStringLiteral("确定"), {QStringLiteral("取消")});
    // QPointer turns null once `context` is destroyed, so a late tap does nothing.
    QPointer<QObject> alive(context);
    alert->clicked = [alive, confirmed = std::move(confirmed)](int index) {
        if (alive && index == 0 && confirmed)
            confirmed();
    };
    alert->show();
    return alert;
}

} // namespace confirmalert
