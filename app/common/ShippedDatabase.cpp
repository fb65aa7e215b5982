/*
 * Opens the shipped database at the path pf::Files gives, and logs and closes it on failure.
 */
#include "app/common/ShippedDatabase.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SqliteDatabase.h"

namespace ShippedDatabase {

bool open(pf::SqliteDatabase &db, const QString &fileName)
{
    const QString path = pf::Files::shippedFileInDocuments(fileName);
    QString error;
    // An empty path skips the open and is logged with an empty reason.
    if (path.isEmpty() || !db.open(path, &error)) {
        db.close();
        pf::log("数据库打开失败。%@", error);
        return false;
    }
    return true;
}

} // namespace ShippedDatabase
