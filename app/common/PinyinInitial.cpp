/*
 * Passes the code unit as char16_t to the platform's pinyin initial lookup.
 */
#include "app/common/PinyinInitial.h"

#include "platform/foundation/Pinyin.h"

char firstLetterOfHanzi(ushort hanzi)
{
    return pf::Pinyin::initial(char16_t(hanzi));
}
