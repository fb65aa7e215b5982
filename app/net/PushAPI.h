// Push-token registration and the unread counters per member card, through the business-agent envelope.
// The token calls send nothing (and call nothing) unless a user is logged in and a device token of at
// least 6 characters is stored.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class PushAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static QString RegisterDeviceBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString CheckDeviceIsValidBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString UnRegisterDeviceBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // "params" is the empty text, not a JSON object.
    static QString fetchPushAmountsBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // "params" is {"msgs": the JSON text of `msgDic`}.
    static QString updatePushAmountsMsgDic(const QJsonObject &msgDic, QObject *context, Suc blockSuc,
                                           Failure blockFailed);
    // Sends {cardID: {name: amounts}} as above.
    static QString updatePushAmountsName(const QString &name, const QJsonValue &amounts,
                                         const QString &cardID, QObject *context, Suc blockSuc,
                                         Failure blockFailed);
};
