// The property-fee side of the local server, seeded from "state/propertyfee.json". The fee requests name
// no resident (the signed path carries the app's key), so they answer for the resident of the last
// log-in, told by the mobile number it was made with (before any log-in: the seed's "defaultMobile"):
//  - POST "/1.0/customer/login": records the resident and answers their user record (an unknown number
//    gets the default resident's);
//  - GET "/1.0/customer": the resident's own account record (the seed's "customer" of each resident);
//  - GET "/1.0/propertyAddress" ("page", "pagesize"; empty means 1 and 10): "addressList";
//    POST "/1.0/propertyAddress" binds an address ("type" 1 with its "id"), except in a community whose
//    owner's last four ID-card digits are demanded, where missing or wrong digits answer "type" 0;
//    PUT and DELETE "/1.0/propertyAddress/{id}": "ok" 1, or 0 for an id the resident does not have;
//  - the offset addresses of the fee-offset plans apart from these: GET with "is_activity" 1, POST with the
//    form field "is_activity" 1; DELETE finds an id in either list;
//  - GET "/1.0/arrears" ("address_id", or "unit_id"): "type" 0 for an address whose owner check failed,
//    else "type" 1 with "total" and the rows "data" of its room;
//  - GET "/1.0/balance/advanceFee" ("room_id"): a JSON list holding the room's balance record, its
//    prepaid "Balance" the seed's and every paid prepayment's since;
//  - GET "/1.0/balance" ("room_id"): the room's charge items under "balance";
//  - GET "/1.0/balance/payLog" ("room_id", "page", "pagesize"): "PayLog" rows, each with "total", and
//    "pay_or_not", a property-fee order paid here heading its room's rows (receipt number its order
//    number, "chargedate" the day it was paid, the bills it paid its detail);
//    GET "/1.0/balance/payLogDetail" ("tollid"): "detail";
//  - GET "/1.0/parkingAddress" ("page", "pagesize"): a JSON list; POST "/1.0/parkingAddress" ("community_id",
//    "car_number", "build_id", "room"): the saved address, added to the list; DELETE
//    "/1.0/parkingAddress/{id}".
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace server {

class PropertyFeeRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("propertyfee"); }
    void install(ApiServer &server, const QJsonObject &seed) override;

    // For the fee orders: the mobile number of the resident the requests answer for, a room's unpaid
    // bills, and taking paid bills out of them.
    QString currentMobile() const { return m_mobile; }
    QJsonArray arrearsOf(const QString &room) const { return m_arrears.value(room).toArray(); }
    // The room of the resident's offset address `addressId`; empty when they have no such address.
    QString offsetRoom(const QString &addressId) const;
    void removeBills(const QString &room, const QStringList &billIds);
    // Heads the room's pay history with an order `sn` of `amount` paid on `paidOn` for the unpaid bills
    // `billIds` (taken before they are removed), whose receipt lists those bills.
    void logPayment(const QString &room, const QString &sn, const QString &amount, const QStringList &billIds,
                    const QDate &paidOn);
    // Adds a paid prepayment of `amount` to the room's prepaid balance.
    void addPrepaid(const QString &room, const QString &amount);
    // The log-in record of the resident the requests answer for, and the place of their first address
    // ("翠湖花园1栋1201"; empty without one).
    QJsonObject currentLogin() const { return m_residents.value(m_mobile).login; }
    QString currentAddressText() const;
    // The place of the resident's address of `room` with its regions, as fee records name it.
    QString roomAddressText(const QString &room) const;

    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

private:
    struct Resident {
        QJsonObject login;
        QJsonArray addresses;
        QJsonArray parking;
        QJsonArray offsetAddresses;
        QJsonObject customer;
    };

    Resident &current();
    ApiReply login(const RecordedRequest &request);
    ApiReply addresses(const RecordedRequest &request);
    ApiReply bind(const RecordedRequest &request);
    ApiReply rewrite(const RecordedRequest &request);
    ApiReply removeFrom(QJsonArray &list, const RecordedRequest &request);
    ApiReply arrears(const RecordedRequest &request);
    ApiReply advanceFee(const RecordedRequest &request) const;
    ApiReply chargeItems(const RecordedRequest &request) const;
    ApiReply payLog(const RecordedRequest &request) const;
    ApiReply payLogDetail(const RecordedRequest &request) const;
    ApiReply parking(const RecordedRequest &request);
    ApiReply addParking(const RecordedRequest &request);

    QHash<QString, Resident> m_residents;
    QString m_defaultMobile;
    QString m_mobile;
    QJsonObject m_communities;   // id → {"name", "regions"}
    QJsonObject m_buildings;     // building id → name
    QJsonObject m_idCards;       // community id → the owner's last four ID-card digits
    QJsonObject m_arrears;       // room id → rows
    QJsonObject m_balances;      // room id → balance text
    QJsonObject m_chargeItems;   // room id → items
    QJsonObject m_payLogs;       // room id → rows
    QJsonObject m_payLogDetails; // receipt number → rows
    int m_nextAddressId = 5201;
};

} // namespace server
