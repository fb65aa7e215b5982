/*
 * Keeps one shared SQLite handle to the district data and passes its opening, closing and each
 * query to the serial queue kQueue, so m_db is touched only from work on that queue. The shared
 * instance is built on the first call of shareSurroundingDB. Each district query collects its rows
 * as JSON objects inside the queued work and hands them back to the caller.
 */
#include "app/merchants/nearby/SurroundingDatabase.h"

#include "app/common/ShippedDatabase.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Shutdown.h"
#include "platform/foundation/SqliteStatement.h"

#include <QJsonObject>

SurroundingDatabase &SurroundingDatabase::shareSurroundingDB()
{
    // Closed on its queue at the shutdown point, while the queue still runs.
    static pf::EndsAtShutdown<SurroundingDatabase> database(
        [] { return std::make_unique<SurroundingDatabase>(); });
    return database.get();
}

SurroundingDatabase::SurroundingDatabase()
{
    pf::Scheduler::shared().runOnQueue(kQueue, [this] { ShippedDatabase::open(m_db, kFileName); });
}

SurroundingDatabase::~SurroundingDatabase()
{
    closeDatabase();
}

void SurroundingDatabase::closeDatabase()
{
    pf::Scheduler::shared().runOnQueue(kQueue, [this] { m_db.close(); });
}

QJsonArray SurroundingDatabase::selectDistrictWithProvinceid(const QString &provinceid, const QString &cityid)
{
    QJsonArray districts;
    // The lambda captures districts and both ids by reference, so it relies on runOnQueue having
    // run it before this function returns.
    pf::Scheduler::shared().runOnQueue(kQueue, [&] {
        QString error;
        pf::SqliteStatement statement = m_db.prepare(
            QStringLiteral(
                "select districtid, districtname from district where cityid = ? and provinceid = ? "
                "order by districtid asc"),
            &error);
        // When prepare or a bind fails without filling error, the database's own last message is
        // logged instead. The early return leaves districts empty.
        if (!statement.isValid() || !statement.bindText(1, cityid, &error) ||
            !statement.bindText(2, provinceid, &error)) {
            pf::log("Failure on line %@, error = %@, func = %@", __LINE__,
                    error.isEmpty() ? m_db.lastErrorMessage() : error, Q_FUNC_INFO);
            return;
        }
        // Rows are read until step reports anything but Row, so a step error ends the loop with
        // the rows gathered so far and is not logged.
        while (statement.step(&error) == pf::SqliteStatement::Row)
            districts.append(QJsonObject{{QStringLiteral("districtid"), statement.textColumn(0)},
                                         {QStringLiteral("districtname"), statement.textColumn(1)}});
    });
    return districts;
}
