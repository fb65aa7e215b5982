/*
 * Checks that pf::log fills %@ placeholders and hands each line to the installed sink, and that a
 * redacted value is logged masked. A LogCapture takes over the sink for its scope and restores the
 * one it replaced when it ends.
 */
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

TEST(Log, LinesGoToTheInstalledSinkAndSecretsStayMasked)
{
    QStringList outer;
    pf::Log::Sink previous = pf::Log::setSink([&](const QString &line) { outer << line; });
    {
        pf::LogCapture capture;
        // The masked form keeps the first two and the last two characters: "1024#8f3a9c2e7b" is
        // logged as "10***7b".
        pf::log("cid = %@", pf::redacted("1024#8f3a9c2e7b"));
        pf::log("----------接口字段---%@------未发现----", "nick");
        EXPECT_EQ(capture.lines(),
                  QStringList({"cid = 10***7b", "----------接口字段---nick------未发现----"}));
        EXPECT_FALSE(capture.contains("8f3a9c"));
    }
    pf::log("after");
    EXPECT_EQ(outer, QStringList({"after"})) << "the capture restores the sink it replaced";
    // Puts back whatever sink was installed before this test.
    pf::Log::setSink(std::move(previous));
}
