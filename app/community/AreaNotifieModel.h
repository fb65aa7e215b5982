// One community notice, from one element of "notifies". Every field is the reply value's text; a key the
// reply lacks leaves a null text.
#pragma once

#include "app/common/BaseModel.h"

class AreaNotifieModel : public BaseModel {
public:
    QString oid;
    QString categoryName;
    QString contact;
    QString create_time;
    QString title;
    QString total;

    // Whether `keyword` occurs, as plain text, in the category name, the title or the text.
    bool hasKeyWord(const QString &keyword) const;

protected:
    QString *field(const QString &key) override;
};
