/*
 * Checks that LocalizedStrings, pointed at a scratch bundle folder, reads a per-language JSON
 * table and returns the key itself when the key is missing or maps to a value that is not text. A
 * language is accepted only when its table exists and parses. A refused language also drops the
 * table set before, so lookups fall back to the key. The bundle folder is cleared at the end so
 * later tests see the build's own bundle.
 */
#include "platform/foundation/LocalizedStrings.h"

#include "platform/foundation/Bundle.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using pf::Bundle;
using pf::LocalizedStrings;

TEST(LocalizedStrings, LooksKeysUpInTheLanguagesTableAndFallsBackToTheKey)
{
    const QString folder = testsupport::dataFolder() + "/bundle";
    QDir().mkpath(folder + "/strings");
    // Info.json is created beside the strings folder but left empty.
    QFile info(folder + "/Info.json");
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    QFile ja(folder + "/strings/ja.json");
    ASSERT_TRUE(ja.open(QIODevice::WriteOnly));
    ja.write(R"({"ShortInterval_M": "%d分", "count": 3})");
    ja.close();
    QFile broken(folder + "/strings/zh-Hans.json");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    Bundle::setFolder(folder);
    LocalizedStrings &strings = LocalizedStrings::shared();

    EXPECT_TRUE(strings.setLanguage("ja"));
    EXPECT_EQ(strings.language(), QString("ja"));
    EXPECT_EQ(strings.text("ShortInterval_M"), QString::fromUtf8("%d分"));
    EXPECT_EQ(strings.text("ShortInterval_HM"), QString("ShortInterval_HM"));
    // "count" maps to the number 3, so a value that is not text falls back to the key just like a
    // missing one.
    EXPECT_EQ(strings.text("count"), QString("count"));

    // Each refusal also drops the ja table set above: the lookup that gave the Japanese text now
    // gives the key. "../strings/ja" reaches an existing file through a relative path, yet it is
    // still refused.
    for (const char *language : {"zh-Hans", "fr", "../strings/ja", ""}) {
        EXPECT_FALSE(strings.setLanguage(language)) << language;
        EXPECT_EQ(strings.text("ShortInterval_M"), QString("ShortInterval_M")) << language;
    }
    Bundle::setFolder({});
}
