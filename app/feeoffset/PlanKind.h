// The three plan kinds the server names by `model`, with what each screen of the subsystem shows and asks
// for them. The texts are kept per screen as each screen writes them, down to a space or a colon.
#pragma once

#include "app/feeoffset/PlanHandOver.h"

#include <QList>
#include <QString>

struct PlanKind {
    // One field of the order form: from a hand-over value, a fixed text, or the referrer's text.
    struct OrderField {
        QString name = {};
        PlanHandOver::Text PlanHandOver::*value = nullptr;
        QString fixed = {};
        bool referrer = false;
    };

    QString model = {};
    // The order confirmation: title, the caption of the amount offset and of the period.
    QString title = {};
    QString reduceCaption = {};
    QString periodCaption = {};
    QString orderPath = {};
    QList<OrderField> orderFields = {};
    // The pay step's first two row captions.
    QString payMonthCaption = {};
    QString payPeriodCaption = {};
    // The pay check's path, "%1" the order number.
    QString payCheckPath = {};
    bool parking = false;
    // The records: list title, a row's period text ("%1至%2"), the detail's address and period texts.
    QString recordsTitle = {};
    QString recordsPeriod = {};
    QString detailAddress = {};
    QString detailPeriod = {};

    static inline const QString kPropertyActivity = QStringLiteral("PropertyActivity");
    static inline const QString kPropertyFees = QStringLiteral("PropertyFees");
    static inline const QString kParkingFees = QStringLiteral("ParkingFees");

    // The kind of `model`; null for any other text.
    static const PlanKind *find(const QString &model);
    // The pay check of an order: the parking path for a parking plan, otherwise the property path.
    static QString payCheckPathFor(bool parking);
    // Page `page` (ten orders) of the orders of `model`.
    static QString orderListPath(const QString &model, int page);
};
