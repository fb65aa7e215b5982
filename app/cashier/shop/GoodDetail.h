// One goods of the shop in detail, copied from the top level of its reply; every value kept as the
// reply had it (numbers stay numbers) and shown through its text.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class GoodDetail {
public:
    GoodDetail() = default;
    explicit GoodDetail(const QJsonObject &dic);

    // The "%@" text of a value: a number's own digits, empty for an absent or null one.
    static QString text(const QJsonValue &value);

    QJsonValue name, bid, category_id, brief, descriptionM, is_on_sale, note, shop_price, market_price,
        customer_price, is_cheap, cheap_price, start_cheap_time, end_cheap_time, goodImgUrl, score,
        shopAddress, shopTel;
};
