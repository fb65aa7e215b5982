// The call to customer service that the About and help screens offer: the hotline (a setting) in its
// dashed 4-3-3 form, the "联系客服" confirmation, and the "tel:" address handed to the system.
#pragma once

#include "platform/ui/AlertView.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

namespace pf {
class Window;
} // namespace pf

class CustomerServiceCall : public QObject, public pf::AlertViewDelegate {
    Q_OBJECT
public:
    explicit CustomerServiceCall(QObject *parent = nullptr) : QObject(parent) {}
    ~CustomerServiceCall() override;

    // Shows the confirmation over `window`; "确定" dials.
    void callClick(pf::Window *window);
    void clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex) override;

    pf::AlertView *alert() const { return m_alert; }

    // The address that dials `digits`: "tel:" and the number as it is; every call is dialled through it.
    // A text with anything but digits, "+", "*", "#", "," and "-" (or none) gives an invalid address.
    static QUrl dialUrl(const QString &digits);

private:
    QPointer<pf::AlertView> m_alert;
};
