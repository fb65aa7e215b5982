// Message digests of texts (their UTF-8 bytes) written in hexadecimal.
#pragma once

#include <QString>

namespace pf {

class Digest {
public:
    // MD5 of the UTF-8 bytes up to the first zero byte, as 32 lower-case digits.
    static QString md5Hex(const QString &text);
    // SHA-1 as 40 lower-case digits.
    static QString sha1Hex(const QString &text);
    // SHA-256 as 64 lower-case digits.
    static QString sha256Hex(const QString &text);
    // SHA-256 as 64 upper-case digits cut by hyphens into groups of 8, 4, 4, 4, 12, 12, 4, 4, 4 and 8.
    static QString sha256Grouped(const QString &text);
};

} // namespace pf
