/*
 * Scans pictures for codes through ZBar's C functions, which are looked up from a library loaded
 * on first use. zbarFunctions resolves the functions once per process and caches the result,
 * whether it succeeds or fails. scan turns the picture into packed 8-bit luminance and sets up a
 * scanner with only the enabled symbologies. It then runs the scanner and maps each symbol back to
 * a Symbology, with its text decoded by textOf. A CodeReader holds nothing but its set of enabled
 * symbologies.
 */
#include "platform/device/CodeReader.h"

#include "platform/foundation/LazyLibrary.h"

#include <QStringDecoder>
#include <memory>
#include <optional>
#include <type_traits>
#include <zbar.h>

namespace pf {
namespace {

// ZBar's C functions, from the library opened when the first picture is scanned: most starts never scan.
struct ZBarFunctions {
    // Each field has the exact pointer type of the ZBar function of the same name, so calls
    // through it are type-checked.
    decltype(&zbar::zbar_image_scanner_create) scannerCreate;
    decltype(&zbar::zbar_image_scanner_destroy) scannerDestroy;
    decltype(&zbar::zbar_image_scanner_set_config) scannerSetConfig;
    decltype(&zbar::zbar_image_create) imageCreate;
    decltype(&zbar::zbar_image_destroy) imageDestroy;
    decltype(&zbar::zbar_image_set_format) imageSetFormat;
    decltype(&zbar::zbar_image_set_size) imageSetSize;
    decltype(&zbar::zbar_image_set_data) imageSetData;
    decltype(&zbar::zbar_scan_image) scanImage;
    decltype(&zbar::zbar_image_first_symbol) firstSymbol;
    decltype(&zbar::zbar_symbol_next) nextSymbol;
    decltype(&zbar::zbar_symbol_get_type) symbolType;
    decltype(&zbar::zbar_get_symbol_name) symbolName;
    decltype(&zbar::zbar_symbol_get_data) symbolData;
    decltype(&zbar::zbar_symbol_get_data_length) symbolDataLength;
};

// Null when the library or one of its functions is missing: then nothing is ever found.
const ZBarFunctions *zbarFunctions()
{
    // Because this is a function-local static, the lookup runs once even with concurrent callers.
    // A failed lookup stays cached as nullopt, so a missing library is never retried.
    static const std::optional<ZBarFunctions> functions = []() -> std::optional<ZBarFunctions> {
        // The library object lives for the rest of the process, as long as the function pointers
        // taken from it.
        static LazyLibrary library(HALVIO_ZBAR_LIBRARY);
        ZBarFunctions f{};
// Each use looks up one function by its name and gives up on the first one missing, so the result
// is all or nothing.
#define HALVIO_ZBAR_FUNCTION(field, name)                                                                    \
    f.field = library.function<std::remove_pointer_t<decltype(f.field)>>(#name);                             \
    if (!f.field)                                                                                            \
        return std::nullopt;
        HALVIO_ZBAR_FUNCTION(scannerCreate, zbar_image_scanner_create)
        HALVIO_ZBAR_FUNCTION(scannerDestroy, zbar_image_scanner_destroy)
        HALVIO_ZBAR_FUNCTION(scannerSetConfig, zbar_image_scanner_set_config)
        HALVIO_ZBAR_FUNCTION(imageCreate, zbar_image_create)
        HALVIO_ZBAR_FUNCTION(imageDestroy, zbar_image_destroy)
        HALVIO_ZBAR_FUNCTION(imageSetFormat, zbar_image_set_format)
        HALVIO_ZBAR_FUNCTION(imageSetSize, zbar_image_set_size)
        HALVIO_ZBAR_FUNCTION(imageSetData, zbar_image_set_data)
        HALVIO_ZBAR_FUNCTION(scanImage, zbar_scan_image)
        HALVIO_ZBAR_FUNCTION(firstSymbol, zbar_image_first_symbol)
        HALVIO_ZBAR_FUNCTION(nextSymbol, zbar_symbol_next)
        HALVIO_ZBAR_FUNCTION(symbolType, zbar_symbol_get_type)
        HALVIO_ZBAR_FUNCTION(symbolName, zbar_get_symbol_name)
        HALVIO_ZBAR_FUNCTION(symbolData, zbar_symbol_get_data)
        HALVIO_ZBAR_FUNCTION(symbolDataLength, zbar_symbol_get_data_length)
#undef HALVIO_ZBAR_FUNCTION
        return f;
    }();
    return functions ? &*functions : nullptr;
}

zbar::zbar_symbol_type_t zbarType(Symbology symbology)
{
    switch (symbology) {
    case Symbology::QrCode:
        return zbar::ZBAR_QRCODE;
    case Symbology::Ean13:
        return zbar::ZBAR_EAN13;
    case Symbology::Ean8:
        return zbar::ZBAR_EAN8;
    case Symbology::UpcA:
        return zbar::ZBAR_UPCA;
    case Symbology::UpcE:
        return zbar::ZBAR_UPCE;
    case Symbology::Isbn10:
        return zbar::ZBAR_ISBN10;
    case Symbology::Isbn13:
        return zbar::ZBAR_ISBN13;
    case Symbology::Interleaved2of5:
        return zbar::ZBAR_I25;
    case Symbology::Code39:
        return zbar::ZBAR_CODE39;
    case Symbology::Code93:
        return zbar::ZBAR_CODE93;
    case Symbology::Code128:
        return zbar::ZBAR_CODE128;
    case Symbology::DataBar:
        return zbar::ZBAR_DATABAR;
    case Symbology::Pdf417:
        return zbar::ZBAR_PDF417;
    }
    // Reached only for a value outside the enum.
    return zbar::ZBAR_NONE;
}

// Every Symbology. scan uses this list both to enable symbologies in the scanner and to map
// reported types back.
constexpr Symbology allSymbologies[] = {
    Symbology::QrCode,  Symbology::Ean13,           Symbology::Ean8,   Symbology::UpcA,   Symbology::UpcE,
    Symbology::Isbn10,  Symbology::Isbn13,          Symbology::Code39, Symbology::Code93, Symbology::Code128,
    Symbology::DataBar, Symbology::Interleaved2of5, Symbology::Pdf417,
};

// UTF-8 where the bytes are valid UTF-8, else Shift-JIS where valid, else Latin-1.
QString textOf(const QByteArray &bytes)
{
    // Decoders are tried strictly in order. One that this Qt build cannot create is skipped, and
    // any invalid sequence sets hasError and moves on to the next. Latin-1 maps every byte, so the
    // last step always gives text.
    for (const char *encoding : {"UTF-8", "Shift_JIS"}) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            continue;
        const QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

} // namespace

CodeReader::CodeReader()
{
    for (Symbology symbology : allSymbologies)
        m_enabled.insert(symbology);
    // The default set is every symbology except Interleaved 2 of 5.
    m_enabled.remove(Symbology::Interleaved2of5);
}

CodeReader CodeReader::qrOnly()
{
    CodeReader reader;
    // Replaces the whole set rather than adding to it.
    reader.m_enabled = {Symbology::QrCode};
    return reader;
}

void CodeReader::setEnabled(Symbology symbology, bool enabled)
{
    if (enabled)
        m_enabled.insert(symbology);
    else
        m_enabled.remove(symbology);
}

QList<DecodedSymbol> CodeReader::scan(const QImage &picture) const
{
    QList<DecodedSymbol> found;
    // A null picture or an empty set returns before the library is ever loaded.
    const ZBarFunctions *z = picture.isNull() || m_enabled.isEmpty() ? nullptr : zbarFunctions();
    if (!z)
        return found;

    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width();
    const int height = grey.height();
    // Rows are copied one by one because QImage rows may be padded, while the Y800 format takes
    // exactly width × height bytes. The qsizetype cast keeps the product from overflowing int.
    QByteArray luminance(qsizetype(width) * height, Qt::Uninitialized);
    for (int y = 0; y < height; ++y)
        memcpy(luminance.data() + qsizetype(y) * width, grey.constScanLine(y), size_t(width));

    // ZBar's own destroy functions free the scanner and the picture on every return path.
    const std::unique_ptr<zbar::zbar_image_scanner_t, decltype(z->scannerDestroy)> scanner(z->scannerCreate(),
                                                                                           z->scannerDestroy);
    // Everything is switched off first, so only the chosen symbologies end up on.
    z->scannerSetConfig(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (Symbology symbology : allSymbologies) {
        if (m_enabled.contains(symbology))
            z->scannerSetConfig(scanner.get(), zbarType(symbology), zbar::ZBAR_CFG_ENABLE, 1);
    }
    // Raw bytes: ZBar's own guess reads UTF-8 that also happens to be valid Shift-JIS as Shift-JIS.
    z->scannerSetConfig(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    // The picture keeps pointing at our bytes, which outlive it; it frees nothing of them.
    const std::unique_ptr<zbar::zbar_image_t, decltype(z->imageDestroy)> image(z->imageCreate(),
                                                                               z->imageDestroy);
    z->imageSetFormat(image.get(), zbar::zbar_fourcc_parse("Y800"));
    z->imageSetSize(image.get(), unsigned(width), unsigned(height));
    z->imageSetData(image.get(), luminance.constData(), static_cast<unsigned long>(luminance.size()),
                    nullptr);
    // A result of zero means nothing was found, and a negative one means the scan failed; both
    // give an empty list.
    if (z->scanImage(scanner.get(), image.get()) <= 0)
        return found;

    for (const zbar::zbar_symbol_t *symbol = z->firstSymbol(image.get()); symbol;
         symbol = z->nextSymbol(symbol)) {
        DecodedSymbol decoded;
        const auto type = z->symbolType(symbol);
        // Maps the reported type back to a Symbology. A type not in the list keeps the default
        // QrCode, while typeName still names the real type.
        for (Symbology symbology : allSymbologies) {
            if (zbarType(symbology) == type)
                decoded.symbology = symbology;
        }
        decoded.typeName = QString::fromUtf8(z->symbolName(type));
        // The explicit length keeps every byte, zeros included.
        decoded.bytes = QByteArray(z->symbolData(symbol), qsizetype(z->symbolDataLength(symbol)));
        decoded.text = textOf(decoded.bytes);
        found.append(decoded);
    }
    return found;
}

} // namespace pf
