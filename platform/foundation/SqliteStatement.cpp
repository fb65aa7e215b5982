/*
 * Owns one sqlite3_stmt. Moves hand the pointer on and null the source, so exactly one object
 * finalizes it. Each call checks for a null statement first and reports through the optional error
 * text.
 */
#include "platform/foundation/SqliteStatement.h"

#include <sqlite3.h>

namespace pf {

SqliteStatement::~SqliteStatement()
{
    finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept : m_statement(other.m_statement)
{
    other.m_statement = nullptr;
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        // The old statement is finalized before the other's is taken, so it is not lost.
        finalize();
        m_statement = other.m_statement;
        other.m_statement = nullptr;
    }
    return *this;
}

bool SqliteStatement::bindText(int index, const QString &value, QString *error)
{
    if (!m_statement) {
        if (error)
            *error = QStringLiteral("the statement is not prepared");
        return false;
    }
    int code;
    if (value.isNull()) {
        code = sqlite3_bind_null(m_statement, index);
    } else {
        const QByteArray text = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because `text` goes away at the end
        // of this block. A null QString binds NULL, an empty one an empty text.
        code = sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (code == SQLITE_OK)
        return true;
    if (error)
        *error = errorMessage();
    return false;
}

SqliteStatement::StepResult SqliteStatement::step(QString *error)
{
    if (!m_statement) {
        if (error)
            *error = QStringLiteral("the statement is not prepared");
        return Failed;
    }
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return Row;
    case SQLITE_DONE:
        return Done;
    // Anything but a row or the end, busy included, is a failure carrying the connection's
    // message.
    default:
        if (error)
            *error = errorMessage();
        return Failed;
    }
}

QString SqliteStatement::textColumn(int index) const
{
    if (!m_statement || index < 0 || index >= columnCount())
        return QString();
    // The text is fetched before its byte count, and the count is used so embedded zero characters
    // are kept.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, index));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, index));
}

QByteArray SqliteStatement::bytesColumn(int index) const
{
    if (!m_statement || index < 0 || index >= columnCount())
        return QByteArray();
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, index));
    // A zero-length blob gives a null pointer, so it reads as empty, like NULL.
    return bytes ? QByteArray(bytes, sqlite3_column_bytes(m_statement, index)) : QByteArray();
}

int SqliteStatement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

void SqliteStatement::finalize()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    // Nulled after finalizing, so a second call or the destructor does nothing.
    m_statement = nullptr;
}

QString SqliteStatement::errorMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
}

} // namespace pf
