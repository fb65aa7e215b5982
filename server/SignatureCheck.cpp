/*
 * Checks signed request targets. refusal splits the target at the first "&sign=", takes the
 * signature up to the next '&', and passes the text before the marker to refusalOf both as sent
 * and percent-decoded. refusalOf requires "key", "ts" and "ve" query items, the fixed version, a
 * numeric ts, a known key, a matching MD5 and, once setClockWindow has given both a window and a
 * clock, a ts inside the window. Secrets are kept by key: the constructor adds the built-in pair
 * and accept adds more.
 */
#include "server/SignatureCheck.h"

#include "server/BodyDecoding.h"

#include <QCryptographicHash>

namespace server {

namespace {

const QString kSignMarker = QStringLiteral("&sign=");

// The last occurrence wins: for "key=a&key=b" it gives "b"; an absent name gives nullopt.
std::optional<QString> lastValue(const TextPairs &pairs, const QString &key)
{
    std::optional<QString> found;
    for (const auto &[name, value] : pairs) {
        if (name == key)
            found = value;
    }
    return found;
}

} // namespace

SignatureCheck::SignatureCheck(const ApiCredentials &builtIn)
{
    accept(builtIn);
}

void SignatureCheck::accept(const ApiCredentials &credentials)
{
    // An existing key gets its secret replaced; any number of keys can be accepted at once.
    m_secrets.insert(credentials.key, credentials.secret);
}

void SignatureCheck::setClockWindow(std::optional<int> seconds, std::function<qint64()> now)
{
    m_window = seconds;
    m_now = std::move(now);
}

QString SignatureCheck::signatureOf(const QString &signedText, const QString &secret)
{
    // For "/1.0/x?key=k&ts=5&ve=1.0.0" and secret "s", this hashes the UTF-8 of
    // "/1.0/x?key=k&ts=5&ve=1.0.0&secret=s". The hex is lower case, so an upper-case sign fails
    // the exact comparison in refusalOf.
    const QByteArray text = (signedText + QStringLiteral("&secret=") + secret).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QString SignatureCheck::refusal(const QString &target) const
{
    const qsizetype marker = target.indexOf(kSignMarker);
    // The marker includes '&', so "?sign=" is not found and the signature must follow other items.
    if (marker < 0)
        return QStringLiteral("请求缺少签名");
    const QString signedText = target.left(marker);
    const qsizetype signStart = marker + kSignMarker.size();
    // For "...&sign=ab12&page=2" the sign is "ab12", and "page=2" is not covered by it.
    const qsizetype signEnd = target.indexOf(QLatin1Char('&'), signStart);
    const QString sign = target.mid(signStart, signEnd < 0 ? -1 : signEnd - signStart);

    // The app hashes the path as it wrote it; on the wire, characters a URL cannot hold arrive
    // percent-encoded. Either form may be the one that was signed.
    const QString asSent = refusalOf(signedText, sign);
    if (asSent.isEmpty())
        return {};
    // The decoded form is tried only when it differs; if both forms fail, the reason for the
    // as-sent form is returned.
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(signedText.toUtf8()));
    if (decoded != signedText && refusalOf(decoded, sign).isEmpty())
        return {};
    return asSent;
}

QString SignatureCheck::refusalOf(const QString &signedText, const QString &sign) const
{
    const qsizetype question = signedText.indexOf(QLatin1Char('?'));
    if (question < 0)
        return QStringLiteral("请求缺少签名参数");
    const TextPairs items = decodeForm(signedText.mid(question + 1).toUtf8());
    const std::optional<QString> key = lastValue(items, QStringLiteral("key"));
    const std::optional<QString> ts = lastValue(items, QStringLiteral("ts"));
    const std::optional<QString> version = lastValue(items, QStringLiteral("ve"));
    if (!key || !ts || !version)
        return QStringLiteral("请求缺少签名参数");
    if (*version != kVersion)
        return QStringLiteral("接口版本不符：%1").arg(*version);
    bool numeric = false;
    // Anything that is not a whole number, the empty text included, is refused.
    const qint64 stamp = ts->toLongLong(&numeric);
    if (!numeric)
        return QStringLiteral("时间戳无效");
    const auto secret = m_secrets.constFind(*key);
    if (secret == m_secrets.cend())
        return QStringLiteral("未知的 key：%1").arg(*key);
    if (sign != signatureOf(signedText, *secret))
        return QStringLiteral("签名错误");
    // Runs only when both a window and a clock were set, and only after the signature matched.
    // With window 300, now 1000 and ts 650, the distance of 350 is refused.
    if (m_window && m_now && std::abs(m_now() - stamp) > *m_window)
        return QStringLiteral("时间戳超出允许范围");
    return {};
}

} // namespace server
