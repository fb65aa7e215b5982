// The member-card, merchant-message, feedback, booking, vote, activity, transaction, order and
// favourite calls. Most go through the business-agent envelope; the first five endpoints take plain
// form fields. Every call is signed and screened, and returns the request URL.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

// Holds no state: every member is a static function that starts one request and passes the QObject
// context and both callbacks on untouched.
class LMMemberCardAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    // Posts to membercardCardlist with no fields of its own.
    static QString getListOfMemberCardWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // Posts last_id and pagesize to membercardRecommendcard.
    static QString getRecommendCardWithLastID(const QString &lastID, const QString &pagesize,
                                              QObject *context, Suc blockSuc, Failure blockFailed);
    // Adds the search keys as skeys to the same last_id and pagesize pair.
    static QString searchMemberCardWithLastID(const QString &lastID, const QString &pagesize,
                                              const QString &skeys, QObject *context, Suc blockSuc,
                                              Failure blockFailed);
    // Sends only limits, to membercardTopsearch.
    static QString searchMemberCardOfTopWithLimits(const QString &limits, QObject *context, Suc blockSuc,
                                                   Failure blockFailed);
    // Agent call membercard/getcardinfo with cardType and cardID.
    static QString getMemberCardInfoWithCardType(const QString &cardType, const QString &cardID,
                                                 QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call bizmessage/getonlinecardmsg2; bID is sent as bid with last_datetime, last_id and
    // limits.
    static QString getCardInfoMoreWithLastDateTime(const QString &lastDateTime, const QString &lastID,
                                                   const QString &limits, const QString &bID,
                                                   QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call membercard/addonlinecard with bid and cardId.
    static QString joinMemberWithBID(const QString &bID, const QString &cardId, QObject *context,
                                     Suc blockSuc, Failure blockFailed);
    // Agent call feedback/getlistbybid with bid, last_id and pagesize.
    static QString getListOfFeetbackWithBID(const QString &bID, const QString &lastID,
                                            const QString &pagesize, QObject *context, Suc blockSuc,
                                            Failure blockFailed);
    // Agent call membercard/feedback with content, bid and contact.
    static QString addFeetbackWithContent(const QString &content, const QString &bid, const QString &contact,
                                          QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call appointment/getlistbybid; pageSize is sent as pagesize.
    static QString getListOfAppointmentWithBID(const QString &bID, const QString &lastID,
                                               const QString &pageSize, QObject *context, Suc blockSuc,
                                               Failure blockFailed);
    // Agent call membercard/appointment; bookTime is sent as booktime.
    static QString addAppointmentContent(const QString &content, const QString &bid, const QString &bookTime,
                                         QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call events/selected; msgID is sent as id and isJoin as is_join.
    static QString joinEventMsgID(const QString &msgID, const QString &isJoin, QObject *context, Suc blockSuc,
                                  Failure blockFailed);
    // Agent call pointstransaction/trslist, the only trslist call that also sends cid.
    static QString getLsitOfPointsTrsWithLast_datetime(const QString &lastDatetime, const QString &lastId,
                                                       const QString &limits, const QString &bid,
                                                       const QString &cid, QObject *context, Suc blockSuc,
                                                       Failure blockFailed);
    // Agent call transaction/trslist with the cursor fields and bid, without cid.
    static QString getlistOfTransationWithLast_datetime(const QString &lastDatetime, const QString &lastId,
                                                        const QString &limits, const QString &bid,
                                                        QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call transaction/delete with tid.
    static QString deletTransationWithTID(const QString &tid, QObject *context, Suc blockSuc,
                                          Failure blockFailed);
    // Agent call bizorder/getlist with bid, last_id and pagesize.
    static QString getListOfOrderShopBid(const QString &bid, const QString &lastId, const QString &pagesize,
                                         QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call bizorder/getinfo; orderNo goes out as id.
    static QString getOrderDetailsOrderNo(const QString &orderNo, QObject *context, Suc blockSuc,
                                          Failure blockFailed);
    // Agent call bizorder/cancel, using the same id field as the detail call.
    static QString cancleOrderOrderNo(const QString &orderNo, QObject *context, Suc blockSuc,
                                      Failure blockFailed);
    // Agent call transaction/trsinfov3 with tid.
    static QString getConsumeWithTID(const QString &tid, QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call favcard/addfav with cardId and cardType.
    static QString addCollectCardWithCardId(const QString &cardId, const QString &cardType, QObject *context,
                                            Suc blockSuc, Failure blockFailed);
    // Agent call favcard/removefav with the same fields as addfav.
    static QString removeCollectCardWithCardId(const QString &cardId, const QString &cardType,
                                               QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call membercard/removeonlinecard; cardID is sent as cardId.
    static QString deleteMemberCardWithCardID(const QString &cardID, QObject *context, Suc blockSuc,
                                              Failure blockFailed);
    // Agent call membercard/gettempcardinfo with bid and tcid.
    static QString getTempCardInfoWithBID(const QString &bID, const QString &tcID, QObject *context,
                                          Suc blockSuc, Failure blockFailed);
    // Agent call pointstransaction/trsinfobytnum with tnum.
    static QString getTrsInfoByNumWithTnum(const QString &tnum, QObject *context, Suc blockSuc,
                                           Failure blockFailed);
    // Agent call corp/qrcode with sid and bid.
    static QString transFromTripartitePlatformWithSid(const QString &sid, const QString &bid,
                                                      QObject *context, Suc blockSuc, Failure blockFailed);
    // Agent call transaction/confirmtrsrequest; the key is TransactionNo, with capitals.
    static QString confirmtrsrequestTransactionNo(const QString &transactionNo, QObject *context,
                                                  Suc blockSuc, Failure blockFailed);
    // Agent call pointstransaction/confirmtrsrequest with tnum.
    static QString confirmtrsrequestPointsTnum(const QString &tnum, QObject *context, Suc blockSuc,
                                               Failure blockFailed);

    // POST "/1.0/parvel/membercardGet" with "bid"; the member id is not sent.
    static QString getMemberCardDetailWithBID(const QString &bID, const QString &cID, QObject *context,
                                              Suc blockSuc, Failure blockFailed);
    // "item_id" is the JSON text of the chosen item ids, left out when there are none.
    static QString joinVoteMsgBID(const QString &bID, const QString &voteID, const QJsonArray &itemID,
                                  QObject *context, Suc blockSuc, Failure blockFailed);
    // "recommendId" is "-1" when the recommender id is empty.
    static QString scanningBusinessAgentWithBID(const QString &bID, const QString &cID, QObject *context,
                                                Suc blockSuc, Failure blockFailed);
    // "isreplacecard" is always "1"; the third argument is not sent.
    static QString transfercardBID(const QString &bID, const QString &tcid, const QString &isreplacecard,
                                   QObject *context, Suc blockSuc, Failure blockFailed);
    // `transactionNo` is [kind letter, number]; kind "Q" (exactly) asks for "qrtrsrequest", any other for
    // "trsinfobytnum".
    static QString requestTrsDetailTransactionNo(const QStringList &transactionNo, QObject *context,
                                                 Suc blockSuc, Failure blockFailed);
};
