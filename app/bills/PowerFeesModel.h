// One electricity purchase of a meter card, a row of "powerFees". `status` is "0" unpaid, "1" paid, "99"
// completed, "98" cancelled or "96" failed; `create_time` is in seconds since 1970.
#pragma once

#include "app/common/BaseModel.h"

class PowerFeesModel : public BaseModel {
public:
    QString sn;
    QString status;
    QString meter;
    QString meter_address;
    QString customer_name;
    QString customer_id;
    QString amount;
    QString bank_pay;
    QString red_packet_pay;
    QString payment_id;
    QString recharge_code;
    QString interface_order;
    QString create_time;
    QString nid;

    // The list's title of the status: " 待付款", " 已付款", "交易成功", "订单已取消", "支付失败", or none.
    static QString statusText(const QString &status);
    // Whether the purchase is paid ("1" or "99"): only then has it a recharge code to ask for.
    static bool isPaid(const QString &status);
    // `create_time` written with `format` in the system time zone.
    static QString timeText(const QString &createTime, const QString &format);

protected:
    QString *field(const QString &key) override;
};
