/*
 * Thin wrappers over Qt's percent, Base64 and hex codecs. percentDecode adds its own check of
 * every escape and a strict UTF-8 decode, answering none instead of a partly decoded text.
 */
#include "platform/foundation/Encoding.h"

#include <QStringDecoder>

namespace pf {
namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

QString Encoding::percentEncode(const QString &text, const QByteArray &keep)
{
    // The percent-encoded output is ASCII only, so reading it as Latin-1 is exact.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

std::optional<QString> Encoding::percentDecode(const QString &text, bool plusIsBlank)
{
    QByteArray encoded = text.toUtf8();
    if (plusIsBlank)
        encoded.replace('+', ' ');
    // Every "%" needs two hex digits after it: "100%", "%4" and "%zz" all give none.
    for (qsizetype i = encoded.indexOf('%'); i >= 0; i = encoded.indexOf('%', i + 1)) {
        if (i + 2 >= encoded.size() || !isHexDigit(encoded[i + 1]) || !isHexDigit(encoded[i + 2]))
            return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    // Stateless, so a lone or cut UTF-8 sequence such as "%FF" sets the error instead of waiting
    // for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

QString Encoding::base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> Encoding::fromBase64(const QString &text)
{
    // Characters outside Latin-1 become '?', which aborts decoding like any other non-Base64
    // character.
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(result.decoded);
}

QString Encoding::hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace pf
