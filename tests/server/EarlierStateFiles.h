// The state files earlier servers wrote (earlier-states/), for the tests that start today's server on a
// copy of one.
#pragma once

#include "platform/foundation/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace servertest {

// The path of the file `name` (such as "44b1d12.sqlite") of earlier-states.
inline QString earlierStateFile(const QString &name)
{
    return QDir(QStringLiteral(HALVIO_EARLIER_STATES)).filePath(name);
}

// Copies the file `name` of earlier-states to `path`, writable by its owner as the server left it (the
// checkout may have made it read-only); answers whether the copy was made.
inline bool copyEarlierState(const QString &name, const QString &path)
{
    return QFile::copy(earlierStateFile(name), path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// The form the state file at `path` says it is of (SQLite's user_version); -1 when it does not read.
inline int formOf(const QString &path)
{
    pf::SqliteDatabase reader;
    if (!reader.open(path))
        return -1;
    pf::SqliteStatement select = reader.prepare(QStringLiteral("pragma user_version"));
    return select.step() == pf::SqliteStatement::Row ? select.textColumn(0).toInt() : -1;
}

} // namespace servertest
