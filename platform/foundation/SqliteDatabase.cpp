/*
 * Wraps one sqlite3 connection: open makes it, prepare hands out statements tied to it, and close
 * or the destructor frees it. A null handle means nothing is open.
 */
#include "platform/foundation/SqliteDatabase.h"

#include <sqlite3.h>

namespace pf {

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open(const QString &path, QString *error)
{
    close();
    const QByteArray file = path.toUtf8();
    const int code =
        sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK)
        return true;
    // sqlite3_open_v2 usually returns a handle even on failure, carrying the detailed message;
    // without one only the code's generic text is left. close then frees that handle.
    if (error)
        *error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    close();
    return false;
}

void SqliteDatabase::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

SqliteStatement SqliteDatabase::prepare(const QString &sql, QString *error)
{
    if (!m_db) {
        if (error)
            *error = QStringLiteral("no database is open");
        return SqliteStatement();
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        if (error)
            *error = lastErrorMessage();
        sqlite3_finalize(statement);
        return SqliteStatement();
    }
    // Text holding no statement, such as an empty string, prepares with a null statement, so an
    // invalid SqliteStatement comes back with no error set.
    return SqliteStatement(statement);
}

QString SqliteDatabase::lastErrorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

} // namespace pf
