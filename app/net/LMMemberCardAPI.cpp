/*
 * Turns each member-card screen action into one request. A few methods post plain fields to a
 * fixed parvel path; most call api::agent with a module name, a function name and named fields.
 * joinVoteMsgBID builds its own JSON object and calls BusinessAgent::request directly. Context and
 * both callbacks are passed straight through, and the helper's QString is returned. Several
 * methods shape their input first: a fixed or defaulted value, a dropped argument, or a function
 * name chosen from the input. No state is kept, so calls can be made in any order.
 */
#include "app/net/LMMemberCardAPI.h"

#include "app/common/ISNull.h"
#include "app/net/ApiSupport.h"

QString LMMemberCardAPI::getListOfMemberCardWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Sends an empty field list. This call and the next three post straight to a parvel path
    // rather than through api::agent.
    return api::post("/1.0/parvel/membercardCardlist", {}, {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getRecommendCardWithLastID(const QString &lastID, const QString &pagesize,
                                                    QObject *context, Suc blockSuc, Failure blockFailed)
{
    // The page is chosen by last_id and pagesize exactly as given; no default is filled in here
    // for an empty value.
    return api::post("/1.0/parvel/membercardRecommendcard", {{"last_id", lastID}, {"pagesize", pagesize}},
                     {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::searchMemberCardWithLastID(const QString &lastID, const QString &pagesize,
                                                    const QString &skeys, QObject *context, Suc blockSuc,
                                                    Failure blockFailed)
{
    // The same paging pair as the recommended list, plus the search keys as skeys.
    return api::post("/1.0/parvel/membercardSearch",
                     {{"last_id", lastID}, {"pagesize", pagesize}, {"skeys", skeys}},
                     {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::searchMemberCardOfTopWithLimits(const QString &limits, QObject *context,
                                                         Suc blockSuc, Failure blockFailed)
{
    // Only limits is sent.
    return api::post("/1.0/parvel/membercardTopsearch", {{"limits", limits}},
                     {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getMemberCardInfoWithCardType(const QString &cardType, const QString &cardID,
                                                       QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Field names keep the caller's camel case, cardType and cardID, unlike the snake-case names
    // most other calls use.
    return api::agent("membercard", "getcardinfo", {{"cardType", cardType}, {"cardID", cardID}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getCardInfoMoreWithLastDateTime(const QString &lastDateTime, const QString &lastID,
                                                         const QString &limits, const QString &bID,
                                                         QObject *context, Suc blockSuc, Failure blockFailed)
{
    // The cursor is the pair last_datetime and last_id, with limits as the page size and bID sent
    // as bid.
    return api::agent(
        "bizmessage", "getonlinecardmsg2",
        {{"bid", bID}, {"last_datetime", lastDateTime}, {"last_id", lastID}, {"limits", limits}},
        {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::joinMemberWithBID(const QString &bID, const QString &cardId, QObject *context,
                                           Suc blockSuc, Failure blockFailed)
{
    // Joining sends cardId in camel case, the same spelling the favourite and remove calls use.
    return api::agent("membercard", "addonlinecard", {{"bid", bID}, {"cardId", cardId}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getListOfFeetbackWithBID(const QString &bID, const QString &lastID,
                                                  const QString &pagesize, QObject *context, Suc blockSuc,
                                                  Failure blockFailed)
{
    // Listing feedback uses module feedback, while adding feedback uses module membercard with
    // function feedback.
    return api::agent("feedback", "getlistbybid", {{"bid", bID}, {"last_id", lastID}, {"pagesize", pagesize}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::addFeetbackWithContent(const QString &content, const QString &bid,
                                                const QString &contact, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    // Module membercard, function feedback; content, bid and contact are sent as given.
    return api::agent("membercard", "feedback", {{"content", content}, {"bid", bid}, {"contact", contact}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getListOfAppointmentWithBID(const QString &bID, const QString &lastID,
                                                     const QString &pageSize, QObject *context, Suc blockSuc,
                                                     Failure blockFailed)
{
    // The same listing pattern as feedback, under module appointment, with pageSize sent as
    // pagesize.
    return api::agent("appointment", "getlistbybid",
                      {{"bid", bID}, {"last_id", lastID}, {"pagesize", pageSize}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::addAppointmentContent(const QString &content, const QString &bid,
                                               const QString &bookTime, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    // Module membercard, function appointment; bookTime goes out in lower case as booktime.
    return api::agent("membercard", "appointment",
                      {{"content", content}, {"bid", bid}, {"booktime", bookTime}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::joinEventMsgID(const QString &msgID, const QString &isJoin, QObject *context,
                                        Suc blockSuc, Failure blockFailed)
{
    // msgID is sent under id and isJoin under is_join, both passed as given.
    return api::agent("events", "selected", {{"id", msgID}, {"is_join", isJoin}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getLsitOfPointsTrsWithLast_datetime(const QString &lastDatetime,
                                                             const QString &lastId, const QString &limits,
                                                             const QString &bid, const QString &cid,
                                                             QObject *context, Suc blockSuc,
                                                             Failure blockFailed)
{
    // pointstransaction/trslist is the only list here that also sends cid; transaction/trslist
    // below uses the same cursor fields without it.
    return api::agent("pointstransaction", "trslist",
                      {{"last_datetime", lastDatetime},
                       {"last_id", lastId},
                       {"limits", limits},
                       {"bid", bid},
                       {"cid", cid}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getlistOfTransationWithLast_datetime(const QString &lastDatetime,
                                                              const QString &lastId, const QString &limits,
                                                              const QString &bid, QObject *context,
                                                              Suc blockSuc, Failure blockFailed)
{
    // The same cursor fields as the points list, sent to module transaction.
    return api::agent(
        "transaction", "trslist",
        {{"last_datetime", lastDatetime}, {"last_id", lastId}, {"limits", limits}, {"bid", bid}},
        {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::deletTransationWithTID(const QString &tid, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    // Deleting sends only tid.
    return api::agent("transaction", "delete", {{"tid", tid}}, {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getListOfOrderShopBid(const QString &bid, const QString &lastId,
                                               const QString &pagesize, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    // Order list paging uses bid, last_id and pagesize.
    return api::agent("bizorder", "getlist", {{"bid", bid}, {"last_id", lastId}, {"pagesize", pagesize}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getOrderDetailsOrderNo(const QString &orderNo, QObject *context, Suc blockSuc,
                                                Failure blockFailed)
{
    // The order number is sent under the key id, as in cancleOrderOrderNo.
    return api::agent("bizorder", "getinfo", {{"id", orderNo}}, {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::cancleOrderOrderNo(const QString &orderNo, QObject *context, Suc blockSuc,
                                            Failure blockFailed)
{
    // Cancelling sends the order number under id, as the detail call does.
    return api::agent("bizorder", "cancel", {{"id", orderNo}}, {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getConsumeWithTID(const QString &tid, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    // Function trsinfov3, keyed by tid.
    return api::agent("transaction", "trsinfov3", {{"tid", tid}}, {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::addCollectCardWithCardId(const QString &cardId, const QString &cardType,
                                                  QObject *context, Suc blockSuc, Failure blockFailed)
{
    // addfav and removefav send the same two fields; only the function name differs.
    return api::agent("favcard", "addfav", {{"cardId", cardId}, {"cardType", cardType}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::removeCollectCardWithCardId(const QString &cardId, const QString &cardType,
                                                     QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Mirrors addCollectCardWithCardId with function removefav.
    return api::agent("favcard", "removefav", {{"cardId", cardId}, {"cardType", cardType}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::deleteMemberCardWithCardID(const QString &cardID, QObject *context, Suc blockSuc,
                                                    Failure blockFailed)
{
    // cardID is sent in camel case as cardId.
    return api::agent("membercard", "removeonlinecard", {{"cardId", cardID}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getTempCardInfoWithBID(const QString &bID, const QString &tcID, QObject *context,
                                                Suc blockSuc, Failure blockFailed)
{
    // tcID is sent as tcid alongside bid.
    return api::agent("membercard", "gettempcardinfo", {{"bid", bID}, {"tcid", tcID}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getTrsInfoByNumWithTnum(const QString &tnum, QObject *context, Suc blockSuc,
                                                 Failure blockFailed)
{
    // The same module, function and tnum key that requestTrsDetailTransactionNo uses for any kind
    // other than Q.
    return api::agent("pointstransaction", "trsinfobytnum", {{"tnum", tnum}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::transFromTripartitePlatformWithSid(const QString &sid, const QString &bid,
                                                            QObject *context, Suc blockSuc,
                                                            Failure blockFailed)
{
    // Module corp, function qrcode, with sid and bid.
    return api::agent("corp", "qrcode", {{"sid", sid}, {"bid", bid}}, {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::confirmtrsrequestTransactionNo(const QString &transactionNo, QObject *context,
                                                        Suc blockSuc, Failure blockFailed)
{
    // The key is TransactionNo with capitals, unlike the lower-case tnum of the points
    // confirmation below.
    return api::agent("transaction", "confirmtrsrequest", {{"TransactionNo", transactionNo}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::confirmtrsrequestPointsTnum(const QString &tnum, QObject *context, Suc blockSuc,
                                                     Failure blockFailed)
{
    // Points confirmation is keyed by tnum under module pointstransaction.
    return api::agent("pointstransaction", "confirmtrsrequest", {{"tnum", tnum}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::getMemberCardDetailWithBID(const QString &bID, const QString &cID, QObject *context,
                                                    Suc blockSuc, Failure blockFailed)
{
    Q_UNUSED(cID);
    return api::post("/1.0/parvel/membercardGet", {{"bid", bID}}, {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::joinVoteMsgBID(const QString &bID, const QString &voteID, const QJsonArray &itemID,
                                        QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Built as a QJsonObject and handed to BusinessAgent::request directly rather than through
    // api::agent's fixed entry list, so item_id can be added only on a condition. The callbacks
    // are moved because this function holds its own copies.
    QJsonObject params = api::jsonFields({{QStringLiteral("bid"), bID}, {QStringLiteral("vote_id"), voteID}});
    if (!itemID.isEmpty())
        params.insert(QStringLiteral("item_id"), api::jsonText(itemID));
    return BusinessAgent::request(QStringLiteral("vote"), QStringLiteral("checked"), params, context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMMemberCardAPI::scanningBusinessAgentWithBID(const QString &bID, const QString &cID,
                                                      QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Whatever ISNull::isNilOfSender treats as nil is replaced; any other cID is sent unchanged.
    const QString recommendId = ISNull::isNilOfSender(cID) ? QStringLiteral("-1") : cID;
    return api::agent("membercard", "getshopinfov3", {{"bid", bID}, {"recommendId", recommendId}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::transfercardBID(const QString &bID, const QString &tcid,
                                         const QString &isreplacecard, QObject *context, Suc blockSuc,
                                         Failure blockFailed)
{
    Q_UNUSED(isreplacecard);
    return api::agent("membercard", "transfercard", {{"bid", bID}, {"tcid", tcid}, {"isreplacecard", "1"}},
                      {context, blockSuc, blockFailed});
}

QString LMMemberCardAPI::requestTrsDetailTransactionNo(const QStringList &transactionNo, QObject *context,
                                                       Suc blockSuc, Failure blockFailed)
{
    // QStringList::value returns an empty string for a missing index, so a list shorter than two
    // sends an empty tnum instead of failing, and an empty list picks trsinfobytnum. For example,
    // {"Q","123"} asks qrtrsrequest with tnum 123, and {"q","123"} asks trsinfobytnum.
    const QString kind = transactionNo.value(0);
    const QString func =
        kind == QLatin1String("Q") ? QStringLiteral("qrtrsrequest") : QStringLiteral("trsinfobytnum");
    // Both functions take the number under the same tnum key; only the function name changes.
    return api::agent("transaction", func, {{"tnum", transactionNo.value(1)}},
                      {context, blockSuc, blockFailed});
}
