// The neighbour page of the local server follows the resident's current community.
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

namespace {

class NeighbourRoutesTest : public servertest::SampleServerTest {
protected:
    // The heading of the page "/1.0/linli" names.
    QString heading()
    {
        // Gives a text that cannot match any heading when the URL is not on this server, so the
        // failure shows the URL.
        const QString url = client.post("/1.0/linli", {{"cid", "10001"}}).json.value("url").toString();
        if (!url.startsWith(server.baseUrl()))
            return "no page: " + url;
        // The base URL is cut off so that `send` gets only the path. The heading is the text
        // between the first <h3> and the </h3> after it.
        const QString page = client.send(pf::HttpMethod::Get, url.mid(server.baseUrl().size())).text();
        return page.section("<h3>", 1).section("</h3>", 0, 0);
    }
    void logIn(const QString &mobile)
    {
        ASSERT_EQ(client.post("/1.0/customer/login", {{"username", mobile}, {"password", "1"}}).status, 200);
    }
};

} // namespace

TEST_F(NeighbourRoutesTest, ThePageIsTheOneOfTheResidentsCurrentCommunity)
{
    EXPECT_EQ(heading(), "翠湖花园邻里圈");
    // The signed PUT switches the resident to community 1004, and the next page follows that
    // switch.
    ASSERT_EQ(client
                  .send(pf::HttpMethod::Put, servertest::signedPath("/1.0/customer/community"),
                        {{"community_id", "1004"}, {"build_id", "2005"}, {"room", "501"}})
                  .status,
              200);
    EXPECT_EQ(heading(), "望京花园邻里圈");
    // The second account sees its own community, and the first account, logged in again, still
    // sees its switched one, so each account keeps its own choice.
    logIn("13900139000");
    EXPECT_EQ(heading(), "天河公馆邻里圈") << "the second account's own community";
    logIn("13800138000");
    EXPECT_EQ(heading(), "望京花园邻里圈") << "the first account kept his switch";
}
