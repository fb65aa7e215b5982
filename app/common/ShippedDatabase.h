// The databases the app ships in its bundle are used from their copy in Documents, made on first use.
#pragma once

#include <QString>

namespace pf {
class SqliteDatabase;
} // namespace pf

namespace ShippedDatabase {

// Opens `db` on the Documents copy of the shipped file `fileName`. When it cannot, logs
// "数据库打开失败。" with the reason, leaves `db` closed and answers false.
bool open(pf::SqliteDatabase &db, const QString &fileName);

} // namespace ShippedDatabase
