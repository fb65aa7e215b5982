/*
 * Each method maps its arguments onto one fixed message-centre path and field names and hands
 * them, with the context and both closures, to the `api` helpers, returning whatever the helper
 * returns. The unread count and the mark-all-read call are GETs with no fields; the others are
 * POSTs. Only `setAMsgReadedType` checks its input before sending.
 */
#include "app/net/LMMessageAPI.h"

#include "app/net/ApiSupport.h"

// All three arguments go through as text under capitalised keys ("LastID", "MainType", "Limit"),
// which differ from the lower-case keys the other calls use.
QString LMMessageAPI::getMessageListWithLastID(const QString &lastID, const QString &mainType,
                                               const QString &limit, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    return api::post("/1.0/parvel/messagecenterGetlist",
                     {{"LastID", lastID}, {"MainType", mainType}, {"Limit", limit}},
                     {context, blockSuc, blockFailed});
}

QString LMMessageAPI::getMessageInfoWithMsgID(const QString &msgID, QObject *context, Suc blockSuc,
                                              Failure blockFailed)
{
    return api::post("/1.0/parvel/messagecenterGetmsginfo", {{"msgID", msgID}},
                     {context, blockSuc, blockFailed});
}

QString LMMessageAPI::getAppointmentInfoWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    // The appointment id is sent under "aid", the same key the feedback and read-mark calls use.
    return api::post("/1.0/parvel/messagecenterGetappointmentinfo", {{"aid", aID}},
                     {context, blockSuc, blockFailed});
}

QString LMMessageAPI::getFeetBackInfoWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                             Failure blockFailed)
{
    return api::post("/1.0/parvel/messagecenterGetfeedbackinfo", {{"aid", aID}},
                     {context, blockSuc, blockFailed});
}

QString LMMessageAPI::getCountOfUnreadMsgWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::get("/1.0/parvel/messagecenterCountunread", {}, {context, blockSuc, blockFailed});
}

QString LMMessageAPI::getListOfUnreadMsgWithLastID(const QString &lastID, const QString &limit,
                                                   QObject *context, Suc blockSuc, Failure blockFailed)
{
    // The unread list reuses the capitalised "LastID" and "Limit" keys of the full list, without
    // "MainType".
    return api::post("/1.0/parvel/messagecenterGetunreadlist", {{"LastID", lastID}, {"Limit", limit}},
                     {context, blockSuc, blockFailed});
}

QString LMMessageAPI::setAllMsgReadedWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::get("/1.0/parvel/messagecenterSetallread", {}, {context, blockSuc, blockFailed});
}

QString LMMessageAPI::setAMsgReadedType(const QString &type, const QString &msgID, QObject *context,
                                        Suc blockSuc, Failure blockFailed)
{
    // Only a null id stops the call. An empty but non-null id is still sent.
    if (msgID.isNull()) {
        // Without a failure closure the caller learns of the refusal only from the null result.
        if (blockFailed) {
            pf::HttpError error;
            error.domain = QString(QLatin1String(""));
            error.code = BaseHttpClient::kServerErrorCode;
            error.description = QStringLiteral("操作无法完成");
            // The URL is null because no request was built.
            blockFailed(QString(), error);
        }
        return QString();
    }
    // The id goes out as "aid" and the type as "subtype".
    return api::post("/1.0/parvel/messagecenterSetread", {{"subtype", type}, {"aid", msgID}},
                     {context, blockSuc, blockFailed});
}
