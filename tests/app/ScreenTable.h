// Every screen the app can show on its own: the classes of the screen registry, made with the values the
// ones that need them are handed, and the screens only other screens open (they are not made by name),
// with what their openers hand over. The tables that open every screen share it, so a screen registered
// later is in all of them without an edit.
#pragma once

#include "app/bills/PayParkingViewController.h"
#include "app/cashier/shop/GoodsDetailViewController.h"
#include "app/common/StoredParkingAddress.h"
#include "app/propertyfee/PaymentAddressListViewController.h"
#include "app/propertyfee/PrepayViewController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewController.h"
#include "server/RecordedRequest.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>

namespace screentable {

// Screens that are made with values of their own.
inline QVariantMap valuesFor(const QString &className)
{
    static const std::map<QString, QVariantMap> values = {
        {"GetCouponController", {{"bid", "30001"}, {"couponId", "9"}}},
        {"ActivityController", {{"relativeID", "9001"}}},
        {"VoteDetailController", {{"relativeID", "9002"}}},
        {"EntranceGuardOpenController", {{"doorID", "1001"}}},
        // An unpaid shop order of the sample, as the shop cashier's opener hands it over.
        {"PayWayViewController", {{"strSN", "SP201405200001"}, {"strPay", "35.00"}, {"strRedPay", "0"}}},
    };
    const auto it = values.find(className);
    return it == values.end() ? QVariantMap() : it->second;
}

using Factory = std::function<std::unique_ptr<pf::ViewController>()>;

// Screens only other screens open, named here by class and, where one class serves two lists, by the list.
inline const std::map<QString, Factory> &openedByScreens()
{
    static const std::map<QString, Factory> screens = {
        {"GoodsDetailViewController",
         [] {
             auto detail = std::make_unique<GoodsDetailViewController>();
             detail->itemid = QStringLiteral("5001");
             return detail;
         }},
        {"PrepayViewController", [] { return std::make_unique<PrepayViewController>(); }},
        {"PaymentAddressListViewController (property)",
         [] {
             auto list = std::make_unique<PaymentAddressListViewController>();
             list->fromType = 1;
             return list;
         }},
        {"PaymentAddressListViewController (parking)",
         [] { return std::make_unique<PaymentAddressListViewController>(); }},
        // Without a stored address it asks for the first of the list.
        {"PayParkingViewController",
         [] {
             StoredParkingAddress::clear();
             return std::make_unique<PayParkingViewController>();
         }},
    };
    return screens;
}

// Screens the app only ever presents, each as the root of a stack without a title bar (the log-in).
inline bool presentedByApp(const QString &name)
{
    return name == QLatin1String("LoginViewController");
}

// The registry's classes, then the screens only other screens open.
inline QStringList everyScreen()
{
    QStringList names = pf::ScreenRegistry::shared().classNames();
    for (const auto &[name, factory] : openedByScreens())
        names << name;
    return names;
}

// A new screen of a name of `everyScreen`; null for a name the registry does not know.
inline std::unique_ptr<pf::ViewController> make(const QString &name)
{
    const auto made = openedByScreens().find(name);
    return made != openedByScreens().end() ? made->second()
                                           : pf::ScreenRegistry::shared().create(name, valuesFor(name));
}

// Which of a screen's requests a request is: its method and path, and the envelope's function.
inline QString requestKey(const server::RecordedRequest &request)
{
    QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    if (const std::optional<QString> func = request.formValue(QStringLiteral("func")))
        key += QLatin1Char(' ') + *func;
    return key;
}

} // namespace screentable
