// Stands in for the Tenpay page (which lives with the web container) under its screen name, keeping what
// its opener handed over.
#pragma once

#include "app/shell/BaseViewController.h"

class RecordedTenpayPage : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString payUrl MEMBER payUrl)
    Q_PROPERTY(int payType MEMBER payType)
    Q_PROPERTY(QString SN MEMBER SN)
    Q_PROPERTY(QString TenType MEMBER TenType)
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(QString countPayStr MEMBER countPayStr)
    Q_PROPERTY(QString strOrderRedPacket MEMBER strOrderRedPacket)
    Q_PROPERTY(QString strOrderTurePay MEMBER strOrderTurePay)
public:
    QString payUrl;
    int payType = 0;
    QString SN;
    QString TenType;
    QString strType;
    QString countPayStr;
    QString strOrderRedPacket;
    QString strOrderTurePay;
};
