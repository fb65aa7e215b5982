#include "platform/device/CodeReader.h"

#include <QStringDecoder>
#include <zbar.h>

namespace pf {
namespace {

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
    return zbar::ZBAR_NONE;
}

constexpr Symbology allSymbologies[] = {
    Symbology::QrCode,  Symbology::Ean13,           Symbology::Ean8,   Symbology::UpcA,   Symbology::UpcE,
    Symbology::Isbn10,  Symbology::Isbn13,          Symbology::Code39, Symbology::Code93, Symbology::Code128,
    Symbology::DataBar, Symbology::Interleaved2of5, Symbology::Pdf417,
};

// UTF-8 where the bytes are valid UTF-8, else Shift-JIS where valid, else Latin-1.
QString textOf(const QByteArray &bytes)
{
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
    m_enabled.remove(Symbology::Interleaved2of5);
}

CodeReader CodeReader::qrOnly()
{
    CodeReader reader;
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
    if (picture.isNull() || m_enabled.isEmpty())
        return found;

    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width();
    const int height = grey.height();
    QByteArray luminance(qsizetype(width) * height, Qt::Uninitialized);
    for (int y = 0; y < height; ++y)
        memcpy(luminance.data() + qsizetype(y) * width, grey.constScanLine(y), size_t(width));

    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (Symbology symbology : allSymbologies) {
        if (m_enabled.contains(symbology))
            scanner.set_config(zbarType(symbology), zbar::ZBAR_CFG_ENABLE, 1);
    }
    // Raw bytes: ZBar's own guess reads UTF-8 that also happens to be valid Shift-JIS as Shift-JIS.
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    zbar::Image image(unsigned(width), unsigned(height), "Y800", luminance.constData(),
                      static_cast<unsigned long>(luminance.size()));
    if (scanner.scan(image) <= 0)
        return found;

    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
        DecodedSymbol decoded;
        const auto type = symbol->get_type();
        for (Symbology symbology : allSymbologies) {
            if (zbarType(symbology) == type)
                decoded.symbology = symbology;
        }
        decoded.typeName = QString::fromStdString(symbol->get_type_name());
        const std::string data = symbol->get_data();
        decoded.bytes = QByteArray(data.data(), qsizetype(data.size()));
        decoded.text = textOf(decoded.bytes);
        found.append(decoded);
    }
    image.set_data(nullptr, 0);
    return found;
}

} // namespace pf
