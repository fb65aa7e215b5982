/*
 * Turns a merchant's phone text into a number and a dial address, then asks the user in an alert
 * before opening the address on the device.
 */
#include "app/merchants/MerchantCall.h"

#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/personal/CustomerServiceCall.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/AlertView.h"

#include <QPointer>

namespace merchantcall {

// Removes every hyphen first and trims afterwards, so " 010-1234 " gives "0101234".
QString dialledNumber(const QString &tel)
{
    QString number = tel;
    number.remove(u'-');
    return number.trimmed();
}

QUrl telUrl(const QString &number)
{
    if (number.isEmpty())
        return {};
    // A single character other than a digit, "+", "*", "#" or "," rejects the whole number. So
    // "010 1234" gives an invalid URL, and call then shows nothing.
    for (const QChar c : number) {
        if (!c.isDigit() && c != u'+' && c != u'*' && c != u'#' && c != u',')
            return {};
    }
    return CustomerServiceCall::dialUrl(number);
}

pf::AlertView *call(const QString &tel, QObject *context)
{
    const QString number = dialledNumber(tel);
    if (number.isEmpty()) {
        hud::showErrMsg(QStringLiteral("该商户暂时不支持客服电话"), 0.5);
        return nullptr;
    }
    const QUrl url = telUrl(number);
    if (!url.isValid())
        return nullptr;
    auto *alert = new pf::AlertView(QStringLiteral("拨打电话"), number, nullptr, QStringLiteral("拨打"),
                                    {QStringLiteral("取消")});
    // The weak guard lets the alert outlive context. A tap after context is destroyed, or on any
    // index but 0, does nothing.
    QPointer<QObject> alive(context);
    alert->clicked = [alive, url](int index) {
        if (!alive || index != 0)
            return;
        pf::StandInDevices *devices = AppContext::devices();
        if (!devices || !devices->device.canOpenUrl(url)) {
            hud::showErrMsg(QStringLiteral("该设备不支持此功能哦"), 2.0);
            return;
        }
        devices->device.openUrl(url);
    };
    alert->show();
    return alert;
}

} // namespace merchantcall
