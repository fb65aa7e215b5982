/*
 * Lays out the three rules through TipsPage with a 100-point heading label; the second rule is
 * held to one line, while the first and third may wrap to two.
 */
#include "app/bills/RedBagRules.h"

#include "app/bills/TipsPage.h"

void RedBagRules::createBaseView(pf::View *view)
{
    TipsPage::layout(
        view, QStringLiteral("红包说明："), 100,
        {{QRectF(15, 94, 290, 35),
          QStringLiteral(
              " 1、红包可用于抵扣Halvio平台所有交易（不包含彩票、商旅服务、鲜花预订、虚拟充值）。")},
         {QRectF(15, 139, 290, 20), QStringLiteral("2、您可以在“我-我的红包”中可以查看红包余额。"), 1},
         {QRectF(15, 169, 290, 35), QStringLiteral("3、Lumora保留法律允许范围内对活动的解释权。")}});
}
