#include "app/shell/personal/CustomerServiceCall.h"

#include "app/common/AppEnvironment.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/device/StandInDevices.h"

#include <QUrl>

CustomerServiceCall::~CustomerServiceCall()
{
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

QString CustomerServiceCall::hotline()
{
    QString digits;
    for (const QChar c : AppEnvironment::serviceAddress(kHotlineKey, kDefaultHotline))
        if (c.isDigit())
            digits += c;
    return digits;
}

QString CustomerServiceCall::dashedHotline()
{
    const QString digits = hotline();
    if (digits.size() != 10)
        return digits;
    return digits.left(4) + QLatin1Char('-') + digits.mid(4, 3) + QLatin1Char('-') + digits.mid(7);
}

void CustomerServiceCall::callClick(pf::Window *window)
{
    if (m_alert)
        return;
    m_alert = new pf::AlertView(QStringLiteral("联系客服"), QStringLiteral("拨打%1?").arg(dashedHotline()),
                                this, QStringLiteral("取消"), {QStringLiteral("确定")});
    m_alert->show(window);
}

void CustomerServiceCall::clickedButtonAtIndex(pf::AlertView *, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    if (PVAppDelegate *app = PVAppDelegate::sharedAppDelegate())
        app->devices().device.openUrl(QUrl(QStringLiteral("tel://") + hotline()));
}
