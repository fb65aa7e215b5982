// The money rules every fee screen and cashier applies alike: the channel discount with its cut to two
// decimals, the red-packet field's edit check, the red-packet cap, the switch re-check, the pay name of
// an order red packets cover, and the single-payment limit of the UnionPay channel.
//
// The arithmetic is single precision on purpose: the server receives these amounts and may check them
// with the same rule, so a decimal rewrite would send other cents (4.20 × 0.98 → 4.12, 0.65 × 0.98 → 0.63).
#pragma once

#include <QString>
#include <optional>

namespace MoneyRules {

// A channel's discount factor from the text the server sent ("0.98", "1"). A text without a leading
// number (empty, "abc") or one that reads as infinite or not a number means no discount: 1.
float discountFactor(const QString &text);

// The discounted amount of one fee: the fee itself for a factor of exactly 1 (not cut), else the
// single-precision product with the third decimal's cent rule, cut to two decimals.
float countDiscountFee(float fee, float discount);

// `price` cut to `position` decimals toward negative infinity, from the shortest decimal text that
// reads back as `price` (55.50 × 0.98, held as 54.389999…, cuts to 54.39). The text has no trailing
// zeros: "98", "10.5", "-1.24".
QString notRounding(float price, int position);

// Whether the red-packet field accepts an edit that replaces `length` characters at `location` of
// `current` with `replacement`: a lone point while the field has none, else any text of digits with at
// most one point and two decimals.
bool acceptsRedPacketEdit(const QString &current, int location, int length, const QString &replacement);

// What the red-packet cap does when editing ends: the entry `entry`, the balance `balance` and the sum
// to pay `sum`. `fieldText`, when set, replaces the field's text; `hideChannels` hides the pay channels.
struct RedPacketCap {
    std::optional<QString> fieldText;
    bool hideChannels = false;
};
RedPacketCap capRedPacket(float entry, float balance, float sum);

// The switch's answer on the re-check before paying: true when the payment must be refused (the
// switch is now exactly "off" while it was on at opening and a red packet above 0 is entered).
bool refusesOnRecheck(const QString &verify, bool isSwitch, float redPacket);
inline const QString kRecheckRefusal = QStringLiteral("目前无法使用红包支付，请重新支付");

// The pay name handed to the cashier: "红包支付" when red packets cover the sum, else the channel's name.
inline const QString kRedPacketPayName = QStringLiteral("红包支付");
QString payName(bool coveredByRedPackets, const QString &channelName);

// The UnionPay channel refuses a single payment above 500 yuan (strictly, single precision).
inline const QString kUnionPayCode = QStringLiteral("unionpay");
inline const QString kUnionPayLimitMessage =
    QStringLiteral("您的支付额度超过手机银联支付单笔限额500元，请改用财付通快捷支付或者财付通余额支付，给您带"
                   "来的不便，敬请谅解。");
bool exceedsUnionPayLimit(float amount, const QString &channelCode);

// An amount with two decimals ("%.2f"), as amounts are handed over and shown.
QString twoDecimals(float amount);

} // namespace MoneyRules
