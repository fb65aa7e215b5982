// The polls of the local server: a vote is counted once a resident in its own poll, whose options and
// counts the reply carries.
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

class PollTest : public servertest::SampleServerTest {
protected:
    QJsonObject vote(const QString &poll, const QJsonArray &items)
    {
        const QString chosen = QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
        return client.envelope("vote", "checked", {{"bid", "30001"}, {"vote_id", poll}, {"item_id", chosen}});
    }
    // "name votes" of each option, and the voters.
    static QStringList counts(const QJsonObject &reply)
    {
        QStringList found;
        for (const QJsonValue &item : reply.value("vote_item").toArray())
            found << item.toObject().value("item_name").toString() + ' ' +
                         item.toObject().value("votes").toString();
        found << reply.value("info").toObject().value("voted_users").toString();
        return found;
    }
};

} // namespace

TEST_F(PollTest, AVoteIsCountedOnceInItsOwnPoll)
{
    const QJsonObject first = vote("4001", {"1"});
    EXPECT_EQ(first.value("result").toInt(-1), 0);
    EXPECT_EQ(counts(first), (QStringList{"桂花拿铁 8", "南瓜丝绒 3", "栗子摩卡 2", "13"}))
        << "its own options, the shares adding up to the whole";

    struct Refusal {
        const char *what;
        QString poll;
        QJsonArray items;
    };
    const Refusal refusals[] = {
        {"a second vote", "4001", {"2"}},
        {"an unknown poll", "4999", {"1"}},
        {"an option of no poll", "4002", {"9"}},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.what);
        const QJsonObject reply = vote(r.poll, r.items);
        EXPECT_EQ(reply.value("result").toInt(), 1);
        EXPECT_FALSE(reply.value("reason").toString().isEmpty());
    }
    EXPECT_EQ(counts(vote("4002", {})), (QStringList{"桂花拿铁 7", "南瓜丝绒 3", "栗子摩卡 2", "12"}))
        << "a refused option counts nothing, and another poll keeps its own counts";

    // Another resident has a vote of his own.
    ASSERT_EQ(client.post("/1.0/customer/login", {{"username", "13900139000"}, {"password", "1"}}).status,
              200);
    EXPECT_EQ(counts(vote("4001", {"2"})), (QStringList{"桂花拿铁 8", "南瓜丝绒 4", "栗子摩卡 2", "14"}));
}
