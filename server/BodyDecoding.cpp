/*
 * Turns raw request bytes into fields: url-encoded forms are split on "&" and "=" and
 * percent-decoded, and multipart/form-data bodies are cut at the boundary named in the content
 * type into parts with their name, file name, type and bytes. The counting and checking functions
 * walk the same delimiters as the decoders without building strings, so a caller can size or vet a
 * body before decoding it. boundaryOf is shared by both multipart functions, so a content type it
 * rejects gives no parts and a count of 0.
 */
#include "server/BodyDecoding.h"

#include <QStringDecoder>
#include <QUrl>
#include <cctype>

namespace server {

namespace {

QString decodeComponent(QByteArray text)
{
    // "+" becomes a space before percent decoding, so "a+b%2B" reads "a b+" and an escaped plus
    // stays a plus.
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

QByteArray boundaryOf(const QByteArray &contentType)
{
    const QList<QByteArray> pieces = contentType.split(';');
    // Only the media type before the first ";" is compared, case-insensitively; any other type has
    // no boundary.
    if (pieces.isEmpty() || pieces.first().trimmed().toLower() != "multipart/form-data")
        return {};
    for (const QByteArray &piece : pieces.mid(1)) {
        const QByteArray item = piece.trimmed();
        if (!item.toLower().startsWith("boundary="))
            continue;
        // 9 is the length of "boundary=", so `boundary="x y"` leaves "x y" once the quotes are
        // stripped.
        QByteArray boundary = item.mid(9);
        if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
            boundary = boundary.mid(1, boundary.size() - 2);
        return boundary;
    }
    return {};
}

// The value of `name` in a header such as `form-data; name="a"; filename="b.jpg"`.
std::optional<QString> headerParameter(const QByteArray &header, const QByteArray &name)
{
    qsizetype at = 0;
    while ((at = header.indexOf(';', at)) >= 0) {
        // Only names right after a ";" (and its spaces) are matched, so a search for "name" never
        // matches inside "filename=".
        ++at;
        while (at < header.size() && header.at(at) == ' ')
            ++at;
        if (header.mid(at, name.size() + 1).toLower() != name + '=')
            continue;
        at += name.size() + 1;
        QByteArray value;
        if (at < header.size() && header.at(at) == '"') {
            const qsizetype end = header.indexOf('"', at + 1);
            if (end < 0)
                return std::nullopt;
            value = header.mid(at + 1, end - at - 1);
        } else {
            const qsizetype end = header.indexOf(';', at);
            value = header.mid(at, end < 0 ? -1 : end - at).trimmed();
        }
        // Turns the escapes for quote, CR and LF back into those characters; other percent
        // sequences stay as they are.
        value.replace("%22", "\"").replace("%0D", "\r").replace("%0A", "\n");
        return QString::fromUtf8(value);
    }
    return std::nullopt;
}

} // namespace

TextPairs decodeForm(const QByteArray &encoded)
{
    TextPairs pairs;
    for (qsizetype start = 0; start < encoded.size();) {
        qsizetype end = encoded.indexOf('&', start);
        if (end < 0)
            end = encoded.size();
        const QByteArray item = encoded.mid(start, end - start);
        start = end + 1;
        // Empty items from "&&" or a trailing "&" are dropped, so "a=1&&b" gives (a, 1), (b, "").
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            pairs.append({decodeComponent(item), QString()});
        else
            pairs.append({decodeComponent(item.left(equals)), decodeComponent(item.mid(equals + 1))});
    }
    return pairs;
}

qsizetype formItemCount(const QByteArray &encoded)
{
    qsizetype count = 0;
    for (qsizetype start = 0; start < encoded.size();) {
        qsizetype end = encoded.indexOf('&', start);
        if (end < 0)
            end = encoded.size();
        // Counts only non-empty items, matching decodeForm's skip: "a=1&&b=2&" gives 2.
        count += end > start;
        start = end + 1;
    }
    return count;
}

bool isWellFormedForm(const QByteArray &encoded)
{
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded.at(i) != '%')
            continue;
        // Both hex digits must exist and be hex: "%4" at the end or "%zz" anywhere fails.
        if (i + 2 >= encoded.size() || !std::isxdigit(uchar(encoded.at(i + 1))) ||
            !std::isxdigit(uchar(encoded.at(i + 2))))
            return false;
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder only records whether the decoded bytes are valid UTF-8; the text itself is
    // dropped.
    const QString text = decoder.decode(QByteArray::fromPercentEncoding(encoded));
    Q_UNUSED(text);
    return !decoder.hasError();
}

std::optional<QList<RecordedPart>> decodeMultipart(const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray boundary = boundaryOf(contentType);
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    const QByteArray nextDelimiter = "\r\n" + delimiter;

    QList<RecordedPart> parts;
    // Anything before the first delimiter is a preamble and is skipped.
    qsizetype at = body.indexOf(delimiter);
    if (at < 0)
        return std::nullopt;
    at += delimiter.size();
    while (true) {
        // After a delimiter, "--" closes the body and returns the parts so far; anything but CRLF
        // makes the body malformed.
        if (body.mid(at, 2) == "--")
            return parts;
        if (body.mid(at, 2) != "\r\n")
            return std::nullopt;
        at += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        if (headersEnd < 0)
            return std::nullopt;
        // The CRLF before the next delimiter belongs to the delimiter, not the data: in
        // "hi\r\n--B" the data is "hi".
        const qsizetype dataEnd = body.indexOf(nextDelimiter, headersEnd + 4);
        if (dataEnd < 0)
            return std::nullopt;

        RecordedPart part;
        // Header lines are split on LF alone; the CR left at each line end is removed by
        // trimmed().
        for (const QByteArray &line : body.mid(at, headersEnd - at).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = headerParameter(value, "name").value_or(QString());
                part.fileName = headerParameter(value, "filename").value_or(QString());
            } else if (name == "content-type") {
                part.contentType = QString::fromUtf8(value);
            }
        }
        part.data = body.mid(headersEnd + 4, dataEnd - headersEnd - 4);
        parts.append(part);
        at = dataEnd + nextDelimiter.size();
    }
}

qsizetype multipartPartCount(const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray boundary = boundaryOf(contentType);
    if (boundary.isEmpty())
        return 0;
    // Every part follows a delimiter; the closing delimiter ("--" after the boundary) opens none.
    const QByteArray delimiter = "--" + boundary;
    qsizetype parts = 0;
    for (qsizetype at = body.indexOf(delimiter); at >= 0; at = body.indexOf(delimiter, at + delimiter.size()))
        parts += body.mid(at + delimiter.size(), 2) != "--";
    return parts;
}

} // namespace server
