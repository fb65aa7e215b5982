// Where the server keeps what residents change (orders, payments, addresses, repairs, bookings, coupons,
// red packets, door grants, message reads), so that a restart keeps it: one SQLite database with a row
// per kind of state routes, the kind's saved state as JSON text. A database opened on a file outlives
// the program; without a file it lives in memory and starts from the sample seeds every run.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

namespace pf {
class SqliteDatabase;
}

namespace server {

class StateStore {
public:
    StateStore();
    ~StateStore();
    StateStore(const StateStore &) = delete;
    StateStore &operator=(const StateStore &) = delete;

    // Opens `path` (created when absent; empty means a fresh database in memory) in place of the one
    // open now. A file that fails SQLite's integrity check, or that holds tables other than the store's
    // own, is refused. On failure the store is in memory again and the error says why.
    QString open(const QString &path);
    QString path() const { return m_path; }

    // What was saved for `kind`, in this run or an earlier one on the same file.
    std::optional<QJsonObject> load(const QString &kind);
    // What the database holds for `kind` as this store last read or wrote it, without asking the file
    // (which another program may hold locked); nothing when it never read or wrote the kind.
    std::optional<QJsonObject> written(const QString &kind) const;
    // Writes each kind's state that differs from what was written last, all in one transaction: either
    // the file takes every one of them or none; answers an error (SQLite's, without the file's path) or "".
    QString save(const QList<QPair<QString, QJsonObject>> &states);

private:
    QString checkIntegrity();
    QString checkTables();
    QString createTable();
    QString run(const QString &sql);

    std::unique_ptr<pf::SqliteDatabase> m_db;
    QString m_path;
    QHash<QString, QJsonObject> m_written; // what the database holds, as last read or written
};

} // namespace server
