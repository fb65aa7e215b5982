// One bill month of a payment address's arrears: the rows of that month, in reply order, with the
// month's choice and fold state. The fee screens build their month lists from the flat arrears rows
// with `nodesFromRows`.
#pragma once

#include "app/propertyfee/records/ArrearsRecordModel.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

class Item {
public:
    // The bill month, the "yearmonth" text of its rows as the server sent it.
    QString titleNameSet;
    bool isChecked = false;
    QList<ArrearsRecordModel> nodeChildren;
    bool isExpanded = false;

    // The rows' "actualfee" texts.
    QStringList amounts() const;
    // The month's total, added exactly from the rows' texts, in `format` ("0.00" without rows).
    QString total(const QString &format = QStringLiteral("%.2f")) const;

    // One node per bill month, in the order the months first occur in `rows`; within a month the rows
    // keep their order, whether or not they were adjacent in the reply.
    static QList<Item> nodesFromRows(const QJsonArray &rows);
    // Every row's amount, month by month.
    static QStringList amounts(const QList<Item> &items);
};
