/*
 * Classifies a scanned text with string and URL checks alone. classify drops blank text first,
 * then parses the text strictly as a URL, and anything that fails or has no scheme is a plain
 * page. A door link is recognised by host and path before the query is read, because its code
 * lives in the path. Every other kind needs a non-empty query from getUrlParameters and is then
 * routed by host to partnerCode or memberCardCode. Each helper returns a ScannedCode whose kind
 * says which fields are filled; the others stay default null strings.
 */
#include "app/home/ScannedCode.h"

#include "app/common/ScanHosts.h"
#include "app/common/StringHelper.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <optional>

namespace {

const QString kDoorPath = QStringLiteral("/dr/");

bool isBlankText(const QString &value)
{
    return value.trimmed().isEmpty();
}

// Whether `url` is an http or https link to `host` (letter case ignored).
bool isLinkTo(const QUrl &url, const QString &host)
{
    const QString scheme = url.scheme().toLower();
    // An empty configured host never matches, so leaving a host unset turns its kind off.
    return (scheme == u"http" || scheme == u"https") && !host.isEmpty() &&
           url.host().compare(host, Qt::CaseInsensitive) == 0;
}

std::optional<QString> decodePart(const QString &part)
{
    // "+" becomes a blank before percent decoding, so a literal plus must arrive as "%2B". Bytes
    // that are not valid UTF-8, such as "%FF", make the whole part undecodable.
    QString spaced = part;
    spaced.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QByteArray bytes = QByteArray::fromPercentEncoding(spaced.toUtf8());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

ScannedCode codeOfKind(ScannedCode::Kind kind)
{
    ScannedCode code;
    code.kind = kind;
    return code;
}

// A door link: what follows "/dr/" is the door's code.
ScannedCode doorCode(const QString &text, const QString &doorHost)
{
    const qsizetype authority = text.indexOf(QStringLiteral("://")) + 3;
    const qsizetype path = text.indexOf(QLatin1Char('/'), authority);
    QString id = text.mid(path + kDoorPath.size());
    id.remove(QStringLiteral("http://") + doorHost + kDoorPath, Qt::CaseInsensitive);
    // A link that ends at "/dr/", or has only blanks after it, is an invalid door.
    if (isBlankText(id))
        return codeOfKind(ScannedCode::Kind::InvalidDoor);
    ScannedCode code = codeOfKind(ScannedCode::Kind::Door);
    code.doorId = id;
    return code;
}

ScannedCode partnerCode(const QMap<QString, QString> &params)
{
    // A link to the partner host without sid is not a partner code, so it shows as a page.
    if (!params.contains(QStringLiteral("sid")))
        return codeOfKind(ScannedCode::Kind::Page);
    ScannedCode code = codeOfKind(ScannedCode::Kind::Partner);
    code.sid = params.value(QStringLiteral("sid"));
    code.bid = params.value(QStringLiteral("bid"), QStringLiteral(""));
    // sid must be non-blank and bid must pass StringHelper::isNumText; otherwise the code is
    // rejected rather than shown.
    if (isBlankText(code.sid) || !StringHelper::isNumText(code.bid))
        return codeOfKind(ScannedCode::Kind::Rejected);
    return code;
}

// The member-card platform's codes are told apart by their exact set of keys.
ScannedCode memberCardCode(const QMap<QString, QString> &params)
{
    const auto has = [&](const char *key) { return params.contains(QLatin1String(key)); };
    const auto value = [&](const char *key) { return params.value(QLatin1String(key)); };
    const auto digits = [&](const char *key) { return StringHelper::isNumText(value(key)); };
    // n counts distinct keys, so a repeated key counts once and keeps its last value.
    const qsizetype n = params.size();
    ScannedCode code;

    // B with COUPON is tested before B alone, and any extra key drops out of every branch into
    // Page. For example, "?B=7&C=3" is a join and "?B=7&C=3&X=1" is a page.
    if (has("B") && has("COUPON") && n == 2) {
        if (!digits("B") || isBlankText(value("COUPON")))
            return codeOfKind(ScannedCode::Kind::Rejected);
        code.kind = ScannedCode::Kind::Coupon;
        code.bid = value("B");
        code.couponId = value("COUPON");
    } else if (has("B") && (n == 1 || (has("C") && n == 2))) {
        if (!digits("B") || (has("C") && !digits("C")))
            return codeOfKind(ScannedCode::Kind::Rejected);
        code.kind = ScannedCode::Kind::Join;
        code.bid = value("B");
        // A present C is made non-null so handlerScan can tell "C given, maybe empty" from "no C"
        // by isNull.
        if (has("C")) {
            code.cid = value("C");
            if (code.cid.isNull())
                code.cid = QStringLiteral("");
        }
    } else if ((has("T") || has("Q")) && n == 1) {
        // Pay and Points take the number without any format check.
        code.kind = ScannedCode::Kind::Pay;
        code.payKind = has("T") ? QStringLiteral("T") : QStringLiteral("Q");
        code.number = value(has("T") ? "T" : "Q");
    } else if (has("P") && n == 1) {
        code.kind = ScannedCode::Kind::Points;
        code.number = value("P");
    } else if (has("I") && has("F") && n == 2) {
        if (!digits("I") || !digits("F"))
            return codeOfKind(ScannedCode::Kind::Rejected);
        code.kind = ScannedCode::Kind::TakeCard;
        code.bid = value("I");
        code.tcid = value("F");
    } else {
        code.kind = ScannedCode::Kind::Page;
    }
    return code;
}

} // namespace

ScannedCode::Hosts ScannedCode::Hosts::configured()
{
    return {ScanHosts::doorHost(), ScanHosts::partnerHost(), ScanHosts::memberCardDomain()};
}

ScannedCode ScannedCode::classify(const QString &text, const Hosts &hosts)
{
    if (isBlankText(text))
        return codeOfKind(Kind::Blank);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return codeOfKind(Kind::Page);
    // Doors are tested before the query is read, so a door link needs no query at all.
    if (isLinkTo(url, hosts.door) && url.path().startsWith(kDoorPath, Qt::CaseInsensitive))
        return doorCode(text, hosts.door);

    const QMap<QString, QString> params = getUrlParameters(text);
    // A link without usable pairs is a page even on a recognised host. That covers no "?", no
    // key=value piece, or a bad escape.
    if (params.isEmpty())
        return codeOfKind(Kind::Page);
    if (isLinkTo(url, hosts.partner))
        return partnerCode(params);
    if (isLinkTo(url, hosts.memberCard))
        return memberCardCode(params);
    return codeOfKind(Kind::Page);
}

QMap<QString, QString> ScannedCode::getUrlParameters(const QString &text)
{
    QMap<QString, QString> params;
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    if (question < 0)
        return params;
    // Split first, then decode each part, so an escaped "&" or "=" stays inside its value.
    static const QRegularExpression separators(QStringLiteral("[&?]"));
    for (const QString &piece : text.mid(question + 1).split(separators)) {
        // A piece with no "=" or with more than one is skipped. For example, "a=b=c" is dropped,
        // while "a=" gives key "a" with an empty value.
        const QStringList parts = piece.split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        const std::optional<QString> key = decodePart(parts.at(0));
        const std::optional<QString> value = decodePart(parts.at(1));
        // One undecodable part voids the whole query, not just its own pair.
        if (!key || !value)
            return {};
        params.insert(*key, *value);
    }
    return params;
}

// "&" is right here because classify returns Partner only when the text's query holds a sid.
QString ScannedCode::partnerPage(const QString &text, const QString &uid)
{
    // The uid is escaped so that it stays one value of the page's query.
    return text + QStringLiteral("&uid=") + QString::fromLatin1(QUrl::toPercentEncoding(uid));
}
