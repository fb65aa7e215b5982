// Finds bar codes and QR codes in a picture with ZBar.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

namespace pf {

enum class Symbology {
    QrCode,
    Ean13,
    Ean8,
    UpcA,
    UpcE,
    Isbn10,
    Isbn13,
    Interleaved2of5,
    Code39,
    Code93,
    Code128,
    DataBar,
    Pdf417
};

struct DecodedSymbol {
    Symbology symbology = Symbology::QrCode;
    QString typeName; // ZBar's name, e.g. "QR-Code", "I2/5"
    QString text;     // the content read as UTF-8 (Shift-JIS or Latin-1 where it is not valid UTF-8)
    QByteArray bytes; // the raw content bytes, for callers that read another encoding
};

class CodeReader {
public:
    // By default every symbology ZBar knows is on except Interleaved 2 of 5.
    CodeReader();
    static CodeReader qrOnly();

    void setEnabled(Symbology symbology, bool enabled);
    bool isEnabled(Symbology symbology) const { return m_enabled.contains(symbology); }

    // Symbols in the order ZBar reports them; an empty list for a null picture or nothing found.
    QList<DecodedSymbol> scan(const QImage &picture) const;

private:
    QSet<Symbology> m_enabled;
};

} // namespace pf
