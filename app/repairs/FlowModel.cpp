/*
 * Maps the four JSON keys of a step onto their fields and hands any other key to BaseModel.
 */
#include "app/repairs/FlowModel.h"

QString *FlowModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"state_name", &state_name},
                                   {"content", &content},
                                   {"create_time", &create_time},
                                   {"state", &state}}))
        return f;
    return BaseModel::field(key);
}
