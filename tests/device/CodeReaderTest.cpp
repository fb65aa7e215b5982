/*
 * Checks the barcode readers against pictures drawn by QrImageMaker. CodeReader must decode each
 * drawn QR text back to the same text and UTF-8 bytes, find nothing in blank or null images, and
 * honour which symbologies are enabled. LegacyCodeReader reports its results through
 * finishedPicking. There, text whose UTF-8 bytes also form valid Shift-JIS comes out as Shift-JIS
 * text, and the test checks that re-encoding it recovers the original.
 */
#include "platform/device/CodeReader.h"

#include "platform/device/LegacyCodeReader.h"
#include "platform/device/QrImageMaker.h"

#include <QPainter>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// A code drawn into a larger, camera-like frame: grey background, off centre.
QImage frameHolding(const QString &text)
{
    const QImage code = QrImageMaker::make(text, 6);
    // The frame is 200 px wider and 120 px taller than the code. Placed at (130, 40), the code has
    // margins of 130 left, 70 right, 40 top and 80 bottom.
    QImage frame(code.width() + 200, code.height() + 120, QImage::Format_RGB32);
    frame.fill(QColor(180, 180, 180));
    QPainter(&frame).drawImage(QPoint(130, 40), code);
    return frame;
}

} // namespace

TEST(CodeReader, ReadsBackWhatTheMakerDrew)
{
    const QString texts[] = {
        QStringLiteral("http://door.example/dr/12"),
        QStringLiteral("中文二维码 with Latin"),
        QStringLiteral("会员卡"), // its UTF-8 bytes are valid Shift-JIS too
        QStringLiteral("  blanks kept  "),
        QString(300, QLatin1Char('x')),
    };
    for (const QString &text : texts) {
        const auto symbols = CodeReader::qrOnly().scan(frameHolding(text));
        ASSERT_EQ(symbols.size(), 1) << text.toStdString();
        EXPECT_EQ(symbols[0].symbology, Symbology::QrCode);
        EXPECT_EQ(symbols[0].text, text);
        // Every text, including the one that is also valid Shift-JIS, decodes to its own text, and
        // the raw bytes are its UTF-8 form.
        EXPECT_EQ(symbols[0].bytes, text.toUtf8());
    }
}

TEST(CodeReader, FindsNothingInEmptyOrNullPictures)
{
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(CodeReader().scan(blank).isEmpty());
    EXPECT_TRUE(CodeReader().scan(QImage()).isEmpty());
    // An empty text gives a null picture rather than a code.
    EXPECT_TRUE(QrImageMaker::make(QString()).isNull());
}

TEST(CodeReader, InterleavedTwoOfFiveIsOffByDefaultAndQrOnlyReadsOnlyQr)
{
    CodeReader reader;
    EXPECT_FALSE(reader.isEnabled(Symbology::Interleaved2of5));
    EXPECT_TRUE(reader.isEnabled(Symbology::Ean13));
    EXPECT_TRUE(reader.isEnabled(Symbology::QrCode));

    CodeReader none = CodeReader::qrOnly();
    // With QR switched off, the QR-only reader has nothing enabled, so a visible code is missed.
    none.setEnabled(Symbology::QrCode, false);
    EXPECT_TRUE(none.scan(frameHolding(QStringLiteral("hidden"))).isEmpty());
}

TEST(LegacyCodeReader, ReadsEightBitContentAsShiftJisLikeTheOlderZBar)
{
    LegacyCodeReader reader(true);
    EXPECT_FALSE(reader.isSymbologyEnabled(Symbology::Interleaved2of5));
    QList<DecodedSymbol> results;
    QObject::connect(&reader, &LegacyCodeReader::finishedPicking,
                     [&](const auto &found) { results = found; });

    // Text whose UTF-8 bytes are also valid Shift-JIS.
    const QString chinese = QStringLiteral("会员卡");
    // show() returns true when a code is found, and the results arrive through finishedPicking.
    ASSERT_TRUE(reader.show(frameHolding(chinese)));
    ASSERT_EQ(results.size(), 1);
    EXPECT_NE(results[0].text, chinese);
    EXPECT_EQ(results[0].bytes, chinese.toUtf8());
    // The app's repair (Shift-JIS bytes read as UTF-8) gives the text back.
    QStringEncoder toShiftJis("Shift_JIS");
    // Re-encoding the decoded text to Shift_JIS restores the original bytes, and reading those as
    // UTF-8 gives the original text.
    EXPECT_EQ(QString::fromUtf8(QByteArray(toShiftJis.encode(results[0].text))), chinese);

    // Bytes that are no valid Shift-JIS stay UTF-8, as do plain ASCII ones.
    for (const QString &text : {QStringLiteral("中文"), QStringLiteral("plain")}) {
        ASSERT_TRUE(reader.show(frameHolding(text)));
        EXPECT_EQ(results[0].text, text);
    }

    QImage blank(100, 100, QImage::Format_RGB32);
    blank.fill(Qt::white);
    results.clear();
    // With no code found, show() returns false and emits nothing.
    EXPECT_FALSE(reader.show(blank));
    EXPECT_TRUE(results.isEmpty());
}
