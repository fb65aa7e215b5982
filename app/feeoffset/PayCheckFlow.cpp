/*
 * Takes a plan order to its pay page and back for its screen. judgeIsCanClickWithOrderSn sends the
 * pay check and checkIsPaySucesses sends the result request, both through m_requests. Their
 * replies reach the screen's reponseDatas, which must pass them to handleReply. An "ok" check
 * opens the pay link in the web container and sets m_isShow, so the next viewWillAppear asks
 * whether the payment is done, and "预存完成" there sends the result request. A result of 1 stores the
 * offer page and its title, and the offer alert's "领取" opens that page.
 */
#include "app/feeoffset/PayCheckFlow.h"

#include "app/common/ISNull.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/shell/WebPages.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

#include <QUrl>

PayCheckFlow::PayCheckFlow(BaseViewController *screen, QString doneMessageEnding,
                           std::function<QString()> payLink)
    : QObject(screen), m_screen(screen), m_doneMessageEnding(std::move(doneMessageEnding)),
      m_payLink(std::move(payLink))
{}

QString PayCheckFlow::doneMessage() const
{
    return QStringLiteral(
               "预存成功请点击“预存完成”按钮\n预存过程中遇到问题或未完成预存，请点击“关闭”按钮重新支付") +
           m_doneMessageEnding;
}

void PayCheckFlow::judgeIsCanClickWithOrderSn(const QString &orderSn, bool parking)
{
    // A second tap while the check is on its way does nothing, so one tap opens one pay page.
    if (m_requests.isOut(CheckTag))
        return;
    // Kept for the result request sent after the resident returns from the pay page.
    m_orderSn = orderSn;
    // The parking flag picks the check path, and the order number is passed through api::pathValue
    // into it.
    send(CheckTag, PlanKind::payCheckPathFor(parking).arg(api::pathValue(orderSn)));
}

void PayCheckFlow::checkIsPaySucesses(const QString &orderSn)
{
    send(ResultTag, QStringLiteral("/1.0/activity/activityPayAnBangSafe?ordersn=") + api::pathValue(orderSn));
}

void PayCheckFlow::send(int tag, const QString &path)
{
    m_requests.send(tag, {.type = BaseViewController::Get, .path = path},
                    [this, tag](const QJsonObject &data) { m_screen->reponseDatas(data, tag); });
}

bool PayCheckFlow::handleReply(const QJsonObject &data, int tag)
{
    if (tag == CheckTag) {
        const QJsonValue answer = data.value(QStringLiteral("is_can_click"));
        // A non-string or missing answer counts as neither "ok" nor "no" and ends in the network
        // toast.
        m_isCanClick = answer.isString() ? answer.toString() : QString();
        if (m_isCanClick == QLatin1String("ok")) {
            // The pay link is asked for when the reply comes. With no usable link, openPage shows
            // the toast and m_isShow stays false, so there is no payment-done question on return.
            if (openPage(kPayPageTitle, m_payLink ? m_payLink() : QString()))
                m_isShow = true;
        } else if (m_isCanClick == QLatin1String("no")) {
            showAlert(QStringLiteral("温馨提示"), kAlreadyJoined, QStringLiteral("确定"), {}, {});
        } else {
            PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        }
        // Check replies are always consumed, whatever the answer.
        return true;
    }
    if (tag != ResultTag)
        return false;
    const QJsonValue ok = data.value(QStringLiteral("ok"));
    // A missing or null "ok" shows the network toast, not the failure toast.
    if (ok.isUndefined() || ok.isNull()) {
        PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        return true;
    }
    // Only 1 (success) and 0 (failure) are told apart; any other value shows the network toast.
    switch (pf::intValue(ok)) {
    case 1: {
        const QJsonValue url = data.value(QStringLiteral("url"));
        const QJsonValue message = data.value(QStringLiteral("msg"));
        m_anBangUrl = url.isString() ? url.toString() : QString();
        const QJsonValue title = data.value(QStringLiteral("title"));
        m_anBangTitle = title.isString() ? title.toString() : QString();
        // Stays false until "领取" opens the offer page.
        m_isComeBackWeb = false;
        // The url and title are stored in any case, but the alert shows only when both msg and url
        // are present.
        if (!ISNull::isNilOfSender(message) && !ISNull::isNilOfSender(url))
            showAnbangAlertView(pf::describe(message));
        break;
    }
    case 0:
        PlanTexts::toast(QStringLiteral("预存失败"), 1);
        break;
    default:
        PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        break;
    }
    return true;
}

void PayCheckFlow::viewWillAppear()
{
    if (!m_isShow)
        return;
    // Cleared first, so the question is asked once per visit to the pay page.
    m_isShow = false;
    showAlert(QStringLiteral("预存提示"), doneMessage(), QStringLiteral("关闭"), {QStringLiteral("预存完成")},
              [this](int index) {
                  // Only index 1, the "预存完成" button, sends the result request; "关闭" does nothing.
                  if (index == 1)
                      checkIsPaySucesses(m_orderSn);
              });
}

void PayCheckFlow::showAnbangAlertView(const QString &message)
{
    // Only the first offer's message is kept; later offers show that same text.
    if (!m_offerMessage)
        m_offerMessage = message;
    showAlert(QStringLiteral("提示"), *m_offerMessage, QStringLiteral("放弃"), {QStringLiteral("领取")},
              [this](int index) {
                  if (index == 1)
                      comeInInsurance();
              });
}

void PayCheckFlow::comeInInsurance()
{
    // Set before opening, even when openPage then refuses the link.
    m_isComeBackWeb = true;
    openPage(m_anBangTitle, m_anBangUrl);
}

bool PayCheckFlow::openPage(const QString &title, const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        return false;
    }
    std::unique_ptr<pf::ViewController> page = webpages::browser(title, url);
    // A null browser page returns false with no toast.
    if (!page)
        return false;
    m_screen->pushIfNavigated(std::move(page));
    return true;
}

pf::AlertView *PayCheckFlow::showAlert(const QString &title, const QString &message, const QString &cancel,
                                       const QStringList &others, std::function<void(int)> clicked)
{
    // The alert has no delegate; button taps reach the clicked callback with their index.
    auto *alert = new pf::AlertView(title, message, nullptr, cancel, others);
    alert->clicked = std::move(clicked);
    alert->show();
    // Only the last alert shown is tracked.
    m_shown = alert;
    return alert;
}
