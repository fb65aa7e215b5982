// The reply to the channel request of a Tenpay channel: the gateway's payment token.
#pragma once

#include "app/common/BaseModel.h"

class WebPayModel : public BaseModel {
public:
    QString token_id;
    QString bargainor_id;

protected:
    QString *field(const QString &key) override;
};
