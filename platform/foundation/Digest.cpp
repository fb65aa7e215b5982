/*
 * Hashes the UTF-8 bytes of a text with QCryptographicHash and writes the digest in lower-case
 * hexadecimal. sha256Grouped reshapes that hex into upper-case hyphenated groups.
 */
#include "platform/foundation/Digest.h"

#include <QCryptographicHash>

namespace pf {
namespace {

QString hexDigest(const QByteArray &bytes, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

} // namespace

QString Digest::md5Hex(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Only MD5 cuts at a zero byte: "ab\0cd" hashes as "ab".
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    return hexDigest(bytes, QCryptographicHash::Md5);
}

QString Digest::sha1Hex(const QString &text)
{
    return hexDigest(text.toUtf8(), QCryptographicHash::Sha1);
}

QString Digest::sha256Hex(const QString &text)
{
    return hexDigest(text.toUtf8(), QCryptographicHash::Sha256);
}

QString Digest::sha256Grouped(const QString &text)
{
    const QString digits = sha256Hex(text).toUpper();
    QString grouped;
    qsizetype at = 0;
    // The lengths add up to 64, so every digit is used exactly once, in 10 groups with 9 hyphens.
    for (const int length : {8, 4, 4, 4, 12, 12, 4, 4, 4, 8}) {
        if (at > 0)
            grouped += u'-';
        grouped += digits.mid(at, length);
        at += length;
    }
    return grouped;
}

} // namespace pf
