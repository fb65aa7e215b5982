#include "app/community/AreaNotifieModel.h"

bool AreaNotifieModel::hasKeyWord(const QString &keyword) const
{
    // The keyword is looked for as it is typed: no character of it has a special meaning.
    for (const QString *text : {&categoryName, &title, &contact})
        if (!text->isNull() && text->contains(keyword))
            return true;
    return false;
}

QString *AreaNotifieModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"categoryName", &categoryName},
                                   {"contact", &contact},
                                   {"create_time", &create_time},
                                   {"title", &title},
                                   {"total", &total}}))
        return f;
    return BaseModel::field(key);
}
