// Stand-in for the UnionPay plug-in. It records every start and gives a small screen with the order's
// number and amount from the XML and two buttons: "确认支付" settles the order on the plug-in gateway (its
// address is the setting "HALVIO_UNIONPAY_GATEWAY_URL") and answers with the gateway's result text;
// "取消" answers a failure code. Its screen closes as it answers, as the plug-in's does. While the gateway
// has not answered, both buttons do nothing, so a second tap cannot settle the order twice. Tests answer for
// it with `answer`.
#pragma once

#include "platform/device/UnionPayPlugin.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

namespace pf {

class HttpTransport;

class StandInUnionPayPlugin : public UnionPayPlugin {
public:
    struct Start {
        int mode = 0;
        std::optional<QString> orderXml;
        UnionPayPluginDelegate *delegate = nullptr;
    };

    static constexpr const char *kGatewaySetting = "HALVIO_UNIONPAY_GATEWAY_URL";
    // What the screen's cancel button answers.
    static constexpr const char *kCancelled = "<upomp><respCode>0001</respCode></upomp>";

    StandInUnionPayPlugin();
    ~StandInUnionPayPlugin() override;

    ViewController *startPay(int mode, const std::optional<QString> &orderXml,
                             UnionPayPluginDelegate *delegate) override;

    const QList<Start> &starts() const { return m_starts; }
    // Closes the last start's screen (popped when it is on top of its stack) and answers its delegate with
    // `result`, as the plug-in does when it closes.
    void answer(const QString &result);

    // Settles the last start's order on the gateway; the delegate gets the gateway's reply text, or
    // the failure code when the gateway is not set or cannot be reached. Does nothing while an earlier
    // settlement is out.
    void pay();
    // Whether a settlement is waiting for the gateway.
    bool isPaying() const { return m_paying; }

private:
    QList<Start> m_starts;
    QPointer<ViewController> m_screen;
    std::unique_ptr<HttpTransport> m_transport;
    bool m_paying = false;
};

// The order number and amount the stand-in's screen shows, read from the order XML.
struct UnionPayOrder {
    QString orderNumber;
    QString amount;
    QString token;
    static UnionPayOrder fromXml(const QString &xml);
};

} // namespace pf
