// The pinyin initial of one UTF-16 code unit: for U+4E00…U+9FA6 the lower-case first letter of the
// character's Mandarin reading, for any other code unit its own low byte.
#pragma once

#include <QtGlobal>

char firstLetterOfHanzi(ushort hanzi);
