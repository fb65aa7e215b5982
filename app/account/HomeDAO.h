// The history of communities the user picked, kept per user (the id stored under "userId") in
// "SearchHistory.sqlite" in the documents folder, copied from the shipped file the first time. Every
// value goes into its statement bound, so names are stored exactly as given. Failures are logged only.
#pragma once

#include "app/account/SearchSQLModel.h"
#include "platform/foundation/SqliteDatabase.h"

#include <QList>
#include <optional>

class HomeDAO {
public:
    // Records a pick: the user's rows with this community id go, then one row is inserted.
    void insertSearchData(const QString &communityID, const QString &communityName,
                          const QString &communityAddress);
    // The user's rows, newest first (also kept in `arrSearch`); none when the query cannot be prepared.
    std::optional<QList<SearchSQLModel>> fetchAllSearchData();
    std::optional<SearchSQLModel> getUserNewCommunity();
    void deleteTestList(const QString &communityID);

    bool openDataBase();
    // Empty when the shipped file could not be copied.
    static QString filePath();

    QList<SearchSQLModel> arrSearch;

private:
    static QString userID();
    std::optional<QList<SearchSQLModel>> fetchRows();

    pf::SqliteDatabase m_db;
};
