// The sample code pictures drawn at build time: each reads back through ZBar as the text its list gives.
#include "platform/device/CodeReader.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// Reads codes.json as a map from picture name to text. Each name.png must scan as exactly one QR
// symbol with that text, free of '{'.
TEST(CodePictures, EveryPictureReadsBackAsItsListedText)
{
    const QDir folder(QStringLiteral(HALVIO_CODE_PICTURES_DIR));
    QFile index(folder.filePath(QStringLiteral("codes.json")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QJsonObject texts = QJsonDocument::fromJson(index.readAll()).object();
    ASSERT_FALSE(texts.isEmpty());

    QStringList listed;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        listed << it.key() + QStringLiteral(".png");
        const QImage picture(folder.filePath(it.key() + QStringLiteral(".png")));
        const auto symbols = pf::CodeReader::qrOnly().scan(picture);
        ASSERT_EQ(symbols.size(), 1) << it.key().toStdString();
        EXPECT_EQ(symbols[0].text, it.value().toString()) << it.key().toStdString();
        EXPECT_FALSE(symbols[0].text.contains(QLatin1Char('{'))) << it.key().toStdString();
    }
    // The folder's pictures must match the listed ones exactly, with none extra and none missing.
    // Sorting both makes the comparison independent of listing order.
    QStringList found = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    found.sort();
    listed.sort();
    EXPECT_EQ(found, listed);
    // The quoted entry keeps its blanks.
    EXPECT_EQ(texts.value(QStringLiteral("blank")).toString(), QStringLiteral("   "));
}
