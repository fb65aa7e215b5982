#include "app/shell/personal/CustomerServiceCall.h"

#include "app/common/ServiceHotline.h"
#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"

#include <QUrl>

CustomerServiceCall::~CustomerServiceCall()
{
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

QUrl CustomerServiceCall::dialUrl(const QString &digits)
{
    // "tel:" with the number as the path: after "tel://" the URL parser reads the number as a host, and
    // an all-digit host is an IPv4 address in decimal (4008009600 becomes 238.229.95.128).
    return QUrl(QStringLiteral("tel:") + digits);
}

void CustomerServiceCall::callClick(pf::Window *window)
{
    if (m_alert)
        return;
    m_alert =
        new pf::AlertView(QStringLiteral("联系客服"), QStringLiteral("拨打%1?").arg(ServiceHotline::dashed()),
                          this, QStringLiteral("取消"), {QStringLiteral("确定")});
    m_alert->show(window);
}

void CustomerServiceCall::clickedButtonAtIndex(pf::AlertView *, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    if (pf::StandInDevices *devices = AppContext::devices())
        devices->device.openUrl(dialUrl(ServiceHotline::digits()));
}
