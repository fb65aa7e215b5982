// The UnionPay stand-in's screen: the order's number and amount, "确认支付" and "取消".
#pragma once

#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/ui/ViewController.h"

namespace pf {

class StandInUnionPayScreen : public ViewController {
    Q_OBJECT
public:
    StandInUnionPayScreen(const UnionPayOrder &order, StandInUnionPayPlugin *plugin);

    void viewDidLoad() override;

private:
    UnionPayOrder m_order;
    StandInUnionPayPlugin *m_plugin; // not owned; outlives its screens
};

} // namespace pf
