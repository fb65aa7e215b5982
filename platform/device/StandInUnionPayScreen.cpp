#include "platform/device/StandInUnionPayScreen.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace pf {

StandInUnionPayScreen::StandInUnionPayScreen(const UnionPayOrder &order, StandInUnionPayPlugin *plugin)
    : m_order(order), m_plugin(plugin)
{
    setTitle(QStringLiteral("银联手机支付"));
}

void StandInUnionPayScreen::viewDidLoad()
{
    view()->setBackgroundColor(Color::hex(QStringLiteral("#f6f6f6")));
    // Fixed frames: every element is 280 wide at x 20, stacked downward from y 84.
    auto *heading = new Label(QRectF(20, 84, 280, 30), QStringLiteral("银联手机支付（演示）"));
    heading->setFont(Font::boldSystemFont(18));
    auto *number = new Label(QRectF(20, 124, 280, 24), QStringLiteral("订单号：") + m_order.orderNumber);
    auto *amount = new Label(QRectF(20, 152, 280, 24), QStringLiteral("金额：￥") + m_order.amount);
    for (Label *label : {number, amount})
        label->setFont(Font::systemFont(15));

    auto *pay = new Button(QRectF(20, 200, 280, 44));
    pay->setTitle(QStringLiteral("确认支付"));
    pay->setTitleColor(Color::whiteColor());
    pay->setBackgroundColor(Color::hex(QStringLiteral("#FF6600")));
    // Pay is not guarded here; the plug-in's pay ignores taps while a settlement is out.
    pay->addTarget(Control::TouchUpInside, [this](Control *) { m_plugin->pay(); });
    auto *cancel = new Button(QRectF(20, 256, 280, 44));
    cancel->setTitle(QStringLiteral("取消"));
    cancel->setTitleColor(Color::black());
    cancel->setBackgroundColor(Color::whiteColor());
    cancel->addTarget(Control::TouchUpInside, [this](Control *) {
        // Cancel is dropped while a settlement is out, so the delegate hears the gateway's reply
        // rather than kCancelled.
        if (!m_plugin->isPaying())
            m_plugin->answer(StandInUnionPayPlugin::kCancelled);
    });
    for (View *v : std::initializer_list<View *>{heading, number, amount, pay, cancel})
        view()->addSubview(v);
}

} // namespace pf
