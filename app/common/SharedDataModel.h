// Values carried from one screen family to another for the life of the process (never stored).
#pragma once

#include <QJsonArray>
#include <QString>

class SharedDataModel {
public:
    static SharedDataModel &sharedInstance();

    // "PayOfHistory", "PayOfPrepay" or "PayOfParking"; null until set.
    QString typeWY;
    QJsonArray EPayMessage;
    QJsonArray EPayChildrenMessage;

private:
    SharedDataModel() = default;
};
