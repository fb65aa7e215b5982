/*
 * Copies each known key of a reply object unchanged into its own QJsonValue member, and a key that
 * is absent leaves an undefined value. "id" lands in bid and "description" in descriptionM. text
 * turns any of these values into display text through ReplyText.
 */
#include "app/cashier/shop/GoodDetail.h"

#include "app/common/ReplyText.h"

#include <QVariant>

GoodDetail::GoodDetail(const QJsonObject &dic)
    : name(dic.value(QStringLiteral("name"))), bid(dic.value(QStringLiteral("id"))),
      category_id(dic.value(QStringLiteral("category_id"))), brief(dic.value(QStringLiteral("brief"))),
      descriptionM(dic.value(QStringLiteral("description"))),
      is_on_sale(dic.value(QStringLiteral("is_on_sale"))), note(dic.value(QStringLiteral("note"))),
      shop_price(dic.value(QStringLiteral("shop_price"))),
      market_price(dic.value(QStringLiteral("market_price"))),
      customer_price(dic.value(QStringLiteral("customer_price"))),
      is_cheap(dic.value(QStringLiteral("is_cheap"))), cheap_price(dic.value(QStringLiteral("cheap_price"))),
      start_cheap_time(dic.value(QStringLiteral("start_cheap_time"))),
      end_cheap_time(dic.value(QStringLiteral("end_cheap_time"))),
      goodImgUrl(dic.value(QStringLiteral("goodImgUrl"))), score(dic.value(QStringLiteral("score"))),
      shopAddress(dic.value(QStringLiteral("shopAddress"))), shopTel(dic.value(QStringLiteral("shopTel")))
{}

QString GoodDetail::text(const QJsonValue &value)
{
    // Delegates to ReplyText, so every field is formatted the same way.
    return ReplyText::of(value);
}
