/*
 * Stores and reads the per-user pick history. Each public call opens the database, runs one
 * statement and closes it again. Inserting first deletes the user's rows for that community, so
 * each community appears once per user. Reads return rows ordered by searchid descending.
 * fetchAllSearchData caches the rows, and getUserNewCommunity takes only the first.
 */
#include "app/account/HomeDAO.h"

#include "app/common/ShippedDatabase.h"
#include "app/common/UserDefaultsHelper.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace {

// The same name serves both to locate the documents copy and to open the database.
const QString kFileName = QStringLiteral("SearchHistory.sqlite");

} // namespace

QString HomeDAO::filePath()
{
    return pf::Files::shippedFileInDocuments(kFileName);
}

QString HomeDAO::userID()
{
    return UserDefaultsHelper::getStringForKey(QStringLiteral("userId"));
}

bool HomeDAO::openDataBase()
{
    return ShippedDatabase::open(m_db, kFileName);
}

void HomeDAO::deleteTestList(const QString &communityID)
{
    // If the database cannot be opened, nothing is deleted and nothing is logged.
    if (!openDataBase())
        return;
    QString error;
    pf::SqliteStatement statement =
        m_db.prepare(QStringLiteral("delete from searchTable  where communityID = ? and userID = ?"), &error);
    // A failed prepare is logged, and the database is still closed below.
    if (!statement.isValid()) {
        pf::log("Error: failed to delete:testTable %@", error);
    } else {
        statement.bindText(1, communityID);
        statement.bindText(2, userID());
        if (statement.step(&error) == pf::SqliteStatement::Failed)
            pf::log("删除数据失败 %@", error);
        statement.finalize();
    }
    m_db.close();
}

void HomeDAO::insertSearchData(const QString &communityID, const QString &communityName,
                               const QString &communityAddress)
{
    // The delete opens and closes the database on its own, so it is opened again here.
    deleteTestList(communityID);
    if (!openDataBase())
        return;
    QString error;
    pf::SqliteStatement statement = m_db.prepare(
        QStringLiteral("insert into searchTable (userID, communityID, communityName, addressName) "
                       "values (?, ?, ?, ?)"),
        &error);
    const QStringList values = {userID(), communityID, communityName, communityAddress};
    bool bound = statement.isValid();
    for (int i = 0; bound && i < values.size(); ++i)
        bound = statement.bindText(i + 1, values.at(i).isNull() ? QString("") : values.at(i), &error);
    // Only Done counts as success; Row and Failed are both logged as an insert error.
    if (!bound || statement.step(&error) != pf::SqliteStatement::Done)
        pf::log("插入数据错误！%@", error);
    statement.finalize();
    m_db.close();
}

std::optional<QList<SearchSQLModel>> HomeDAO::fetchRows()
{
    if (!openDataBase())
        return std::nullopt;
    QString error;
    pf::SqliteStatement statement =
        m_db.prepare(QStringLiteral("select communityID, communityName, addressName from searchTable "
                                    "where userID = ? order by searchid desc"),
                     &error);
    if (!statement.isValid()) {
        pf::log("Error: failed to prepare statement with message:get testValue. %@", error);
        m_db.close();
        return std::nullopt;
    }
    statement.bindText(1, userID());
    QList<SearchSQLModel> rows;
    // The loop ends on Done or Failed alike, so a step error returns the rows read so far.
    while (statement.step(&error) == pf::SqliteStatement::Row)
        rows.append({statement.textColumn(0), statement.textColumn(1), statement.textColumn(2), {}});
    statement.finalize();
    m_db.close();
    return rows;
}

std::optional<QList<SearchSQLModel>> HomeDAO::fetchAllSearchData()
{
    std::optional<QList<SearchSQLModel>> rows = fetchRows();
    // On failure the previous `arrSearch` is kept as it was.
    if (rows)
        arrSearch = *rows;
    return rows;
}

std::optional<SearchSQLModel> HomeDAO::getUserNewCommunity()
{
    const std::optional<QList<SearchSQLModel>> rows = fetchRows();
    // A failed query and an empty history both give nullopt; otherwise the first row in
    // searchid-descending order is returned.
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->first();
}
