/*
 * Maps an order's status text to its list label and detail sentence by a linear search of a
 * six-row table, giving an empty string for any status not in it.
 */
#include "app/merchants/OrderState.h"

#include <array>

namespace orderstate {

namespace {

struct State {
    const char *status;
    const char16_t *list;
    const char16_t *detail;
};

constexpr std::array<State, 6> kStates = {{
    {"0", u"状态：未处理", u"等待商家处理中"},
    {"1", u"状态：已确认", u"恭喜，您的订单已经确认"},
    {"2", u"状态：已完成", u"恭喜，您的订单已经完成"},
    {"-1", u"状态：已拒绝", u"您的订单已经被拒绝"},
    {"-2", u"状态：已过期", u"您的订单已经过期"},
    {"-3", u"状态：已取消", u"您的订单已经取消"},
}};

const State *find(const QString &status)
{
    for (const State &state : kStates) {
        // Compared exactly as text, so "00" or " 0" matches no row and yields empty strings.
        if (status == QLatin1String(state.status))
            return &state;
    }
    return nullptr;
}

} // namespace

QString listText(const QString &status)
{
    const State *state = find(status);
    return state ? QString::fromUtf16(state->list) : QString();
}

QString detailText(const QString &status)
{
    const State *state = find(status);
    return state ? QString::fromUtf16(state->detail) : QString();
}

} // namespace orderstate
