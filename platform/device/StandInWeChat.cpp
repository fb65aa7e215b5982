/*
 * Stands in for WeChat: settings decide whether it is installed and can pay, and each pay request
 * is recorded. After openSheets, a request opens a sheet over the key window, tells the app it is
 * leaving and fetches the order by prepay id with a GET to the gateway; the sheet's pay button
 * POSTs the same id and cancel closes it. close tears the sheet down and, when returning, tells
 * the app it is back, with touches held for kSwitchSeconds around each switch.
 */
#include "platform/device/StandInWeChat.h"

#include "platform/device/StandInWeChatSheet.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/Window.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace pf {

namespace {

const QString kWeChatUnreachable = QStringLiteral("无法连接微信支付，请稍后再试");
// How long the phone takes to switch between the app and WeChat, either way: a touch meant for the side
// being left (the second tap of a double tap on the app's pay button or on WeChat's) reaches nothing.
constexpr double kSwitchSeconds = 0.4;

void holdTouchesWhileSwitching(Window *window)
{
    // The hold returned by holdTouches lives in the lambda's capture and is reset when the timer
    // fires kSwitchSeconds later.
    Scheduler::shared().after(kSwitchSeconds, window,
                              [hold = window->holdTouches()]() mutable { hold.reset(); });
}

// The gateway's reply: empty when it says yes ("result" 0), else its reason.
QString weChatGatewayRefusal(const HttpResponse &response, QJsonObject *reply)
{
    *reply = QJsonDocument::fromJson(response.body).object();
    // toInt(-1) makes a missing result count as a refusal, as does a body that is not a JSON
    // object; {"result":1} with no reason shows kWeChatUnreachable.
    if (reply->value(QStringLiteral("result")).toInt(-1) == 0)
        return {};
    const QString reason = reply->value(QStringLiteral("reason")).toString();
    return reason.isEmpty() ? kWeChatUnreachable : reason;
}

QString weChatGateway()
{
    const QString gateway =
        SettingsStore::standard().string(StandInWeChat::kGatewaySetting).value_or(QString());
    if (gateway.isEmpty())
        pf::log("WeChat stand-in: no gateway is set (%@)", StandInWeChat::kGatewaySetting);
    return gateway;
}

} // namespace

StandInWeChat::StandInWeChat() = default;

StandInWeChat::~StandInWeChat()
{
    delete m_sheet.data();
}

bool StandInWeChat::isInstalled() const
{
    return SettingsStore::standard().boolean(kInstalledSetting).value_or(true);
}

bool StandInWeChat::isSupported() const
{
    return isInstalled() && SettingsStore::standard().boolean(kCanPaySetting).value_or(true);
}

QString StandInWeChat::installUrl() const
{
    return SettingsStore::standard().string(kInstallUrlSetting).value_or(QString());
}

bool StandInWeChat::sendPayRequest(const WeChatPayRequest &request)
{
    m_requests.append(request);
    // The request is recorded even when WeChat counts as not installed; then nothing opens and
    // false is returned.
    if (!isInstalled())
        return false;
    // Before openSheets a request is only recorded and true returned.
    if (m_appSwitch)
        open(request);
    return true;
}

void StandInWeChat::openSheets(AppSwitch appSwitch)
{
    m_appSwitch = std::make_unique<AppSwitch>(std::move(appSwitch));
}

StandInWeChatSheet *StandInWeChat::sheet() const
{
    return m_sheet;
}

void StandInWeChat::open(const WeChatPayRequest &request)
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    // Still in WeChat: a sheet left open gives way to the new request's.
    close(false);
    // close(false) below skips the touch hold and the returning callback, since the app never came
    // back between the two requests.
    window->endEditing(true);
    m_sheet = new StandInWeChatSheet(this, window->bounds().size());
    m_prepayId = request.prepayId;
    window->addOverlay(m_sheet);
    holdTouchesWhileSwitching(window);
    if (m_appSwitch->leaving)
        m_appSwitch->leaving();
    lookUpOrder();
}

void StandInWeChat::lookUpOrder()
{
    const QString gateway = weChatGateway();
    if (gateway.isEmpty()) {
        m_sheet->showNote(kWeChatUnreachable);
        return;
    }
    // The callbacks capture this sheet rather than reading m_sheet, so a late reply for a replaced
    // sheet writes to that sheet, not the new one.
    StandInWeChatSheet *sheet = m_sheet;
    transport().send(
        HttpMethod::Get, gateway, {{QStringLiteral("prepayid"), m_prepayId}}, sheet,
        [sheet](const HttpResponse &response) {
            QJsonObject reply;
            const QString refusal = weChatGatewayRefusal(response, &reply);
            if (refusal.isEmpty())
                sheet->showOrder(reply.value(QStringLiteral("orderNumber")).toString(),
                                 reply.value(QStringLiteral("amount")).toString());
            else
                sheet->showNote(refusal);
        },
        [sheet](const QString &, const HttpError &) { sheet->showNote(kWeChatUnreachable); });
}

void StandInWeChat::pay()
{
    // hasOrder is set only by a successful lookup, so pay does nothing while the order is loading
    // or after the lookup failed.
    if (!m_sheet || m_paying || !m_sheet->hasOrder())
        return;
    const QString gateway = weChatGateway();
    if (gateway.isEmpty()) {
        m_sheet->showNote(kWeChatUnreachable);
        return;
    }
    m_paying = true;
    m_sheet->showNote(QStringLiteral("正在支付……"));
    transport().send(
        HttpMethod::Post, gateway, {{QStringLiteral("prepayid"), m_prepayId}}, m_sheet,
        [this](const HttpResponse &response) {
            m_paying = false;
            QJsonObject reply;
            const QString refusal = weChatGatewayRefusal(response, &reply);
            if (refusal.isEmpty())
                close(true);
            else
                m_sheet->showNote(refusal);
        },
        [this](const QString &, const HttpError &) {
            m_paying = false;
            m_sheet->showNote(kWeChatUnreachable);
        });
}

void StandInWeChat::cancel()
{
    if (!m_paying)
        close(true);
}

void StandInWeChat::close(bool returning)
{
    if (!m_sheet)
        return;
    StandInWeChatSheet *sheet = m_sheet;
    // m_sheet and m_paying are reset first, so pay, cancel and sheet() treat the sheet as gone
    // from here on.
    m_sheet = nullptr;
    m_paying = false;
    if (Window *window = sheet->window(); window && returning)
        holdTouchesWhileSwitching(window);
    // Its own button may be closing it.
    sheet->removeFromSuperview();
    sheet->deleteLater();
    if (returning && m_appSwitch && m_appSwitch->returning)
        m_appSwitch->returning();
}

HttpTransport &StandInWeChat::transport()
{
    // Created on first use and reused for every lookup and payment.
    if (!m_transport)
        m_transport = std::make_unique<HttpTransport>();
    return *m_transport;
}

} // namespace pf
