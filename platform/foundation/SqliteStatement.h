// One prepared SQLite statement: bind texts by position (from 1), step, read columns (from 0) as text or
// bytes, finalize. Made by SqliteDatabase::prepare; finalized when it goes away.
#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;

namespace pf {

class SqliteStatement {
public:
    enum StepResult { Row, Done, Failed };

    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt *statement) : m_statement(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_statement != nullptr; }

    // The text is stored as it is, whatever characters it holds; a null text binds SQL NULL.
    bool bindText(int index, const QString &value, QString *error = nullptr);
    StepResult step(QString *error = nullptr);
    // The column of the current row as text; a null text for SQL NULL or a column out of range.
    QString textColumn(int index) const;
    // The column's bytes as the file holds them, text not decoded; empty for SQL NULL or out of range.
    QByteArray bytesColumn(int index) const;
    int columnCount() const;
    void finalize();

private:
    QString errorMessage() const;

    sqlite3_stmt *m_statement = nullptr;
};

} // namespace pf
