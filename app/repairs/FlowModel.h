// One progress step of an order, from an entry of its "plan": the step's name as the server words it, its
// note, its time (seconds since 1970, may be empty) and its state code.
#pragma once

#include "app/common/BaseModel.h"

class FlowModel : public BaseModel {
public:
    QString state_name;
    QString content;
    QString create_time;
    QString state;

protected:
    QString *field(const QString &key) override;
};
