// One result of the community search. "regions" is kept as the list it is: a result whose list is there
// but empty cannot be picked, one without the list can.
#pragma once

#include "app/common/BaseModel.h"

#include <QJsonArray>
#include <optional>

class SearchModel : public BaseModel {
public:
    static SearchModel withResult(const QJsonObject &result);

    QString oid;
    QString name;
    QString total;
    std::optional<QJsonArray> regions;

    // The elements of "regions" run together as texts, in list order; empty without the list.
    QString address() const;

protected:
    QString *field(const QString &key) override;
};
