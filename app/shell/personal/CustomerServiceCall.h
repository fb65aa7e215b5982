// The call to customer service that the About and help screens offer: the hotline (a setting) in its
// dashed 4-3-3 form, the "联系客服" confirmation, and the "tel://" address handed to the system.
#pragma once

#include "platform/ui/AlertView.h"

#include <QObject>
#include <QPointer>

namespace pf {
class Window;
} // namespace pf

class CustomerServiceCall : public QObject, public pf::AlertViewDelegate {
    Q_OBJECT
public:
    // The settings key of the hotline's ten digits.
    static inline const QString kHotlineKey = QStringLiteral("HALVIO_SERVICE_HOTLINE");
    static inline const QString kDefaultHotline = QStringLiteral("4008009600");

    explicit CustomerServiceCall(QObject *parent = nullptr) : QObject(parent) {}
    ~CustomerServiceCall() override;

    // The hotline's digits, without dashes or blanks.
    static QString hotline();
    // "400-800-9600".
    static QString dashedHotline();

    // Shows the confirmation over `window`; "确定" dials.
    void callClick(pf::Window *window);
    void clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex) override;

    pf::AlertView *alert() const { return m_alert; }

private:
    QPointer<pf::AlertView> m_alert;
};
