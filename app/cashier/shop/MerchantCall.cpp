/*
 * Guards a merchant call with a confirm alert. call() checks the number, keeps it and opens at
 * most one alert at a time. The alert's button reply then dials the kept number through the
 * device, when the device can open the dial address.
 */
#include "app/cashier/shop/MerchantCall.h"

#include "app/common/StringHelper.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/personal/CustomerServiceCall.h"
#include "platform/device/StandInDevices.h"

MerchantCall::~MerchantCall()
{
    // Clearing the delegate stops a still-open alert from reporting its button to this destroyed
    // object.
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

void MerchantCall::call(const QString &phone)
{
    if (StringHelper::trim(phone).isEmpty()) {
        hud::showErrMsg(kNoPhone, 0.5);
        return;
    }
    if (!CustomerServiceCall::dialUrl(phone).isValid())
        return;
    // While an alert is open, another call is ignored. QPointer empties m_alert once that alert is
    // destroyed, which lets the next call open a new one.
    if (m_alert)
        return;
    m_phone = phone;
    m_alert = new pf::AlertView(QStringLiteral("拨打电话"), phone, this, QStringLiteral("拨打"),
                                {QStringLiteral("取消")});
    m_alert->show();
}

void MerchantCall::clickedButtonAtIndex(pf::AlertView *, int buttonIndex)
{
    // Only button index 0 dials; every other index leaves without doing anything.
    if (buttonIndex != 0)
        return;
    pf::StandInDevices *devices = AppContext::devices();
    const QUrl url = CustomerServiceCall::dialUrl(m_phone);
    // With no device service, or a dial address the device refuses, the error shows for 2 seconds.
    if (!devices || !devices->device.canOpenUrl(url)) {
        hud::showErrMsg(kCannotDial, 2);
        return;
    }
    devices->device.openUrl(url);
}
