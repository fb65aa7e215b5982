/*
 * Tests the path helpers, recursive listing and extension matching, folder creation and removal,
 * the one-time copy of shipped files into documents, and resource lookup in the bundle.
 * FixtureBundle points Bundle at a folder the test owns for the life of the object. Tests that
 * ship files therefore work on their own copies and not the build's.
 */
#include "platform/foundation/Files.h"

#include "platform/foundation/Bundle.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using pf::Bundle;
using pf::Files;

namespace {

// Creates any missing parent folders first, so nested files are written in one call.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A bundle of the test's own, used in place of the build's until the test ends.
struct FixtureBundle {
    FixtureBundle()
    {
        writeFile(folder + "/Info.json", R"({"CFBundleVersion": "9.9"})");
        Bundle::setFolder(folder);
    }
    ~FixtureBundle() { Bundle::setFolder({}); }
    // Member initialisers run before the constructor body, so folder is set before Info.json is
    // written into it.
    const QString folder = testsupport::dataFolder() + "/fixture-bundle";
};

} // namespace

TEST(Files, JoinsPathsWithOneSlash)
{
    // Exactly one slash separates folder and item, whatever slashes either side carries. An empty
    // folder leaves the item as it is.
    EXPECT_EQ(Files::pathForItem("a.db", "/x/"), QString("/x/a.db"));
    EXPECT_EQ(Files::pathForItem("/a.db", "/x"), QString("/x/a.db"));
    EXPECT_EQ(Files::pathForItem("a.db", "/"), QString("/a.db"));
    EXPECT_EQ(Files::pathForItem("a.db", ""), QString("a.db"));
}

TEST(Files, FoldersLiveInTheAppsDataFolders)
{
    EXPECT_TRUE(Files::documentsFolder().startsWith(testsupport::dataFolder()));
    EXPECT_TRUE(QDir(Files::documentsFolder()).exists());
    EXPECT_TRUE(Files::cachesFolder().startsWith(testsupport::dataFolder()));
    EXPECT_NE(Files::documentsFolder(), Files::cachesFolder());
}

TEST(Files, ListsFilesAtAnyDepthAndMatchesExtensionsIgnoringCase)
{
    const QString root = testsupport::dataFolder() + "/tree";
    writeFile(root + "/a.txt", "a");
    writeFile(root + "/sub/b.PNG", "b");
    writeFile(root + "/sub/deeper/c.png", "c");
    // A folder named like a PNG checks that listing returns only files while extension matching
    // also returns folders.
    ASSERT_TRUE(Files::createFolder(root + "/empty/folder.png"));

    // Files are listed at any depth, relative to the root and in sorted order. Extension matching
    // ignores case and gives full paths, and a missing folder gives an empty list.
    EXPECT_EQ(Files::filesInFolder(root), QStringList({"a.txt", "sub/b.PNG", "sub/deeper/c.png"}));
    EXPECT_EQ(Files::pathsMatchingExtension("png", root),
              QStringList({root + "/empty/folder.png", root + "/sub/b.PNG", root + "/sub/deeper/c.png"}));
    EXPECT_TRUE(Files::filesInFolder(root + "/missing").isEmpty());
}

TEST(Files, CreatesRemovesAndTestsItems)
{
    const QString root = testsupport::dataFolder() + "/items";
    QString error;
    EXPECT_TRUE(Files::createFolder(root + "/a/b/c", &error)) << qPrintable(error);
    // Creating a folder that already exists succeeds again.
    EXPECT_TRUE(Files::createFolder(root + "/a/b/c"));
    writeFile(root + "/a/file", "x");
    // A path through an existing file cannot be created and fills in the error text.
    EXPECT_FALSE(Files::createFolder(root + "/a/file/d", &error));
    EXPECT_FALSE(error.isEmpty());

    EXPECT_TRUE(Files::exists(root + "/a/b/c"));
    EXPECT_FALSE(Files::exists(""));
    EXPECT_TRUE(Files::remove(root + "/a"));
    EXPECT_FALSE(Files::exists(root + "/a/file"));
    // Removal deletes the whole tree, so a second remove finds nothing and fails.
    EXPECT_FALSE(Files::remove(root + "/a"));
}

TEST(Files, CopiesAShippedFileToDocumentsOnceOnly)
{
    FixtureBundle bundle;
    writeFile(bundle.folder + "/Tables.sqlite", "shipped");
    // The shipped file is left read-only, yet the copy must open for writing.
    QFile::setPermissions(bundle.folder + "/Tables.sqlite", QFileDevice::ReadOwner);

    const QString copy = Files::shippedFileInDocuments("Tables.sqlite");
    ASSERT_EQ(copy, Files::pathInDocuments("Tables.sqlite"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_EQ(file.readAll(), QByteArray("shipped"));
    file.write(" and changed");
    file.close();

    QFile::setPermissions(bundle.folder + "/Tables.sqlite", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeFile(bundle.folder + "/Tables.sqlite", "a newer shipped file");
    // A newer shipped file changes nothing: the same path comes back with the edited copy, so the
    // copy is made only once.
    EXPECT_EQ(Files::shippedFileInDocuments("Tables.sqlite"), copy);
    QFile again(copy);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("shipped and changed"));

    // An unknown shipped file gives an empty path.
    EXPECT_EQ(Files::shippedFileInDocuments("Missing.sqlite"), QString());
}

TEST(Bundle, FindsResourcesInsideTheBundleOnly)
{
    FixtureBundle bundle;
    writeFile(bundle.folder + "/HomeList.json", "[]");
    writeFile(testsupport::dataFolder() + "/secret.json", "{}");

    EXPECT_EQ(Bundle::folder(), bundle.folder);
    EXPECT_EQ(Bundle::pathForResource("HomeList", "json"), bundle.folder + "/HomeList.json");
    EXPECT_EQ(Bundle::pathForResource("HomeList.json"), bundle.folder + "/HomeList.json");
    EXPECT_EQ(Bundle::pathForResource("Missing", "json"), QString());
    // A name that climbs out of the bundle is refused even though the file exists.
    EXPECT_EQ(Bundle::pathForResource("../secret", "json"), QString());
    // Info values come from the bundle's Info.json.
    EXPECT_EQ(Bundle::infoValue("CFBundleVersion").toString(), QString("9.9"));
}
