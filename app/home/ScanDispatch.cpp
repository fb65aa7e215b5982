/*
 * Acts on what ScannedCode decides about a scanned text, for the home screen. qrCodeScanSuccess
 * drops blank input and hands the text to handlerScan, which classifies it against the configured
 * hosts and then shows a message, pushes a screen through the home controller, or starts a
 * member-card request. Each request shows a loading HUD. Its success handler hides the HUD and
 * pushes the matching screen with records built from the reply, and each failure handler hides it
 * with the error's description for 1 s. handlerScan stores the recommender id, transaction type
 * and take-card ids in members that the later reply handlers and the getters read, so those fields
 * hold the values of the latest scan.
 */
#include "app/home/ScanDispatch.h"

#include "app/common/ISNull.h"
#include "app/home/HomeViewController.h"
#include "app/home/OtherViewController.h"
#include "app/home/ScannedCode.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/merchants/records/TempCardInfo.h"
#include "app/merchants/records/TempMemberInfo.h"
#include "app/merchants/records/TransInfo.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NumberPrefix.h"

#include <QJsonObject>
#include <memory>

namespace {

const QString kUnrecognised = QStringLiteral("无法识别");
const QString kEmptyScan = QStringLiteral("扫描结果为空");
const QString kWorking = QStringLiteral("处理中...");

// Builds a shared record from a reply value. A value that is not an object reaches initWithDic as
// an empty QJsonObject, so a record is made either way.
template <class Record> std::shared_ptr<Record> record(const QJsonValue &value)
{
    return std::make_shared<Record>(Record::initWithDic(value.toObject()));
}

} // namespace

ScanDispatch::ScanDispatch(HomeViewController *home) : m_home(home) {}

void ScanDispatch::qrCodeScanSuccess(const QVariant &object)
{
    // An invalid QVariant gives an empty string, so a missing object and whitespace-only text both
    // end at the same message.
    const QString scanned = object.toString();
    if (!object.isValid() || scanned.trimmed().isEmpty()) {
        hud::showErrMsg(kEmptyScan, 1.0);
        return;
    }
    handlerScan(scanned);
}

QMap<QString, QString> ScanDispatch::getUrlParameters(const QString &text)
{
    return ScannedCode::getUrlParameters(text);
}

void ScanDispatch::showPage(const QString &scanned)
{
    // The tab bar is hidden only when the home screen has a tab frame, but the page goes to
    // pushIfNavigated either way.
    auto page = std::make_unique<OtherViewController>();
    page->setResult(scanned);
    if (m_home->pvTabBarController())
        m_home->pvTabBarController()->setTabBarHidden(true);
    m_home->pushIfNavigated(std::move(page));
}

void ScanDispatch::reject()
{
    hud::showErrMsg(kUnrecognised, 1.0);
}

bool ScanDispatch::push(const QString &className, const QVariantMap &values, bool giveTabFrame)
{
    return m_home->openScreen(className, values, giveTabFrame, true);
}

void ScanDispatch::handlerScan(const QString &scanned)
{
    // This is reset on every scan. A join started from a payment reply (isAddMember), or from a
    // join code without "C", therefore sends "0" as recommendId, never the recommender of an
    // earlier scan.
    m_recommendId = QStringLiteral("0");
    const ScannedCode code = ScannedCode::classify(scanned, ScannedCode::Hosts::configured());
    switch (code.kind) {
    case ScannedCode::Kind::Blank:
        hud::showErrMsg(kEmptyScan, 2.0);
        break;
    case ScannedCode::Kind::Page:
        showPage(scanned);
        break;
    case ScannedCode::Kind::Door:
        m_home->openScreen(QStringLiteral("EntranceGuardOpenController"),
                           {{QStringLiteral("doorID"), code.doorId}}, true, false, false);
        break;
    case ScannedCode::Kind::InvalidDoor:
        hud::showErrMsg(QStringLiteral("门禁二维码无效"), 1.0);
        break;
    case ScannedCode::Kind::Rejected:
        reject();
        break;
    case ScannedCode::Kind::Partner:
        tripartitePlatformTransWithSid(code.sid, code.bid, scanned);
        break;
    case ScannedCode::Kind::Coupon:
        m_home->openScreen(QStringLiteral("GetCouponController"),
                           {{QStringLiteral("bid"), code.bid}, {QStringLiteral("couponId"), code.couponId}},
                           false, false);
        break;
    case ScannedCode::Kind::Join:
        // cid is null only when the code had no "C", because memberCardCode turns a present but
        // null value into "". So "?B=12" keeps m_recommendId at "0", while "?B=12&C=34" sets it to
        // "34"; addMember gets "" in place of a null cid.
        if (!code.cid.isNull())
            m_recommendId = code.cid;
        addMember(code.bid, code.cid.isNull() ? QStringLiteral("") : code.cid);
        break;
    case ScannedCode::Kind::Pay:
        // Both payment kinds reach the pay screen as a money payment.
        m_transType = QStringLiteral("T");
        // Sent as a two-item list with the kind first; consume keeps item 1, the number, for the
        // reply handler.
        consume({code.payKind, code.number});
        break;
    case ScannedCode::Kind::Points:
        m_transType = QStringLiteral("P");
        consumePoints(code.number);
        break;
    case ScannedCode::Kind::TakeCard:
        // These are stored rather than passed because drawCard's request, showFakeViewOldCard's
        // screen values and the getters all read them afterwards.
        m_fakeBid = code.bid;
        m_fakeTcid = code.tcid;
        drawCard();
        break;
    }
}

void ScanDispatch::addMember(const QString &bid, const QString &cid)
{
    // Only a null bid stops here. An empty but non-null bid still goes to the server.
    if (bid.isNull())
        return;
    hud::showLoading(kWorking);
    LMMemberCardAPI::scanningBusinessAgentWithBID(
        bid, cid, this,
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            // The card list reloads on every successful reply, before the reply is examined, so
            // even a reply without card data refreshes the home screen's cards.
            m_home->cardSection()->loadCardList();
            // The reply nests: cardinfo holds the merchant's card record with businessinfo and,
            // when the user already holds a card, a cardinfo of its own.
            const QJsonValue shopCard = reply.value(QLatin1String("cardinfo"));
            if (ISNull::isNilOfSender(shopCard))
                return;
            const QJsonObject d = shopCard.toObject();
            auto bizCard = record<BizCardInfo>(shopCard);
            auto shop = record<BusInfo>(d.value(QLatin1String("businessinfo")));
            const QJsonValue held = d.value(QLatin1String("cardinfo"));
            if (ISNull::isNilOfSender(held)) {
                // Not a member yet: the join screen.
                push(QStringLiteral("ShopViewController"),
                     {{QStringLiteral("cardInfo"), QVariant::fromValue(std::shared_ptr<CardInfo>())},
                      {QStringLiteral("bizInfo"), QVariant::fromValue(shop)},
                      {QStringLiteral("bizCardInfo"), QVariant::fromValue(bizCard)},
                      {QStringLiteral("recommendId"), m_recommendId}},
                     false);
                return;
            }
            // A member goes to the online card screen instead. Only the held card's id and
            // merchant id are copied, into a list entry marked "online".
            const CardInfo card = CardInfo::initWithDic(held.toObject());
            auto online = std::make_shared<OnlineCardCardList>();
            online->onlinecardid = card.cardid;
            online->cardtypes = QStringLiteral("online");
            online->bid = card.bid;
            push(QStringLiteral("NetCardController"),
                 {{QStringLiteral("onlineCardCardList"), QVariant::fromValue(online)}}, true);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void ScanDispatch::consume(const QStringList &kindAndNumber)
{
    hud::showLoading(kWorking);
    // value(1) gives an empty string for a short list, so a one-item list still makes the request.
    const QString number = kindAndNumber.value(1);
    LMMemberCardAPI::requestTrsDetailTransactionNo(
        kindAndNumber, this,
        [this, number](const QString &, const QJsonObject &reply) {
            transactionReplied(reply, false, number);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void ScanDispatch::consumePoints(const QString &number)
{
    hud::showLoading(kWorking);
    LMMemberCardAPI::getTrsInfoByNumWithTnum(
        number, this,
        [this, number](const QString &, const QJsonObject &reply) {
            transactionReplied(reply, true, number);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void ScanDispatch::transactionReplied(const QJsonObject &reply, bool points, const QString &number)
{
    hud::hideLoading();
    const QJsonValue shop = reply.value(QLatin1String("businfo"));
    const QJsonValue card = reply.value(QLatin1String("cardinfo"));
    const QJsonValue data = reply.value(QLatin1String("data"));
    // Money and points payments share this handler. If businfo, cardinfo or data is missing, the
    // user is led to join: isAddMember reports an error when the merchant is missing too, and
    // otherwise starts addMember with its bid.
    if (ISNull::isNilOfSender(shop) || ISNull::isNilOfSender(card) || ISNull::isNilOfSender(data)) {
        isAddMember(shop);
        return;
    }
    auto trans = std::make_shared<TransInfo>(TransInfo::initWithBusInfo(
        BusInfo::initWithDic(shop.toObject()), TransInfoData::initWithDic(data.toObject())));
    // Any tstatus other than 0 counts as finished. For example, "1" shows the message and pushes
    // nothing.
    if (pf::intValue(trans->transInfoData.tstatus) != 0) {
        hud::showErrMsg(QStringLiteral("该交易已完成，无须重复交易"), 1.0);
        return;
    }
    // kind carries the points or the amount as text, depending on the flow. Only the points flow
    // adds transno, which is the number scanned from "P".
    QVariantMap values{{QStringLiteral("transInfo"), QVariant::fromValue(trans)},
                       {QStringLiteral("cardInfo"), QVariant::fromValue(record<CardInfo>(card))},
                       {QStringLiteral("kind"), replyrecord::text(points ? trans->transInfoData.points
                                                                         : trans->transInfoData.amount)},
                       {QStringLiteral("transType"), m_transType}};
    if (points)
        values.insert(QStringLiteral("transno"), number);
    push(QStringLiteral("PayViewController"), values, false);
}

void ScanDispatch::isAddMember(const QJsonValue &shop)
{
    if (ISNull::isNilOfSender(shop)) {
        hud::showErrMsg(QStringLiteral("请求商户数据错误"), 1.0);
        return;
    }
    // The merchant's bid goes with an empty cid, and m_recommendId still holds the "0" that
    // handlerScan set.
    addMember(replyrecord::text(shop.toObject().value(QLatin1String("bid"))), QStringLiteral(""));
}

void ScanDispatch::drawCard()
{
    hud::showLoading(kWorking);
    LMMemberCardAPI::getTempCardInfoWithBID(
        m_fakeBid, m_fakeTcid, this,
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            const QJsonValue tempCard = reply.value(QLatin1String("temp_card_info"));
            const QJsonValue tempMember = reply.value(QLatin1String("temp_member_info"));
            // Both temporary records are required, and their absence reads as the card being taken
            // already. old_card_info is optional and is passed on unchecked.
            if (ISNull::isNilOfSender(tempCard) || ISNull::isNilOfSender(tempMember)) {
                hud::showErrMsg(QStringLiteral("此卡已经被领走"), 2.0);
                return;
            }
            showFakeViewOldCard(reply.value(QLatin1String("old_card_info")), tempCard, tempMember);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void ScanDispatch::showFakeViewOldCard(const QJsonValue &oldCard, const QJsonValue &tempCard,
                                       const QJsonValue &tempMember)
{
    QVariantMap values{
        {QStringLiteral("fakeBid"), m_fakeBid},
        {QStringLiteral("fakeTcid"), m_fakeTcid},
        {QStringLiteral("tempMemberInfo"), QVariant::fromValue(record<TempMemberInfo>(tempMember))},
        {QStringLiteral("tempCardInfo"), QVariant::fromValue(record<TempCardInfo>(tempCard))}};
    // When the reply has no old card, oldCardInfo is left out of the map entirely rather than
    // carried as an empty record.
    if (!ISNull::isNilOfSender(oldCard))
        values.insert(QStringLiteral("oldCardInfo"), QVariant::fromValue(record<TempCardInfo>(oldCard)));
    push(QStringLiteral("FakeViewController"), values, false);
}

void ScanDispatch::tripartitePlatformTransWithSid(const QString &sid, const QString &bid,
                                                  const QString &urlResult)
{
    // A blank sid or text ends with no request and no message. classify already rejects a blank
    // sid, so this covers direct callers.
    if (sid.trimmed().isEmpty() || urlResult.trimmed().isEmpty())
        return;
    hud::showLoading(QStringLiteral("正在处理..."));
    LMMemberCardAPI::transFromTripartitePlatformWithSid(
        sid, bid, this,
        [this, urlResult](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            // An empty uid after trimming ends silently, with the HUD already hidden.
            const QString uid = replyrecord::text(reply.value(QLatin1String("uid"))).trimmed();
            if (uid.isEmpty())
                return;
            push(QStringLiteral("AgreementController"),
                 {{QStringLiteral("websiteStr"), ScannedCode::partnerPage(urlResult, uid)}}, false);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}
