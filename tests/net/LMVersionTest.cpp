/*
 * Checks LMVersion's two version requests: the update check sends the bundle version and type=ios
 * and has its reply screened, while the download address request sends neither parameter. The
 * routes are told apart by their registered query.
 */
#include "app/net/LMVersion.h"

#include "tests/net/NetFixture.h"

using server::ApiReply;

namespace {
class LMVersionTest : public NetFixture {};
} // namespace

TEST_F(LMVersionTest, VersionCheckSendsTheBundleVersionAndScreensTheReply)
{
    ASSERT_FALSE(LMVersion::bundleVersion().isEmpty());
    server.on("GET", "/1.0/version", ApiReply::json(json(R"({"result":0,"info":[{"version":"4.1"}]})")));
    server.on("GET", "/1.0/version?type=ios", ApiReply::failure(3, "已是最新版本"));

    const QString url = LMVersion::checkIfNewVersionBlockSuc(nullptr, suc(), failure());
    EXPECT_EQ(finish().message(), "已是最新版本");
    EXPECT_TRUE(url.startsWith(server.baseUrl() + "/1.0/version?version=" + LMVersion::bundleVersion() +
                               "&type=ios&"))
        << url.toStdString();
    const server::RecordedRequest &check = lastRequest();
    EXPECT_EQ(check.method, "GET");
    EXPECT_TRUE(check.signatureValid);
    EXPECT_EQ(check.queryValue("version"), LMVersion::bundleVersion());

    *outcome = {};
    LMVersion::getNewVersionUrlBlockSuc(nullptr, suc(), failure());
    ASSERT_TRUE(finish().succeeded());
    EXPECT_EQ(outcome->reply.toObject().value("info").toArray().at(0).toObject().value("version"), "4.1");
    // The download address request carries no type parameter, so it reaches the plain /1.0/version
    // route.
    EXPECT_FALSE(lastRequest().queryValue("type").has_value());
}
