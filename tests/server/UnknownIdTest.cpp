// The real halvio-server program answers a known route asked for an id its samples do not have as the
// operator would, an empty list or a refusal in words the app shows, never as an unknown route: a
// resident without a community (the app sends "(null)") asking for buildings, a district of no community.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>

TEST(UnknownIdTest, KnownRoutesAnswerAnIdTheyDoNotKnowInWords)
{
    ServerProgram program;
    const QString address = program.start({"--key", servertest::kKey, "--secret", servertest::kSecret});
    ASSERT_FALSE(address.isEmpty());
    const struct {
        const char *path;
        const char *reason; // the refusal's words; empty for a list
        const char *list;   // the list's key
        qsizetype rows;     // how many rows the list holds
    } cases[] = {
        {"/1.0/building?community_id=(null)", "小区不存在", "", 0},
        {"/1.0/building?community_id=9999", "小区不存在", "", 0},
        {"/1.0/build?community_id=(null)", "小区不存在", "", 0},
        {"/1.0/unit?skyvane_building=9999", "楼栋不存在", "", 0},
        {"/1.0/community?region_id=440104", "", "communitys", 0},
        // The ids the samples have answer their lists as before.
        {"/1.0/building?community_id=1001", "", "buildings", 2},
        {"/1.0/unit?skyvane_building=3001", "", "units", 2},
        {"/1.0/community?region_id=440106", "", "communitys", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const servertest::Reply reply = servertest::sendSigned(pf::HttpMethod::Get, address, c.path);
        EXPECT_EQ(reply.status, 200) << reply.text().toStdString();
        if (*c.reason) {
            EXPECT_EQ(reply.json["result"].toInt(), 1);
            EXPECT_EQ(reply.json["reason"].toString(), QString::fromUtf8(c.reason));
        } else {
            EXPECT_EQ(reply.json["result"].toInt(-1), 0);
            EXPECT_TRUE(reply.json[c.list].isArray());
            EXPECT_EQ(reply.json[c.list].toArray().size(), c.rows);
        }
    }
}
