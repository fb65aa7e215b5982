// The one reader of the district table "surrounding.db", shipped with the app and used from its copy in
// the documents folder (made on first use). Every query runs on the database's own serial queue of the
// scheduler; a district query waits for its answer, so it must not be asked from work already on that
// queue (it then runs in place). The shared one is closed at the shutdown point.
#pragma once

#include "platform/foundation/SqliteDatabase.h"

#include <QJsonArray>
#include <QString>

class SurroundingDatabase {
public:
    static inline const QString kFileName = QStringLiteral("surrounding.db");
    static inline const QString kQueue = QStringLiteral("surrounding.db");

    static SurroundingDatabase &shareSurroundingDB();

    // Opens the documents copy, copying the shipped file there first when it is missing.
    SurroundingDatabase();
    ~SurroundingDatabase();
    SurroundingDatabase(const SurroundingDatabase &) = delete;
    SurroundingDatabase &operator=(const SurroundingDatabase &) = delete;

    // The districts of the city, by ascending id: {"districtid": the id as text, "districtname"}. Both ids
    // are bound into the statement as given. Empty when there are none or the query fails (logged).
    QJsonArray selectDistrictWithProvinceid(const QString &provinceid, const QString &cityid);
    void closeDatabase();

private:
    pf::SqliteDatabase m_db;
};
