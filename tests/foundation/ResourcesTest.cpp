/*
 * Checks the resources shipped with the build. The bundle folder is set and names a version, and
 * both string tables exist. The shipped databases have the expected columns in their tables, and
 * the search history, copied to documents, accepts an insert. Each named image exists at its 1x
 * point size and at double that as @2x. columnsOf reads a table's column names through SQLite for
 * the database checks.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sqlite3.h>

using pf::Bundle;

namespace {

// The columns of `table`, or none when the file does not open as a database.
QStringList columnsOf(const QString &path, const QString &table)
{
    sqlite3 *db = nullptr;
    QStringList columns;
    // Opened read-only, so inspecting a shipped database cannot change it, and a missing file
    // fails to open instead of creating an empty database, which gives an empty list.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &statement, nullptr) ==
            SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(statement) == SQLITE_ROW)
                columns << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        }
        // sqlite3_finalize accepts a null statement, so this runs even when prepare failed.
        sqlite3_finalize(statement);
    }
    // sqlite3_close accepts a null handle, and a failed open can still leave a handle to release,
    // so close runs on every path.
    sqlite3_close(db);
    return columns;
}

} // namespace

TEST(Resources, TheBuildsBundleIsFoundAndNamesTheVersion)
{
    ASSERT_FALSE(Bundle::folder().isEmpty());
    EXPECT_FALSE(Bundle::infoValue("CFBundleVersion").toString().isEmpty());
    EXPECT_FALSE(Bundle::pathForResource("strings/zh-Hans", "json").isEmpty());
    EXPECT_FALSE(Bundle::pathForResource("strings/ja", "json").isEmpty());
}

TEST(Resources, ShippedDatabasesAreBuiltFromTheirSql)
{
    const QStringList bankColumns = {"Bankid", "bankName", "bankCode", "bankImage", "bankDanRi", "bankDanBi"};
    // Both bank tables share the same six columns.
    EXPECT_EQ(columnsOf(Bundle::pathForResource("MobileBank", "sqlite"), "BankXing"), bankColumns);
    EXPECT_EQ(columnsOf(Bundle::pathForResource("MobileBank", "sqlite"), "BankChu"), bankColumns);
    EXPECT_EQ(columnsOf(Bundle::pathForResource("surrounding", "db"), "district"),
              QStringList({"districtid", "districtname", "cityid", "provinceid"}));

    // The history is written to, so it is used from its documents copy.
    const QString history = pf::Files::shippedFileInDocuments("SearchHistory.sqlite");
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(columnsOf(history, "searchTable"),
              QStringList({"searchid", "userID", "communityID", "communityName", "addressName"}));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(history.toUtf8().constData(), &db), SQLITE_OK);
    // Names only userID, so it succeeds only when the documents copy is writable and the other
    // columns accept being left out.
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO searchTable (userID) VALUES ('7')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST(Resources, NamedImagesAreDrawnAtBothScales)
{
    struct Case {
        const char *file;
        QSize points;
    };
    const Case cases[] = {{"ico_arrow", {8, 13}}, {"close", {27, 27}}, {"btnTimeChooseNormal", {21, 30}}};
    for (const Case &c : cases) {
        // A missing file gives a null QImage with an empty size, so a missing image fails the size
        // check instead of crashing.
        const QImage single(Bundle::pathForResource(QString("images/") + c.file, "png"));
        const QImage doubled(Bundle::pathForResource(QString("images/") + c.file + "@2x", "png"));
        EXPECT_EQ(single.size(), c.points) << c.file;
        // The @2x file must be exactly twice the point size in both dimensions, so close is 27x27
        // and 54x54.
        EXPECT_EQ(doubled.size(), c.points * 2) << c.file;
    }
}
