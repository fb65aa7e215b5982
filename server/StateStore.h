// Where the server keeps what residents change (orders, payments, addresses, repairs, bookings, coupons,
// red packets, door grants, message reads), so that a restart keeps it: one SQLite database with a row
// per kind of state routes, the kind's saved state as JSON text. A database opened on a file outlives
// the program; without a file it lives in memory and starts from the sample seeds every run.
#pragma once

#include <QHash>
#include <QJsonObject>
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
    // Writes `state` for `kind` unless it equals what was written last; answers an error or "".
    QString save(const QString &kind, const QJsonObject &state);

private:
    QString checkIntegrity();
    QString checkTables();
    QString createTable();

    std::unique_ptr<pf::SqliteDatabase> m_db;
    QString m_path;
    QHash<QString, QJsonObject> m_written; // what the database holds, as last read or written
};

} // namespace server
