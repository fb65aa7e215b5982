#include "app/home/ScanDispatch.h"

#include "app/common/ISNull.h"
#include "app/common/ScanHosts.h"
#include "app/common/StringHelper.h"
#include "app/home/HomeViewController.h"
#include "app/home/OtherViewController.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "app/merchants/records/TempCardInfo.h"
#include "app/merchants/records/TempMemberInfo.h"
#include "app/merchants/records/TransInfo.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NumberPrefix.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <memory>

namespace {

const QString kUnrecognised = QStringLiteral("无法识别");
const QString kEmptyScan = QStringLiteral("扫描结果为空");
const QString kWorking = QStringLiteral("处理中...");
const QString kDoorPath = QStringLiteral("/dr/");

bool isBlank(const QString &value)
{
    return value.trimmed().isEmpty();
}

bool digitsOnly(const QString &value)
{
    return StringHelper::isNumText(value);
}

// Whether `url` is an http or https link to `host` (letter case ignored).
bool isLinkTo(const QUrl &url, const QString &host)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && !host.isEmpty() &&
           url.host().compare(host, Qt::CaseInsensitive) == 0;
}

std::optional<QString> decodePart(const QString &part)
{
    QString spaced = part;
    spaced.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QByteArray bytes = QByteArray::fromPercentEncoding(spaced.toUtf8());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

template <class Record> std::shared_ptr<Record> record(const QJsonValue &value)
{
    return std::make_shared<Record>(Record::initWithDic(value.toObject()));
}

} // namespace

ScanDispatch::ScanDispatch(HomeViewController *home) : m_home(home) {}

void ScanDispatch::qrCodeScanSuccess(const QVariant &object)
{
    const QString scanned = object.toString();
    if (!object.isValid() || isBlank(scanned)) {
        hud::showErrMsg(kEmptyScan, 1.0);
        return;
    }
    handlerScan(scanned);
}

QMap<QString, QString> ScanDispatch::getUrlParameters(const QString &text)
{
    QMap<QString, QString> params;
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    if (question < 0)
        return params;
    // Split first, then decode each part, so an escaped "&" or "=" stays inside its value.
    static const QRegularExpression separators(QStringLiteral("[&?]"));
    for (const QString &piece : text.mid(question + 1).split(separators)) {
        const QStringList parts = piece.split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        const std::optional<QString> key = decodePart(parts.at(0));
        const std::optional<QString> value = decodePart(parts.at(1));
        if (!key || !value)
            return {};
        params.insert(*key, *value);
    }
    return params;
}

void ScanDispatch::showPage(const QString &scanned)
{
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
    m_recommendId = QStringLiteral("0");
    if (ISNull::isNilOfSender(scanned) || isBlank(scanned)) {
        hud::showErrMsg(kEmptyScan, 2.0);
        return;
    }
    const QUrl url(scanned, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        showPage(scanned);
        return;
    }

    // A door link: what follows "/dr/" is the door code.
    if (isLinkTo(url, ScanHosts::doorHost()) && url.path().startsWith(kDoorPath, Qt::CaseInsensitive)) {
        const qsizetype authority = scanned.indexOf(QStringLiteral("://")) + 3;
        const qsizetype path = scanned.indexOf(QLatin1Char('/'), authority);
        QString code = scanned.mid(path + kDoorPath.size());
        code.remove(QStringLiteral("http://") + ScanHosts::doorHost() + kDoorPath, Qt::CaseInsensitive);
        if (isBlank(code)) {
            hud::showErrMsg(QStringLiteral("门禁二维码无效"), 1.0);
            return;
        }
        m_home->openScreen(QStringLiteral("EntranceGuardOpenController"), {{QStringLiteral("doorID"), code}},
                           true, false, false);
        return;
    }

    const QMap<QString, QString> params = getUrlParameters(scanned);
    if (params.isEmpty()) {
        showPage(scanned);
        return;
    }

    if (isLinkTo(url, ScanHosts::partnerHost())) {
        if (!params.contains(QStringLiteral("sid"))) {
            showPage(scanned);
            return;
        }
        const QString sid = params.value(QStringLiteral("sid"));
        if (isBlank(sid)) {
            reject();
            return;
        }
        QString bid = QStringLiteral("");
        if (params.contains(QStringLiteral("bid"))) {
            bid = params.value(QStringLiteral("bid"));
            if (!digitsOnly(bid)) {
                reject();
                return;
            }
        }
        tripartitePlatformTransWithSid(sid, bid, scanned);
        return;
    }

    if (isLinkTo(url, ScanHosts::memberCardDomain())) {
        handleMemberCardCode(params, scanned);
        return;
    }
    showPage(scanned);
}

void ScanDispatch::handleMemberCardCode(const QMap<QString, QString> &params, const QString &scanned)
{
    const auto has = [&](const char *key) { return params.contains(QLatin1String(key)); };
    const auto value = [&](const char *key) { return params.value(QLatin1String(key)); };
    const qsizetype n = params.size();
    enum class Plan { None, Join, Pay, Points } plan = Plan::None;
    QString bid, cid, kind, number;

    if (has("B") && has("COUPON") && n == 2) {
        if (digitsOnly(value("B")) && !isBlank(value("COUPON")))
            m_home->openScreen(
                QStringLiteral("GetCouponController"),
                {{QStringLiteral("bid"), value("B")}, {QStringLiteral("couponId"), value("COUPON")}}, false,
                false);
        else
            reject();
        return;
    }
    if (has("B") && n == 1) {
        if (!digitsOnly(value("B"))) {
            reject();
            return;
        }
        plan = Plan::Join;
        bid = value("B");
    }
    if (has("B") && has("C") && n == 2) {
        if (!digitsOnly(value("B")) || !digitsOnly(value("C"))) {
            reject();
            return;
        }
        m_recommendId = value("C");
        plan = Plan::Join;
        bid = value("B");
        cid = value("C");
    }
    if (has("T") && n == 1) {
        plan = Plan::Pay;
        kind = QStringLiteral("T");
        number = value("T");
    }
    if (has("Q") && n == 1) {
        plan = Plan::Pay;
        kind = QStringLiteral("Q");
        number = value("Q");
    }
    if (has("P") && n == 1) {
        plan = Plan::Points;
        number = value("P");
    }
    if (has("I") && has("F") && n == 2) {
        m_fakeBid = value("I");
        m_fakeTcid = value("F");
        if (digitsOnly(m_fakeBid) && digitsOnly(m_fakeTcid))
            drawCard();
        else
            reject();
        return;
    }
    switch (plan) {
    case Plan::Join:
        addMember(bid, cid.isNull() ? QStringLiteral("") : cid);
        break;
    case Plan::Pay:
        // Both payment kinds reach the pay screen as a money payment.
        m_transType = QStringLiteral("T");
        consume({kind, number});
        break;
    case Plan::Points:
        m_transType = QStringLiteral("P");
        consumePoints(number);
        break;
    case Plan::None:
        showPage(scanned);
        break;
    }
}

void ScanDispatch::addMember(const QString &bid, const QString &cid)
{
    if (bid.isNull())
        return;
    hud::showLoading(kWorking);
    LMMemberCardAPI::scanningBusinessAgentWithBID(
        bid, cid, this,
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            m_home->cardSection()->loadCardList();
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
    if (ISNull::isNilOfSender(shop) || ISNull::isNilOfSender(card) || ISNull::isNilOfSender(data)) {
        isAddMember(shop);
        return;
    }
    auto trans = std::make_shared<TransInfo>(TransInfo::initWithBusInfo(
        BusInfo::initWithDic(shop.toObject()), TransInfoData::initWithDic(data.toObject())));
    if (pf::intValue(trans->transInfoData.tstatus) != 0) {
        hud::showErrMsg(QStringLiteral("该交易已完成，无须重复交易"), 1.0);
        return;
    }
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
    if (!ISNull::isNilOfSender(oldCard))
        values.insert(QStringLiteral("oldCardInfo"), QVariant::fromValue(record<TempCardInfo>(oldCard)));
    push(QStringLiteral("FakeViewController"), values, false);
}

void ScanDispatch::tripartitePlatformTransWithSid(const QString &sid, const QString &bid,
                                                  const QString &urlResult)
{
    if (sid.isNull() || isBlank(sid) || isBlank(urlResult))
        return;
    hud::showLoading(QStringLiteral("正在处理..."));
    LMMemberCardAPI::transFromTripartitePlatformWithSid(
        sid, bid, this,
        [this, urlResult](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            const QString uid = replyrecord::text(reply.value(QLatin1String("uid"))).trimmed();
            if (uid.isEmpty())
                return;
            // The uid is escaped so that it stays one value of the page's query.
            const QString page =
                urlResult + QStringLiteral("&uid=") + QString::fromLatin1(QUrl::toPercentEncoding(uid));
            push(QStringLiteral("AgreementController"), {{QStringLiteral("websiteStr"), page}}, false);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}
