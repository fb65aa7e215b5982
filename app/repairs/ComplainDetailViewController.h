// "投诉记录详情": the order detail of a complaint, asked on the public paths; only a finished complaint
// (state "4") shows the rating button, which rates it as type "2".
#pragma once

#include "app/repairs/ComplaintRepairOrderDetail.h"

class ComplainDetailViewController : public ComplaintRepairOrderDetail {
    Q_OBJECT
protected:
    Differences differences() const override
    {
        return {QStringLiteral("投诉记录详情"), QStringLiteral("投诉"), true, true};
    }
    Road road() const override { return Road::Public; }
    bool ratingShown(const ComplainDetailModel &order) const override
    {
        return order.state == QStringLiteral("4");
    }
    QString ratingType() const override { return QStringLiteral("2"); }
};
