// What the search results tell the search page: a word searched again from the results, as typed.
#pragma once

#include <QString>

class SearchListDelegate {
public:
    virtual ~SearchListDelegate() = default;
    virtual void updateHistoryRecord(const QString &) {}
};
