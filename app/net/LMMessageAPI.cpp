#include "app/net/LMMessageAPI.h"

#include "app/net/ApiSupport.h"

QString LMMessageAPI::getMessageListWithLastID(const QString &lastID, const QString &mainType,
                                               const QString &limit, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/messagecenterGetlist"),
                                    api::fields({{QStringLiteral("LastID"), lastID},
                                                 {QStringLiteral("MainType"), mainType},
                                                 {QStringLiteral("Limit"), limit}}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMessageAPI::getMessageInfoWithMsgID(const QString &msgID, QObject *context, Suc blockSuc,
                                              Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/messagecenterGetmsginfo"),
                                    api::fields({{QStringLiteral("msgID"), msgID}}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

QString LMMessageAPI::getAppointmentInfoWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/messagecenterGetappointmentinfo"),
                                    api::fields({{QStringLiteral("aid"), aID}}), context, std::move(blockSuc),
                                    std::move(blockFailed));
}

QString LMMessageAPI::getFeetBackInfoWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                             Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/messagecenterGetfeedbackinfo"),
                                    api::fields({{QStringLiteral("aid"), aID}}), context, std::move(blockSuc),
                                    std::move(blockFailed));
}

QString LMMessageAPI::getCountOfUnreadMsgWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/parvel/messagecenterCountunread"),
                                    api::fields({}), context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMessageAPI::getListOfUnreadMsgWithLastID(const QString &lastID, const QString &limit,
                                                   QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(
        2, QStringLiteral("/1.0/parvel/messagecenterGetunreadlist"),
        api::fields({{QStringLiteral("LastID"), lastID}, {QStringLiteral("Limit"), limit}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMMessageAPI::setAllMsgReadedWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/parvel/messagecenterSetallread"), api::fields({}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMessageAPI::setAMsgReadedType(const QString &type, const QString &msgID, QObject *context,
                                        Suc blockSuc, Failure blockFailed)
{
    if (msgID.isNull()) {
        if (blockFailed) {
            pf::HttpError error;
            error.domain = QString(QLatin1String(""));
            error.code = BaseHttpClient::kServerErrorCode;
            error.description = QStringLiteral("操作无法完成");
            blockFailed(QString(), error);
        }
        return QString();
    }
    return BaseHttpClient::httpType(
        2, QStringLiteral("/1.0/parvel/messagecenterSetread"),
        api::fields({{QStringLiteral("subtype"), type}, {QStringLiteral("aid"), msgID}}), context,
        std::move(blockSuc), std::move(blockFailed));
}
