// The polls and events of the local server: a vote is counted once a resident in its own poll, whose
// options and counts the reply carries; a vote or an event reopened, from the message centre or among a
// card's messages, shows what its resident answered and what everyone did.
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

TEST_F(PollTest, AVoteOrEventReopenedShowsTheResidentsAnswer)
{
    // "is_join", the options chosen and the options' votes (a vote) or the members (an event).
    const auto detail = [](const QJsonObject &extinfo) {
        QStringList shown{extinfo.value("is_join").toString()};
        for (const QJsonValue &chosen : extinfo.value("voted_item").toArray())
            shown << chosen.toString();
        for (const QJsonValue &item : extinfo.value("item").toArray())
            shown << item.toObject().value("votes").toString();
        if (const QJsonValue members = extinfo.value("info").toObject().value("joinmembers");
            !members.isUndefined())
            shown << members.toString();
        return shown.join(' ');
    };
    const auto centre = [&](const char *id) {
        return detail(client.post("/1.0/parvel/messagecenterGetmsginfo", {{"msgID", id}})
                          .json.value("msg_extinfo")
                          .toObject());
    };
    // The card message of `id` on the merchant's first page.
    const auto card = [&](const QString &id) {
        const QJsonObject page = client.envelope("bizmessage", "getonlinecardmsg2",
                                                 {{"bid", "30001"}, {"last_id", "0"}, {"limits", "50"}});
        for (const QJsonValue &row : page.value("CardList").toArray()) {
            const QJsonObject extinfo = row.toObject().value("msg_extinfo").toObject();
            if (extinfo.value("info").toObject().value("id").toString() == id)
                return detail(extinfo);
        }
        return QString();
    };
    EXPECT_EQ(centre("4001"), "0 7 3 2");
    EXPECT_EQ(card("v1"), "0 0 0 0");
    EXPECT_EQ(card("e4"), "3 14") << "not answered yet";

    vote("4001", {"2"});
    vote("v1", {"i3"});
    EXPECT_EQ(client.envelope("events", "selected", {{"id", "e4"}, {"is_join", "1"}})
                  .value("info")
                  .toObject()
                  .value("joinmembers")
                  .toString(),
              "15");
    EXPECT_EQ(centre("4001"), "1 2 7 4 2");
    EXPECT_EQ(card("v1"), "1 i3 0 0 1");
    EXPECT_EQ(card("e4"), "1 15");

    // Another resident sees everyone's counts, and nothing of his own yet.
    ASSERT_EQ(client.logIn("13900139000"), 0);
    EXPECT_EQ(card("v1"), "0 0 0 1");
    EXPECT_EQ(card("e4"), "3 15");
    for (const QJsonObject &refused :
         {client.envelope("events", "selected", {{"id", "e99"}, {"is_join", "1"}}),
          client.envelope("events", "selected", {{"id", "e4"}, {"is_join", "2"}})}) {
        EXPECT_EQ(refused.value("result").toInt(), 1);
        EXPECT_FALSE(refused.value("reason").toString().isEmpty());
    }
    ASSERT_EQ(client.logIn("13800138000"), 0);
    client.envelope("events", "selected", {{"id", "e4"}, {"is_join", "0"}});
    EXPECT_EQ(card("e4"), "0 14") << "a resident who no longer joins is no longer counted";
}
