// Stands in for the result pages (which live with the cashiers) under their screen names, keeping what
// the Tenpay page handed over.
#pragma once

#include "app/shell/BaseViewController.h"

class RecordedResultPage : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString strOrderSN MEMBER strOrderSN)
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(int model MEMBER model)
public:
    QString strOrderSN;
    QString strType = QStringLiteral("<unset>");
    int model = -1;
};
