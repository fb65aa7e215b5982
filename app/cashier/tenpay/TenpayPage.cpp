/*
 * Hands a Tenpay order to the screen registry as named values, one per field of TenpayOrder, each
 * under the field's own name.
 */
#include "app/cashier/tenpay/TenpayPage.h"

#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewController.h"

namespace TenpayPage {

std::unique_ptr<pf::ViewController> create(const TenpayOrder &order)
{
    // payType is passed as an integer and every other field as text.
    return pf::ScreenRegistry::shared().create(
        kScreen, {{QStringLiteral("payUrl"), order.payUrl},
                  {QStringLiteral("payType"), order.payType},
                  {QStringLiteral("SN"), order.SN},
                  {QStringLiteral("TenType"), order.TenType},
                  {QStringLiteral("strType"), order.strType},
                  {QStringLiteral("countPayStr"), order.countPayStr},
                  {QStringLiteral("strOrderTurePay"), order.strOrderTurePay},
                  {QStringLiteral("strOrderRedPacket"), order.strOrderRedPacket}});
}

} // namespace TenpayPage
