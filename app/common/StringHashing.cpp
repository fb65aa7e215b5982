/*
 * Hands the text to pf::Digest::md5Hex for its hex digest.
 */
#include "app/common/StringHashing.h"

#include "platform/foundation/Digest.h"

QString StringHashing::MD5Hash(const QString &text)
{
    return pf::Digest::md5Hex(text);
}
