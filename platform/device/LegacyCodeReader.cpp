/*
 * Wraps a CodeReader for the older reader screen. show scans a picture, replaces each QR symbol's
 * text with its Shift-JIS reading where that reading is valid, and emits every symbol in one
 * signal. The torch, zoom and control settings are plain state.
 */
#include "platform/device/LegacyCodeReader.h"

#include <QStringDecoder>

namespace pf {
namespace {

QString readAsOlderZBar(const DecodedSymbol &symbol)
{
    // Only QR codes are reread; other symbologies keep their decoded text.
    if (symbol.symbology != Symbology::QrCode)
        return symbol.text;
    bool ascii =
        std::all_of(symbol.bytes.begin(), symbol.bytes.end(), [](char c) { return uchar(c) < 0x80; });
    // Pure 7-bit content reads the same either way, so the decoder is skipped.
    if (ascii)
        return symbol.text;
    QStringDecoder shiftJis("Shift_JIS", QStringDecoder::Flag::Stateless);
    // Falls back to the decoded text when Qt offers no Shift-JIS codec.
    if (!shiftJis.isValid())
        return symbol.text;
    const QString read = shiftJis.decode(symbol.bytes);
    // Content that is not valid Shift-JIS keeps the original text.
    return shiftJis.hasError() ? symbol.text : read;
}

} // namespace

LegacyCodeReader::LegacyCodeReader(bool deviceHasTorch, QObject *parent)
    : QObject(parent), m_hasTorch(deviceHasTorch)
{}

void LegacyCodeReader::setTorchMode(TorchMode mode)
{
    // Without a torch every mode change is ignored, so the mode stays Off.
    if (!m_hasTorch)
        return;
    m_torchMode = mode;
    // A mode other than On or Off leaves the level as it was.
    if (mode == TorchMode::On)
        m_torchLevel = 1.0f;
    else if (mode == TorchMode::Off)
        m_torchLevel = 0.0f;
}

bool LegacyCodeReader::show(const QImage &picture)
{
    QList<DecodedSymbol> results = m_reader.scan(picture);
    // Nothing found emits no signal; the caller only sees false.
    if (results.isEmpty())
        return false;
    for (DecodedSymbol &symbol : results)
        symbol.text = readAsOlderZBar(symbol);
    emit finishedPicking(results);
    return true;
}

} // namespace pf
