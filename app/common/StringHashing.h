// MD5 of a text: the digest of its UTF-8 bytes up to the first zero byte, as 32 lower-case hex digits.
// This is the digest of the request signature.
#pragma once

#include <QString>

class StringHashing {
public:
    static QString MD5Hash(const QString &text);
};
