// The message centre: lists, details, the unread count and read marks. Every call is signed and
// screened.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMMessageAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static QString getMessageListWithLastID(const QString &lastID, const QString &mainType,
                                            const QString &limit, QObject *context, Suc blockSuc,
                                            Failure blockFailed);
    static QString getMessageInfoWithMsgID(const QString &msgID, QObject *context, Suc blockSuc,
                                           Failure blockFailed);
    static QString getAppointmentInfoWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                             Failure blockFailed);
    static QString getFeetBackInfoWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                          Failure blockFailed);
    static QString getCountOfUnreadMsgWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString getListOfUnreadMsgWithLastID(const QString &lastID, const QString &limit, QObject *context,
                                                Suc blockSuc, Failure blockFailed);
    static QString setAllMsgReadedWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);

    // With a null message id nothing is sent: the failure closure runs at once with a null URL and an
    // error of code 999 with an empty domain, and the result is null.
    static QString setAMsgReadedType(const QString &type, const QString &msgID, QObject *context,
                                     Suc blockSuc, Failure blockFailed);
};
