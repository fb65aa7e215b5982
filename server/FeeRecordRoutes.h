// The resident's fee and top-up order records, seeded from "state/feerecords.json", with each record's
// status read from the payment order store while the store knows its number (so a record paid again
// shows as paid), and so is the time of a payment made here: a top-up's "pay_time" (its "create_time" is
// when it was ordered; "0" while it is not paid), and a fee order's one time, "create_time", which its
// screens show as when it was paid (when it was ordered while it is not paid):
//  - GET "/1.0/contribution" ("model": "PropertyFees", "ParkingFees", "AdvanceFees" or empty for all;
//    "page", "pagesize"): "contributions", each entry carrying the matching "total";
//  - GET "/1.0/contribution/{id}": the fee order's fields at the top level;
//  - GET "/1.0/recharge/{id}": the top-up order's fields at the top level;
//  - GET "/1.0/rechargeRecord" ("type", "page", "pagesize"; the type is not told apart): "records", each
//    entry carrying the matching "total".
// An unknown id answers "result" 1. The fee and top-up orders made in this server (those whose record
// names the "CustomerName") head the seed's records, newest first, under their number as "id".
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>

namespace server {

class PaymentRoutes;

class FeeRecordRoutes : public StateRoutes {
public:
    explicit FeeRecordRoutes(PaymentRoutes &payments) : m_payments(payments) {}

    QString name() const override { return QStringLiteral("feerecords"); }
    void install(ApiServer &server, const QJsonObject &seed) override;

private:
    ApiReply contributions(const RecordedRequest &request) const;
    // Page "page" of `records` ("pagesize" a page, 10 by default) under `key`.
    ApiReply page(const QJsonArray &records, const RecordedRequest &request, const QString &key) const;
    ApiReply byId(const QJsonArray &records, const RecordedRequest &request) const;
    // The record with its status, and the time of a payment made here, as the order store has them now.
    QJsonObject current(QJsonObject record, bool topUp) const;
    // The orders made here as records, newest first, followed by `seeded`, each as it is now; `topUps`
    // picks the top-up orders, else the fee orders.
    QJsonArray withOrders(const QJsonArray &seeded, bool topUps) const;

    PaymentRoutes &m_payments;
    QJsonArray m_contributions;
    QJsonArray m_recharges;
};

} // namespace server
