// The pictures of the member-card samples: each merchant's cards, logo, coupons and card messages show
// pictures of their own, drawn at build time, so that no merchant appears under another's picture.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QJsonValue readJson(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).toVariant().toJsonValue();
}

// Every picture under "/files/" that an object carrying a merchant's "bid" names: picture → bid → where.
void collect(const QJsonValue &value, const QString &where, QMap<QString, QMap<QString, QString>> &byPicture)
{
    static const QRegularExpression picture(QStringLiteral("/files/([^/\"]+\\.(?:jpg|jpeg|png|gif|JPG))$"));
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collect(item, where, byPicture);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    const QString bid = object.value(QStringLiteral("bid")).toString();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const auto match = picture.match(it.value().toString()); match.hasMatch() && !bid.isEmpty())
            byPicture[match.captured(1)].insert(bid, where + ' ' + it.key());
        collect(it.value(), where, byPicture);
    }
}

TEST(SamplePicturesTest, EachMerchantsPicturesAreItsOwnAndDrawn)
{
    const QDir sample(QStringLiteral(HALVIO_SAMPLE_DIR));
    const QJsonObject drawn = readJson(sample.filePath("pictures/pictures.json")).toObject();
    QMap<QString, QMap<QString, QString>> byPicture;
    for (const char *name :
         {"membercards.json", "state/merchants.json", "state/coupons.json", "state/messages.json"}) {
        const QString file = QString::fromUtf8(name);
        collect(readJson(sample.filePath(file)), file, byPicture);
    }
    ASSERT_GE(byPicture.size(), 8);

    for (auto it = byPicture.begin(); it != byPicture.end(); ++it) {
        const std::string picture = it.key().toStdString();
        EXPECT_EQ(it.value().size(), 1)
            << picture << " shows for the merchants " << it.value().keys().join(", ").toStdString();
        // A gif, and the one picture named in capitals, are named on purpose and never drawn: the app loads
        // no gif picture and keeps its placeholder where a picture cannot be fetched.
        if (!it.key().endsWith(QStringLiteral(".gif")) && !it.key().endsWith(QStringLiteral(".JPG"))) {
            EXPECT_TRUE(drawn.contains(it.key()))
                << picture << " is named by " << it.value().first().toStdString() << " but not drawn";
        }
    }
}

} // namespace
