// The account calls: log-in, registration, SMS codes, passwords, the profile, avatar and photo
// uploads, log-out, the user token and feedback. Every call is signed and screened.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMClientAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static QString registerNewWithMobile(const QString &mobile, const QString &token, const QString &username,
                                         const QString &password, const QString &inviteCode, QObject *context,
                                         Suc blockSuc, Failure blockFailed);
    static QString postMessageCodeWithMobile(const QString &mobile, const QString &type, QObject *context,
                                             Suc blockSuc, Failure blockFailed);
    static QString putMessageCodeWithMobile(const QString &mobile, const QString &code, QObject *context,
                                            Suc blockSuc, Failure blockFailed);
    static QString setPasswordWithMobile(const QString &mobile, const QString &token, const QString &password,
                                         QObject *context, Suc blockSuc, Failure blockFailed);
    static QString changePasswordWithPassword(const QString &password, const QString &newPassword,
                                              QObject *context, Suc blockSuc, Failure blockFailed);
    static QString getCustomerInfoBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString logoutBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString getUserTokenWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString feetbackMyAdviceWithNote(const QString &note, QObject *context, Suc blockSuc,
                                            Failure blockFailed);

    // The key exchange first, then the log-in signed with the fresh pair. Returns a null text: the
    // log-in request does not exist yet and cannot be cancelled. A reply that names no user fails with
    // "登录失败，请重试".
    static inline const QString kLoginFailed = QStringLiteral("登录失败，请重试");
    // Whether a log-in reply is a user: its "id" is a non-empty text or a number.
    static bool isUserReply(const QJsonObject &reply);
    static QString loginNormalWithMobile(const QString &mobile, const QString &password, QObject *context,
                                         Suc blockSuc, Failure blockFailed);
    // "username" is the stored user record's, or empty when nobody is logged in.
    static QString updateCustomerInfoName(const QString &name, const QString &nickName, QObject *context,
                                          Suc blockSuc, Failure blockFailed);
    // `image` is {"file": JPEG bytes}; it goes out as the files and as the form fields.
    static QString uploadCustomerImage(const BaseHttpClient::Files &image, QObject *context, Suc blockSuc,
                                       Failure blockFailed);
    static QString uploadERepairImage(const BaseHttpClient::Files &image, const QString &url,
                                      QObject *context, Suc blockSuc, Failure blockFailed);
};
