// Screen QR codes: a square of the asked side at the screen's scale, whole-point modules centred in it,
// read back as the text they were made from.
#include "app/common/QrCode.h"

#include "platform/device/CodeReader.h"

#include <gtest/gtest.h>

TEST(QrCodeTest, DrawsWholePointModulesCentredInTheSide)
{
    const QString text = QStringLiteral("http://card.halvio.test/?B=31001&C=10001");
    const int modules = QrCode::modulesPerSide(text);
    ASSERT_EQ(modules, 29); // version 3 at level L holds these 40 bytes
    const pf::Image image = QrCode::image(text, 108);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSizeF(108, 108));
    EXPECT_EQ(image.qimage().width(), 216);
    // 108 ÷ 29 → 3-point modules: 87 points of code, 10.5 points of white on each side.
    const QImage pixels = image.qimage();
    EXPECT_EQ(pixels.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(pixels.pixelColor(21, 21), QColor(Qt::black)); // the finder pattern's corner
    EXPECT_EQ(pixels.pixelColor(21, 194), QColor(Qt::black)); // the lower finder pattern
    EXPECT_EQ(pixels.pixelColor(195, 195), QColor(Qt::white));
    const QList<pf::DecodedSymbol> read = pf::CodeReader::qrOnly().scan(pixels);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().text, text);
}

TEST(QrCodeTest, NothingForAnEmptyTextOrASideTooSmall)
{
    EXPECT_TRUE(QrCode::image(QString(), 108).isNull());
    EXPECT_TRUE(QrCode::image(QStringLiteral("http://card.halvio.test/?B=31001&C=10001"), 28).isNull());
    EXPECT_FALSE(QrCode::image(QStringLiteral("http://card.halvio.test/?B=31001&C=10001"), 29).isNull());
}
