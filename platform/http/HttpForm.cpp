/*
 * Builds form-encoded text by percent-encoding each key and value and joining the pairs with '&'
 * in list order. For a query, the result goes after '?' or '&'.
 */
#include "platform/http/HttpForm.h"

namespace pf {

QByteArray percentEncode(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QByteArray encodeForm(const HttpParams &params)
{
    QByteArray body;
    for (const auto &[key, value] : params) {
        if (!body.isEmpty())
            body += '&';
        body += percentEncode(key) + '=' + percentEncode(value);
    }
    return body;
}

QString appendQuery(const QString &url, const HttpParams &params)
{
    if (params.isEmpty())
        return url;
    const QChar separator = url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    // The encoded form is pure ASCII, so Latin-1 decoding keeps it byte for byte.
    return url + separator + QString::fromLatin1(encodeForm(params));
}

} // namespace pf
