// One row of the community search history; the history fills the first three fields.
#pragma once

#include <QString>

struct SearchSQLModel {
    QString strCommunityID;
    QString strCommunityName;
    QString strAddressName;
    QString strUserID;

    friend bool operator==(const SearchSQLModel &, const SearchSQLModel &) = default;
};
