/*
 * Tests the SqliteDatabase and SqliteStatement wrapper. Bound text comes back unchanged through an
 * insert and a select, a null QString binds as SQL NULL and reads back null, and a column past the
 * result reads as null. Each failure returns false or Failed and fills the error text: preparing
 * before open, opening in a missing folder, bad SQL, a bind past the placeholders and a unique
 * violation. run prepares and steps a statement that must finish as Done.
 */
#include "platform/foundation/SqliteDatabase.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using pf::SqliteDatabase;
using pf::SqliteStatement;

namespace {

QString databasePath()
{
    return testsupport::dataFolder() + "/wrapper.sqlite";
}

// ASSERT inside a void helper leaves only the helper, not the calling test.
void run(SqliteDatabase &db, const QString &sql)
{
    QString error;
    SqliteStatement statement = db.prepare(sql, &error);
    ASSERT_TRUE(statement.isValid()) << error.toStdString();
    ASSERT_EQ(statement.step(&error), SqliteStatement::Done) << error.toStdString();
}

} // namespace

TEST(SqliteDatabase, BoundTextsComeBackUnchanged)
{
    SqliteDatabase db;
    QString error;
    ASSERT_TRUE(db.open(databasePath(), &error)) << error.toStdString();
    run(db, "create table t (id integer primary key, a text, b text)");

    // Quotes, text shaped like an injection, non-ASCII, empty text and a newline must each be
    // stored exactly as bound.
    const QStringList values = {"O'Brien", "a\"b; drop table t; --", "小区 ☃", "", "two\nlines"};
    for (const QString &value : values) {
        SqliteStatement insert = db.prepare("insert into t (a, b) values (?, ?)", &error);
        ASSERT_TRUE(insert.bindText(1, value, &error)) << error.toStdString();
        // A null QString binds as NULL, which reads back as a null QString.
        ASSERT_TRUE(insert.bindText(2, QString(), &error));
        ASSERT_EQ(insert.step(&error), SqliteStatement::Done) << error.toStdString();
    }

    SqliteStatement select = db.prepare("select a, b from t order by id", &error);
    QStringList read;
    SqliteStatement::StepResult result;
    while ((result = select.step(&error)) == SqliteStatement::Row) {
        read << select.textColumn(0);
        EXPECT_TRUE(select.textColumn(1).isNull());
        // The result has two columns; index 7 reads as null instead of failing.
        EXPECT_TRUE(select.textColumn(7).isNull());
    }
    EXPECT_EQ(read, values);
    EXPECT_EQ(result, SqliteStatement::Done);
}

TEST(SqliteDatabase, EveryFailureIsReportedToTheCaller)
{
    SqliteDatabase db;
    QString error;

    // Nothing open yet.
    EXPECT_FALSE(db.prepare("select 1", &error).isValid());
    EXPECT_FALSE(error.isEmpty());

    error.clear();
    // The folder does not exist, so open fails and the database stays closed.
    EXPECT_FALSE(db.open(testsupport::dataFolder() + "/missing-folder/x.sqlite", &error));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(db.open(databasePath(), &error));
    run(db, "create table u (k text unique)");

    error.clear();
    SqliteStatement bad = db.prepare("select x from nowhere", &error);
    EXPECT_FALSE(bad.isValid());
    EXPECT_TRUE(error.contains("nowhere")) << error.toStdString();
    // An invalid statement refuses to step or bind, returning Failed or false.
    EXPECT_EQ(bad.step(&error), SqliteStatement::Failed);
    EXPECT_FALSE(bad.bindText(1, "a", &error));

    SqliteStatement insert = db.prepare("insert into u values (?)", &error);
    error.clear();
    // Index 5 is past the single placeholder.
    EXPECT_FALSE(insert.bindText(5, "a", &error));
    EXPECT_FALSE(error.isEmpty());

    // The first insert of "same" succeeds; the second breaks the unique constraint, so step
    // returns Failed with an error.
    for (int i = 0; i < 2; ++i) {
        SqliteStatement again = db.prepare("insert into u values (?)", &error);
        // The error pointer can be left out of bindText.
        again.bindText(1, "same");
        error.clear();
        const SqliteStatement::StepResult result = again.step(&error);
        EXPECT_EQ(result, i == 0 ? SqliteStatement::Done : SqliteStatement::Failed);
        EXPECT_EQ(error.isEmpty(), i == 0) << error.toStdString();
    }
}
