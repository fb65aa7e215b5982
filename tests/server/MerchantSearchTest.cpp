// The card search of the local server: a keyword finds the merchants whose name or card holds it, in pages
// by cursor, and every merchant or card it lists opens with its details.
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The fixture's `client` and `server` come from servertest::SampleServerTest. `search` wraps the
// search route, and `names` reads a reply's merchant names in the order they were listed.
class MerchantSearchTest : public servertest::SampleServerTest {
protected:
    // Posts the keyword with a page size of 10 and the cursor `lastId`. The default "0" asks for
    // the first page. A reply's "last_id" is the cursor for the next page, or "0" when no page
    // follows.
    QJsonObject search(const QString &word, const QString &lastId = QStringLiteral("0"))
    {
        return client
            .post("/1.0/parvel/membercardSearch", {{"last_id", lastId}, {"pagesize", "10"}, {"skeys", word}})
            .json;
    }
    // If the reply has no "list", toArray() gives an empty array, so the result is an empty list
    // rather than an error.
    static QStringList names(const QJsonObject &reply)
    {
        QStringList found;
        for (const QJsonValue &entry : reply.value("list").toArray())
            found << entry.toObject().value("name").toString();
        return found;
    }
};

} // namespace

TEST_F(MerchantSearchTest, AKeywordFindsOnlyTheMerchantsThatHoldIt)
{
    // Expected names are in the order the server lists them, because comparing QStringLists checks
    // order. The empty case checks that a keyword matching nothing still answers result 0 with no
    // entries.
    const std::pair<const char *, QStringList> cases[] = {
        {"咖啡", {"金桂咖啡", "悠然咖啡1号店"}},
        {"花", {"花语花店", "阳光花艺1号店"}},
        {"力健年卡", {"力健健身"}}, // by the card's name
        {"游泳", {}},
    };
    for (const auto &[word, expected] : cases) {
        SCOPED_TRACE(word);
        const QJsonObject reply = search(QString::fromUtf8(word));
        // The -1 default makes a missing "result" fail instead of reading as 0.
        EXPECT_EQ(reply.value("result").toInt(-1), 0);
        EXPECT_EQ(names(reply), expected);
        // Each case finds fewer than ten merchants, so one page holds them all and no cursor
        // follows.
        EXPECT_EQ(reply.value("last_id").toString(), "0");
    }
    // Thirteen cards, ten a page.
    const QJsonObject first = search("卡");
    EXPECT_EQ(names(first).size(), 10);
    // 13 matches at 10 a page: the first page holds 10 and hands back cursor "10". Passing that
    // cursor returns the remaining 3, with "0" since nothing is left.
    EXPECT_EQ(first.value("last_id").toString(), "10");
    const QJsonObject second = search("卡", "10");
    EXPECT_EQ(names(second).size(), 3);
    EXPECT_EQ(second.value("last_id").toString(), "0");
}

TEST_F(MerchantSearchTest, EveryListedMerchantAndCardOpensWithItsDetails)
{
    // Both pages together give all thirteen entries, so every listed merchant is opened.
    QJsonArray listed = search("卡").value("list").toArray();
    for (const QJsonValue &entry : search("卡", "10").value("list").toArray())
        listed.append(entry);
    int held = 0;
    for (const QJsonValue &value : listed) {
        const QJsonObject entry = value.toObject();
        const QString name = entry.value("name").toString();
        SCOPED_TRACE(name.toStdString());
        const QString bid = entry.value("bid").toString();
        // The merchant route and the envelope shop route must both name the same merchant as the
        // search entry.
        const QJsonObject merchant = client.post("/1.0/parvel/membercardGet", {{"bid", bid}}).json;
        EXPECT_EQ(merchant.value("info").toObject().value("name").toString(), name);
        const QJsonObject shop = client.envelope("membercard", "getshopinfov3", {{"bid", bid}});
        EXPECT_EQ(shop.value("cardinfo").toObject().value("businessinfo").toObject().value("name").toString(),
                  name);
        // A "cardnum" of "0" marks a merchant whose card the resident does not hold, so there is
        // no card to open.
        if (entry.value("cardnum").toString() == "0")
            continue;
        // A held card opens by the card id the entry gives.
        ++held;
        const QJsonObject card = client.envelope(
            "membercard", "getcardinfo",
            {{"cardType", "online"}, {"cardID", entry.value("bizcard").toObject().value("cardid")}});
        EXPECT_EQ(card.value("result").toInt(-1), 0) << card.value("reason").toString().toStdString();
        EXPECT_EQ(card.value("Card").toObject().value("businessinfo").toObject().value("name").toString(),
                  name);
        EXPECT_EQ(card.value("Card").toObject().value("cardnum"), entry.value("cardnum"));
    }
    EXPECT_EQ(held, 1) << "金桂咖啡金卡 is the resident's";
    // Without a default, toInt() reads a missing result as 0, which would fail here too.
    EXPECT_EQ(client.envelope("membercard", "getcardinfo", {{"cardType", "online"}, {"cardID", "531001"}})
                  .value("result")
                  .toInt(),
              1)
        << "a card the resident does not hold";
}
