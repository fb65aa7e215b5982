// Byte and text encodings: percent-encoding, Base64 and hexadecimal.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pf {

class Encoding {
public:
    // The UTF-8 bytes of `text` with every byte outside A-Z a-z 0-9 "-._~" (and outside `keep`, ASCII
    // characters a caller leaves as they are, such as "/" for a whole path) written as "%XX", upper-case.
    static QString percentEncode(const QString &text, const QByteArray &keep = {});
    // Decodes "%XX" escapes as UTF-8, after turning "+" into a blank when `plusIsBlank`. None when an
    // escape is malformed or the bytes are not UTF-8.
    static std::optional<QString> percentDecode(const QString &text, bool plusIsBlank = false);

    static QString base64(const QByteArray &bytes);
    // None when `text` is not Base64.
    static std::optional<QByteArray> fromBase64(const QString &text);

    // Two lower-case hexadecimal digits per byte, in order.
    static QString hex(const QByteArray &bytes);
};

} // namespace pf
