#include "app/shell/personal/CustomerServiceCall.h"

#include "app/common/ServiceHotline.h"
#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"

#include <QRegularExpression>
#include <QUrl>

CustomerServiceCall::~CustomerServiceCall()
{
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

QUrl CustomerServiceCall::dialUrl(const QString &digits)
{
    // "tel:" with the number as the path: after "tel://" the URL parser reads the number as a host, and
    // an all-digit host is an IPv4 address in decimal (4008009600 becomes 238.229.95.128). Set as a
    // path, a "#" or a space is encoded rather than read as the URL's own syntax.
    // A number holds digits, "+", "*", "#", "," and "-" only; anything else is no number to dial.
    static const QRegularExpression number(QStringLiteral("^[0-9+*#,-]+$"));
    if (!number.match(digits).hasMatch())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(digits);
    return url;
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
