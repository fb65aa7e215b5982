/*
 * Stands in for the UnionPay plug-in: startPay records each start and builds its screen, whose
 * buttons call pay or answer, and answer pops that screen and passes a result to the last start's
 * delegate. pay posts the order number and token to the gateway named by a setting and answers
 * with the reply body, or with kCancelled when no gateway is set or the request fails; m_paying is
 * true only while that request is out.
 */
#include "platform/device/StandInUnionPayPlugin.h"

#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/NavigationController.h"

#include <QXmlStreamReader>

namespace pf {

StandInUnionPayPlugin::StandInUnionPayPlugin() = default;

StandInUnionPayPlugin::~StandInUnionPayPlugin() = default;

ViewController *StandInUnionPayPlugin::startPay(int mode, const std::optional<QString> &orderXml,
                                                UnionPayPluginDelegate *delegate)
{
    // pay and answer always act on the last start, not on the one whose screen was tapped.
    m_starts.append(Start{mode, orderXml, delegate});
    m_screen = new StandInUnionPayScreen(UnionPayOrder::fromXml(orderXml.value_or(QString())), this);
    return m_screen;
}

void StandInUnionPayPlugin::answer(const QString &result)
{
    // The screen is popped without animation only while it is the top screen; once it is destroyed
    // the QPointer reads null and nothing is popped.
    if (NavigationController *navigation = m_screen ? m_screen->navigationController() : nullptr) {
        if (navigation->topViewController() == m_screen)
            navigation->popViewController(false);
    }
    if (!m_starts.isEmpty() && m_starts.last().delegate)
        m_starts.last().delegate->returnWithResult(result);
}

void StandInUnionPayPlugin::pay()
{
    if (m_starts.isEmpty() || m_paying)
        return;
    const QString gateway = SettingsStore::standard().string(kGatewaySetting).value_or(QString());
    if (gateway.isEmpty()) {
        pf::log("UnionPay stand-in: no gateway is set (%@)", kGatewaySetting);
        answer(kCancelled);
        return;
    }
    const UnionPayOrder order = UnionPayOrder::fromXml(m_starts.last().orderXml.value_or(QString()));
    if (!m_transport)
        m_transport = std::make_unique<HttpTransport>();
    // Set before sending and cleared in both callbacks; the screen's cancel button reads it
    // through isPaying.
    m_paying = true;
    m_transport->send(
        HttpMethod::Post, gateway, {{"orderNumber", order.orderNumber}, {"token", order.token}}, nullptr,
        [this](const HttpResponse &response) {
            m_paying = false;
            answer(QString::fromUtf8(response.body));
        },
        [this](const QString &, const HttpError &) {
            m_paying = false;
            answer(kCancelled);
        });
}

UnionPayOrder UnionPayOrder::fromXml(const QString &xml)
{
    UnionPayOrder order;
    QXmlStreamReader reader(xml);
    // Reading stops at the first XML error and keeps the fields read so far, so empty or broken
    // XML yields an order with empty fields.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("merchantOrderId"))
            order.orderNumber = reader.readElementText();
        else if (name == QLatin1String("merchantOrderAmt"))
            order.amount = reader.readElementText();
        else if (name == QLatin1String("orderToken"))
            order.token = reader.readElementText();
    }
    return order;
}

} // namespace pf
