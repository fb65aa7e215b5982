// A scanned text through the classifier of scanned codes and its query parsing, with the build's hosts:
// the answer is always one of the kinds and the same for the same text; a door, partner or member-card
// kind only for a link to that host; the values a kind hands on are the ones it promises; the partner's
// page keeps the user's id as one value; and the query's pairs read back unchanged once escaped again.
#include "app/common/StringHelper.h"
#include "app/home/ScannedCode.h"
#include "fuzz/FuzzSupport.h"

#include <QStringList>
#include <QUrl>

using fuzzsupport::require;
using Kind = ScannedCode::Kind;

namespace {

bool isLinkTo(const QUrl &url, const QString &host)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") &&
           url.host().compare(host, Qt::CaseInsensitive) == 0;
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Percent-encodes every byte outside the letters, digits and "-._~", so an '&', '=' or '+' inside
// a key or value cannot split a pair when the query is built again.
QString escaped(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void checkQuery(const QString &text)
{
    // A QMap holds one value per key in key order, and the rebuilt query lists its pairs in that
    // same order.
    const QMap<QString, QString> params = ScannedCode::getUrlParameters(text);
    QStringList pieces;
    for (auto it = params.begin(); it != params.end(); ++it)
        pieces << escaped(it.key()) + QLatin1Char('=') + escaped(it.value());
    require(ScannedCode::getUrlParameters(QStringLiteral("http://x/?") + pieces.join(QLatin1Char('&'))) ==
                params,
            "the query's pairs read back unchanged once escaped again");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The hosts are read once into a static and used for every input.
    static const ScannedCode::Hosts hosts = ScannedCode::Hosts::configured();
    // Bytes that are not valid UTF-8 are still turned into some text, so every input reaches the
    // classifier.
    const QString text = QString::fromUtf8(fuzzsupport::bytes(data, size));
    const ScannedCode code = ScannedCode::classify(text, hosts);

    require(int(code.kind) >= 0 && int(code.kind) < ScannedCode::kKindCount, "the code is one of the kinds");
    require(code == ScannedCode::classify(text, hosts), "the same text is always the same code");
    require((code.kind == Kind::Blank) == blank(text), "a blank scan is exactly a text of blanks");
    require(code.kind == Kind::Door || code.doorId.isEmpty(), "a door id only for a door link");

    // The check reads the text itself, in strict mode, and does not rely on the classifier; a door
    // link must also have a path that starts with "/dr/", in any case.
    const QUrl url(text, QUrl::StrictMode);
    const bool door =
        isLinkTo(url, hosts.door) && url.path().startsWith(QStringLiteral("/dr/"), Qt::CaseInsensitive);
    const bool partner = isLinkTo(url, hosts.partner);
    const bool memberCard = isLinkTo(url, hosts.memberCard);
    // Each kind is checked against the kind of link the text really is; Blank and Page make no
    // claim about the host.
    switch (code.kind) {
    case Kind::Blank:
    case Kind::Page:
        break;
    case Kind::Door:
        require(door && !blank(code.doorId), "a door id is not blank and comes from a door link");
        break;
    case Kind::InvalidDoor:
        require(door, "only a door link is an invalid door link");
        break;
    case Kind::Rejected:
        require(partner || memberCard, "only a partner or member-card code is refused");
        break;
    case Kind::Partner: {
        require(partner, "a partner code only for a link to the partner host");
        require(!blank(code.sid) && StringHelper::isNumText(code.bid), "a partner code has a sid and a bid");
        // The id holds '&', '=', '+', a space, non-Latin letters, '?' and '#', any of which could
        // split or end a query if left unescaped; reading "uid" back must give the whole id.
        const QString uid = QStringLiteral("u&uid=1+2 张?#");
        require(
            ScannedCode::getUrlParameters(ScannedCode::partnerPage(text, uid)).value(QStringLiteral("uid")) ==
                uid,
            "the partner's page keeps the user's id as one value");
        break;
    }
    case Kind::Coupon:
        require(memberCard && StringHelper::isNumText(code.bid) && !blank(code.couponId),
                "a coupon code names a merchant and a coupon");
        break;
    case Kind::Join:
        require(memberCard && StringHelper::isNumText(code.bid) &&
                    (code.cid.isNull() || StringHelper::isNumText(code.cid)),
                "a join code names a merchant and maybe a recommender, in digits");
        break;
    case Kind::Pay:
        require(memberCard && (code.payKind == u"T" || code.payKind == u"Q"), "a payment is a T or Q code");
        break;
    case Kind::Points:
        require(memberCard, "a points payment only for a member-card link");
        break;
    case Kind::TakeCard:
        require(memberCard && StringHelper::isNumText(code.bid) && StringHelper::isNumText(code.tcid),
                "a card to take names a merchant and a card in digits");
        break;
    }
    // The query round trip is checked for every kind, blank and page texts included.
    checkQuery(text);
    return 0;
}
