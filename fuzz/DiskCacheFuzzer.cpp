// The bytes of a disk cache entry's file: it reads as the bytes it holds after the cache's header, or as
// absent; never anything else, and the next write replaces it.
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/DiskCache.h"

using fuzzsupport::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static pf::DiskCache cache(fuzzsupport::folder() + QStringLiteral("/cache/DiskCache"));
    const QString key = QStringLiteral("https://example.invalid/image.png");
    const QByteArray input = fuzzsupport::bytes(data, size);
    fuzzsupport::writeFile(cache.folder() + u'/' + pf::Digest::sha256Hex(key), input);

    const std::optional<QByteArray> entry = cache.data(key);
    constexpr qsizetype header = 16;
    if (entry)
        require(input.startsWith("HVDC0001") && *entry == input.mid(header),
                "an entry is what follows the header");
    require(cache.contains(key) == entry.has_value(), "an entry read once reads the same again");

    require(cache.set(key, QByteArrayLiteral("fresh"), 0), "the next write works");
    require(cache.data(key) == QByteArrayLiteral("fresh"), "the next write replaces the entry");
    return 0;
}
