/*
 * Maps fourteen keys of a "powerFees" row onto the model's strings. It adds static helpers that
 * read a status or a creation-time string without needing a model instance. statusText and isPaid
 * compare exact strings, so a status with spaces or an unknown code gets no title and counts as
 * unpaid.
 */
#include "app/bills/PowerFeesModel.h"

#include "app/common/DateHelper.h"

QString *PowerFeesModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"sn", &sn},
                                   {"status", &status},
                                   {"meter", &meter},
                                   {"meter_address", &meter_address},
                                   {"customer_name", &customer_name},
                                   {"customer_id", &customer_id},
                                   {"amount", &amount},
                                   {"bank_pay", &bank_pay},
                                   {"red_packet_pay", &red_packet_pay},
                                   {"payment_id", &payment_id},
                                   {"recharge_code", &recharge_code},
                                   {"interface_order", &interface_order},
                                   {"create_time", &create_time},
                                   {"nid", &nid}}))
        return f;
    return BaseModel::field(key);
}

QString PowerFeesModel::statusText(const QString &status)
{
    // The titles for "0" and "1" begin with a space that is part of the shown text; the others do
    // not.
    if (status == QLatin1String("0"))
        return QStringLiteral(" 待付款");
    if (status == QLatin1String("1"))
        return QStringLiteral(" 已付款");
    if (status == QLatin1String("99"))
        return QStringLiteral("交易成功");
    if (status == QLatin1String("98"))
        return QStringLiteral("订单已取消");
    if (status == QLatin1String("96"))
        return QStringLiteral("支付失败");
    // Any other code returns an empty title.
    return QString();
}

bool PowerFeesModel::isPaid(const QString &status)
{
    return status == QLatin1String("1") || status == QLatin1String("99");
}

QString PowerFeesModel::timeText(const QString &createTime, const QString &format)
{
    return DateHelper::stringFromDate(pf::Date(createTime.toDouble()), format);
}
