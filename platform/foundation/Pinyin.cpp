/*
 * Maps a UTF-16 code unit to a lower-case pinyin initial. Ideographs in the range are looked up in
 * a table of atomic chars, one slot per code unit, filled on first request from an ICU
 * transliterator that is created under a mutex on first use; other units give their low byte.
 * firstInitial upper-cases the initial of the text's first unit.
 */
#include "platform/foundation/Pinyin.h"

#include <QMutex>
#include <array>
#include <atomic>
#include <memory>
#include <unicode/translit.h>

namespace pf {
namespace {

constexpr char16_t firstIdeograph = 0x4E00;
constexpr char16_t lastIdeograph = 0x9FA6;
constexpr char noReading = '#';

// Readings come from ICU's Han-Latin transliterator, one character at a time when first asked for, and
// are kept for the life of the process.
class Readings {
public:
    char initial(char16_t unit)
    {
        std::atomic<char> &slot = m_initials[unit - firstIdeograph];
        // Zero means not yet looked up; stored results are never zero. Two threads may look up the
        // same unit at once and both store their result.
        if (const char known = slot.load(std::memory_order_relaxed))
            return known;
        const char found = lookUp(unit);
        slot.store(found, std::memory_order_relaxed);
        return found;
    }

private:
    char lookUp(char16_t unit)
    {
        QMutexLocker lock(&m_mutex);
        // A failed creation leaves it null, so creation is tried again on each later lookup.
        if (!m_transliterator) {
            UErrorCode status = U_ZERO_ERROR;
            m_transliterator.reset(
                icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
            if (U_FAILURE(status))
                m_transliterator.reset();
        }
        if (!m_transliterator)
            return noReading;
        icu::UnicodeString reading(unit);
        m_transliterator->transliterate(reading);
        // An empty transliteration counts as no reading.
        const char16_t first = reading.length() > 0 ? reading.charAt(0) : 0;
        if (first >= u'a' && first <= u'z')
            return char(first);
        if (first >= u'A' && first <= u'Z')
            return char(first - u'A' + 'a');
        return noReading;
    }

    QMutex m_mutex;
    std::unique_ptr<icu::Transliterator> m_transliterator;
    // One zero-initialised slot per ideograph: 0x9FA6 - 0x4E00 + 1 = 20903.
    std::array<std::atomic<char>, lastIdeograph - firstIdeograph + 1> m_initials{};
};

Readings &readings()
{
    static Readings shared;
    return shared;
}

} // namespace

char Pinyin::initial(char16_t unit)
{
    if (unit >= firstIdeograph && unit <= lastIdeograph)
        return readings().initial(unit);
    // 'b' gives 'b'; U+0141 gives 0x41, 'A'.
    return char(unit & 0xFF);
}

QString Pinyin::firstInitial(const QString &text)
{
    if (text.isEmpty())
        return {};
    char letter = initial(text.front().unicode());
    // A code unit whose low byte is zero, such as U+0100, gives an empty text; '#' stays '#'.
    if (letter == 0)
        return {};
    if (letter >= 'a' && letter <= 'z')
        letter = char(letter - 'a' + 'A');
    return QString(QChar::fromLatin1(letter));
}

} // namespace pf
