// One open SQLite file. Every operation answers whether it worked; a failure carries SQLite's message,
// so the caller decides what to log. The file is closed when the object goes away.
//
//   pf::SqliteDatabase db;
//   if (QString error; !db.open(path, &error)) ...
//   pf::SqliteStatement select = db.prepare("select name from t where id = ?", &error);
//   select.bindText(1, id);
//   while (select.step(&error) == pf::SqliteStatement::Row) names << select.textColumn(0);
#pragma once

#include "platform/foundation/SqliteStatement.h"

#include <QString>

struct sqlite3;

namespace pf {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Opens (or creates) the file for reading and writing. On failure the handle is closed again and
    // `error` says why. An open file is closed first.
    bool open(const QString &path, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // A statement that is not valid when the text cannot be prepared (or nothing is open); `error`
    // says why. Statements must be finalized, or go away, before the database.
    SqliteStatement prepare(const QString &sql, QString *error = nullptr);

    QString lastErrorMessage() const;

private:
    sqlite3 *m_db = nullptr;
};

} // namespace pf
