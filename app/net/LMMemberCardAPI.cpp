#include "app/net/LMMemberCardAPI.h"

#include "app/common/ISNull.h"
#include "app/net/ApiSupport.h"

QString LMMemberCardAPI::getListOfMemberCardWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/membercardCardlist"), api::fields({}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getRecommendCardWithLastID(const QString &lastID, const QString &pagesize,
                                                    QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(
        2, QStringLiteral("/1.0/parvel/membercardRecommendcard"),
        api::fields({{QStringLiteral("last_id"), lastID}, {QStringLiteral("pagesize"), pagesize}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::searchMemberCardWithLastID(const QString &lastID, const QString &pagesize,
                                                    const QString &skeys, QObject *context, Suc blockSuc,
                                                    Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/membercardSearch"),
                                    api::fields({{QStringLiteral("last_id"), lastID},
                                                 {QStringLiteral("pagesize"), pagesize},
                                                 {QStringLiteral("skeys"), skeys}}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::searchMemberCardOfTopWithLimits(const QString &limits, QObject *context,
                                                         Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/membercardTopsearch"),
                                    api::fields({{QStringLiteral("limits"), limits}}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getMemberCardInfoWithCardType(const QString &cardType, const QString &cardID,
                                                       QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("membercard"), QStringLiteral("getcardinfo"),
        api::jsonFields({{QStringLiteral("cardType"), cardType}, {QStringLiteral("cardID"), cardID}}),
        context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getCardInfoMoreWithLastDateTime(const QString &lastDateTime, const QString &lastID,
                                                         const QString &limits, const QString &bID,
                                                         QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("bizmessage"), QStringLiteral("getonlinecardmsg2"),
                                  api::jsonFields({{QStringLiteral("bid"), bID},
                                                   {QStringLiteral("last_datetime"), lastDateTime},
                                                   {QStringLiteral("last_id"), lastID},
                                                   {QStringLiteral("limits"), limits}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::joinMemberWithBID(const QString &bID, const QString &cardId, QObject *context,
                                           Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("membercard"), QStringLiteral("addonlinecard"),
        api::jsonFields({{QStringLiteral("bid"), bID}, {QStringLiteral("cardId"), cardId}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getListOfFeetbackWithBID(const QString &bID, const QString &lastID,
                                                  const QString &pagesize, QObject *context, Suc blockSuc,
                                                  Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("feedback"), QStringLiteral("getlistbybid"),
                                  api::jsonFields({{QStringLiteral("bid"), bID},
                                                   {QStringLiteral("last_id"), lastID},
                                                   {QStringLiteral("pagesize"), pagesize}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::addFeetbackWithContent(const QString &content, const QString &bid,
                                                const QString &contact, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("membercard"), QStringLiteral("feedback"),
                                  api::jsonFields({{QStringLiteral("content"), content},
                                                   {QStringLiteral("bid"), bid},
                                                   {QStringLiteral("contact"), contact}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getListOfAppointmentWithBID(const QString &bID, const QString &lastID,
                                                     const QString &pageSize, QObject *context, Suc blockSuc,
                                                     Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("appointment"), QStringLiteral("getlistbybid"),
                                  api::jsonFields({{QStringLiteral("bid"), bID},
                                                   {QStringLiteral("last_id"), lastID},
                                                   {QStringLiteral("pagesize"), pageSize}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::addAppointmentContent(const QString &content, const QString &bid,
                                               const QString &bookTime, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("membercard"), QStringLiteral("appointment"),
                                  api::jsonFields({{QStringLiteral("content"), content},
                                                   {QStringLiteral("bid"), bid},
                                                   {QStringLiteral("booktime"), bookTime}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::joinEventMsgID(const QString &msgID, const QString &isJoin, QObject *context,
                                        Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("events"), QStringLiteral("selected"),
        api::jsonFields({{QStringLiteral("id"), msgID}, {QStringLiteral("is_join"), isJoin}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getLsitOfPointsTrsWithLast_datetime(const QString &lastDatetime,
                                                             const QString &lastId, const QString &limits,
                                                             const QString &bid, const QString &cid,
                                                             QObject *context, Suc blockSuc,
                                                             Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("pointstransaction"), QStringLiteral("trslist"),
                                  api::jsonFields({{QStringLiteral("last_datetime"), lastDatetime},
                                                   {QStringLiteral("last_id"), lastId},
                                                   {QStringLiteral("limits"), limits},
                                                   {QStringLiteral("bid"), bid},
                                                   {QStringLiteral("cid"), cid}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getlistOfTransationWithLast_datetime(const QString &lastDatetime,
                                                              const QString &lastId, const QString &limits,
                                                              const QString &bid, QObject *context,
                                                              Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("transaction"), QStringLiteral("trslist"),
                                  api::jsonFields({{QStringLiteral("last_datetime"), lastDatetime},
                                                   {QStringLiteral("last_id"), lastId},
                                                   {QStringLiteral("limits"), limits},
                                                   {QStringLiteral("bid"), bid}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::deletTransationWithTID(const QString &tid, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("transaction"), QStringLiteral("delete"),
                                  api::jsonFields({{QStringLiteral("tid"), tid}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getListOfOrderShopBid(const QString &bid, const QString &lastId,
                                               const QString &pagesize, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("bizorder"), QStringLiteral("getlist"),
                                  api::jsonFields({{QStringLiteral("bid"), bid},
                                                   {QStringLiteral("last_id"), lastId},
                                                   {QStringLiteral("pagesize"), pagesize}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getOrderDetailsOrderNo(const QString &orderNo, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("bizorder"), QStringLiteral("getinfo"),
                                  api::jsonFields({{QStringLiteral("id"), orderNo}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::cancleOrderOrderNo(const QString &orderNo, QObject *context, Suc blockSuc,
                                            Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("bizorder"), QStringLiteral("cancel"),
                                  api::jsonFields({{QStringLiteral("id"), orderNo}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getConsumeWithTID(const QString &tid, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("transaction"), QStringLiteral("trsinfov3"),
                                  api::jsonFields({{QStringLiteral("tid"), tid}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::addCollectCardWithCardId(const QString &cardId, const QString &cardType,
                                                  QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("favcard"), QStringLiteral("addfav"),
        api::jsonFields({{QStringLiteral("cardId"), cardId}, {QStringLiteral("cardType"), cardType}}),
        context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::removeCollectCardWithCardId(const QString &cardId, const QString &cardType,
                                                     QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("favcard"), QStringLiteral("removefav"),
        api::jsonFields({{QStringLiteral("cardId"), cardId}, {QStringLiteral("cardType"), cardType}}),
        context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::deleteMemberCardWithCardID(const QString &cardID, QObject *context, Suc blockSuc,
                                                    Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("membercard"), QStringLiteral("removeonlinecard"),
                                  api::jsonFields({{QStringLiteral("cardId"), cardID}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getTempCardInfoWithBID(const QString &bID, const QString &tcID, QObject *context,
                                                Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("membercard"), QStringLiteral("gettempcardinfo"),
        api::jsonFields({{QStringLiteral("bid"), bID}, {QStringLiteral("tcid"), tcID}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getTrsInfoByNumWithTnum(const QString &tnum, QObject *context, Suc blockSuc,
                                                 Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("pointstransaction"), QStringLiteral("trsinfobytnum"),
                                  api::jsonFields({{QStringLiteral("tnum"), tnum}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::transFromTripartitePlatformWithSid(const QString &sid, const QString &bid,
                                                            QObject *context, Suc blockSuc,
                                                            Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("corp"), QStringLiteral("qrcode"),
        api::jsonFields({{QStringLiteral("sid"), sid}, {QStringLiteral("bid"), bid}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::confirmtrsrequestTransactionNo(const QString &transactionNo, QObject *context,
                                                        Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("transaction"), QStringLiteral("confirmtrsrequest"),
                                  api::jsonFields({{QStringLiteral("TransactionNo"), transactionNo}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::confirmtrsrequestPointsTnum(const QString &tnum, QObject *context, Suc blockSuc,
                                                     Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("pointstransaction"), QStringLiteral("confirmtrsrequest"),
                                  api::jsonFields({{QStringLiteral("tnum"), tnum}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::getMemberCardDetailWithBID(const QString &bID, const QString &cID, QObject *context,
                                                    Suc blockSuc, Failure blockFailed)
{
    Q_UNUSED(cID);
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/membercardGet"),
                                    api::fields({{QStringLiteral("bid"), bID}}), context, std::move(blockSuc),
                                    std::move(blockFailed));
}

QString LMMemberCardAPI::joinVoteMsgBID(const QString &bID, const QString &voteID, const QJsonArray &itemID,
                                        QObject *context, Suc blockSuc, Failure blockFailed)
{
    QJsonObject params = api::jsonFields({{QStringLiteral("bid"), bID}, {QStringLiteral("vote_id"), voteID}});
    if (!itemID.isEmpty())
        params.insert(QStringLiteral("item_id"), api::jsonText(itemID));
    return BusinessAgent::request(QStringLiteral("vote"), QStringLiteral("checked"), params, context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::scanningBusinessAgentWithBID(const QString &bID, const QString &cID,
                                                      QObject *context, Suc blockSuc, Failure blockFailed)
{
    const QString recommendId = ISNull::isNilOfSender(cID) ? QStringLiteral("-1") : cID;
    return BusinessAgent::request(
        QStringLiteral("membercard"), QStringLiteral("getshopinfov3"),
        api::jsonFields({{QStringLiteral("bid"), bID}, {QStringLiteral("recommendId"), recommendId}}),
        context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::transfercardBID(const QString &bID, const QString &tcid,
                                         const QString &isreplacecard, QObject *context, Suc blockSuc,
                                         Failure blockFailed)
{
    Q_UNUSED(isreplacecard);
    return BusinessAgent::request(QStringLiteral("membercard"), QStringLiteral("transfercard"),
                                  api::jsonFields({{QStringLiteral("bid"), bID},
                                                   {QStringLiteral("tcid"), tcid},
                                                   {QStringLiteral("isreplacecard"), QStringLiteral("1")}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::requestTrsDetailTransactionNo(const QStringList &transactionNo, QObject *context,
                                                       Suc blockSuc, Failure blockFailed)
{
    const QString kind = transactionNo.value(0);
    const QString func =
        kind == QLatin1String("Q") ? QStringLiteral("qrtrsrequest") : QStringLiteral("trsinfobytnum");
    return BusinessAgent::request(QStringLiteral("transaction"), func,
                                  api::jsonFields({{QStringLiteral("tnum"), transactionNo.value(1)}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}
