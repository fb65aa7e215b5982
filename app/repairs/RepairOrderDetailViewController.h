// "报修详情": the order detail of a public repair (`strType` "1", the public paths) or a personal repair
// ("3", the personal-repair paths; any other type asks no order). The rating button shows for a finished
// order (state "4") or one the shop closed (shop state "6"), and rates it with the screen's type.
#pragma once

#include "app/repairs/ComplaintRepairOrderDetail.h"

class RepairOrderDetailViewController : public ComplaintRepairOrderDetail {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
public:
    QString strType;

protected:
    Differences differences() const override
    {
        return {QStringLiteral("报修详情"), QStringLiteral("报修"), false, false};
    }
    Road road() const override
    {
        if (strType == QStringLiteral("1"))
            return Road::Public;
        return strType == QStringLiteral("3") ? Road::Personal : Road::None;
    }
    bool ratingShown(const ComplainDetailModel &order) const override
    {
        return order.state == QStringLiteral("4") || order.shop_state == QStringLiteral("6");
    }
    QString ratingType() const override { return strType; }
};
