/*
 * Loads a fee-entry screen in steps. It asks the switch when switchOnLoad is set, fetches the
 * balance only when the switch is "on", and otherwise goes straight to loadScreenData. The channel
 * list then builds the FeeEntryPanel, whose closures route back into this controller. A pay tap
 * passes mayPay and, when the switch is on and red packets were entered, asks the switch again
 * with isPayOrStart set. That reply either refuses and leaves or hands over. rules() supplies each
 * screen's tags, paths and flags.
 */
#include "app/cashier/entry/FeeEntryViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/MoneyRules.h"
#include "app/shell/Blurb.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

FeeEntryViewController::FeeEntryViewController() = default;

FeeEntryViewController::~FeeEntryViewController() = default;

void FeeEntryViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    // The scroll view is 64 points shorter than the screen, starting under the title bar.
    m_scrollView =
        pf::add(view(), new pf::ScrollView(QRectF(0, scrollTop(), 320, pf::Screen::bounds().height() - 64)),
                {.background = AppColor::formBackground()});
    // Attaching here lets liftRedPacketField move this scroll view's content later.
    m_lift.attach(m_scrollView);
    setTitle(rules().title, true);
    // With reloadOnAppear the load runs in viewWillAppear instead, so it repeats each time the
    // screen shows; otherwise it runs once here.
    if (!rules().reloadOnAppear)
        startLoad();
}

void FeeEntryViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (rules().reloadOnAppear)
        startLoad();
}

void FeeEntryViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

qreal FeeEntryViewController::scrollTop() const
{
    // 64 on system 7.0 and later, 44 before.
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void FeeEntryViewController::startLoad()
{
    // Clearing the flag makes the next switch reply count as the load's answer, not as a pay
    // re-check.
    isPayOrStart = false;
    loadDefaultData();
    if (rules().switchOnLoad)
        getPropertySwitch();
}

void FeeEntryViewController::getPropertySwitch()
{
    // The reply comes to switchAnswered through the closure, not through reponseDatas.
    m_requests.send(rules().switchTag, {.type = Get, .path = rules().switchPath},
                    [this](const QJsonObject &data) { switchAnswered(data); });
}

void FeeEntryViewController::fetchCustomerBalance()
{
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/customerBalance")), {}, rules().balanceTag, Get);
}

void FeeEntryViewController::getUserDataPayment()
{
    addRequestOperation(signRequestURL(kChannelsPath), {}, rules().channelTag, Get);
}

void FeeEntryViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == rules().balanceTag) {
        // Going through toVariant turns a numeric balance into its text as well as a string one.
        strBalance = data.value(QStringLiteral("balance")).toVariant().toString();
        loadScreenData();
    } else if (tag == rules().channelTag) {
        buildPanel(data.value(QStringLiteral("payments")).toArray());
    } else {
        screenReply(data, tag);
    }
}

void FeeEntryViewController::switchAnswered(const QJsonObject &data)
{
    const QString verify = data.value(QStringLiteral("verify")).toString();
    // Set only by continuePay, so this reply is the re-check of a pay tap.
    if (isPayOrStart) {
        if (MoneyRules::refusesOnRecheck(verify, isSwitch, pf::floatValue(redPacketText()))) {
            toast(MoneyRules::kRecheckRefusal);
            leave();
            return;
        }
        // Passes true after a re-check; continuePay passes false when none was needed.
        handOver(true);
        return;
    }
    // Any verify other than "on", a missing one included, turns the switch off.
    isSwitch = verify == QStringLiteral("on");
    if (isSwitch)
        fetchCustomerBalance();
    else
        loadScreenData();
}

void FeeEntryViewController::buildPanel(const QJsonArray &channels)
{
    // A reload replaces the panel instead of stacking a second one; deleting through a null
    // QPointer does nothing.
    removePanel();
    m_panel =
        pf::add(m_scrollView, new FeeEntryPanel(panelTop(), channels, isSwitch, strBalance, rules().panel));
    m_panel->shouldBeginRedPacket = [this] {
        if (!redPacketMayBegin()) {
            toast(rules().zeroSumToast);
            // The field stays disabled after the refusal, so later taps are not asked again.
            m_panel->textPay()->setEnabled(false);
            return false;
        }
        liftRedPacketField();
        return true;
    };
    m_panel->redPacketEnded = [this] { showOrHiddlePayWay(); };
    m_panel->done = [this] { resignKeyboard(); };
    m_panel->channelChosen = [this](int) { showOrHiddlePayWay(); };
    m_panel->payPressed = [this] { buttonEvents(FeeEntryPanel::kPayButtonTag); };
    m_panel->hintPressed = [this] { didPressedShowHow(); };
    m_panel->heightChanged = [this] { panelLaidOut(); };
    // Called by hand because heightChanged was still unset while the panel built itself.
    panelLaidOut();
    updateTotal();
}

void FeeEntryViewController::removePanel()
{
    delete m_panel.data();
}

QString FeeEntryViewController::redPacketText() const
{
    return m_panel ? m_panel->textPay()->text() : QString();
}

void FeeEntryViewController::showOrHiddlePayWay()
{
    if (!m_panel)
        return;
    m_panel->showOrHiddlePayWay(capSum());
    updateTotal();
}

void FeeEntryViewController::buttonEvents(int tag)
{
    if (tag != FeeEntryPanel::kPayButtonTag || !mayPay())
        return;
    continuePay();
}

void FeeEntryViewController::continuePay()
{
    // A tap while the switch is asked (on load, or the re-check of an earlier tap) waits for its reply,
    // so one payment hands over once.
    if (m_requests.isOut(rules().switchTag))
        return;
    // With recheckOnAmount, "0" does not count as entered; without it, any text does.
    const bool entered =
        rules().recheckOnAmount ? pf::floatValue(redPacketText()) > 0 : !redPacketText().isEmpty();
    if (isSwitch && entered) {
        isPayOrStart = true;
        getPropertySwitch();
        return;
    }
    handOver(false);
}

std::optional<PaymentsModel> FeeEntryViewController::channelFor(float amount)
{
    // With no channel at all there is nothing to pay with, and nothing to say.
    const std::optional<PaymentsModel> channel = m_panel ? m_panel->chosenChannel() : std::nullopt;
    // Only the limit case shows an alert; a missing channel returns silently.
    if (!channel)
        return std::nullopt;
    if (MoneyRules::exceedsUnionPayLimit(amount, channel->code)) {
        showAlertMsg(MoneyRules::kUnionPayLimitMessage);
        return std::nullopt;
    }
    return channel;
}

void FeeEntryViewController::didPressedShowHow()
{
    resignKeyboard();
}

void FeeEntryViewController::resignKeyboard()
{
    // The keyboard's going brings the lifted content back.
    view()->endEditing(true);
}

void FeeEntryViewController::liftRedPacketField()
{
    // The content goes up only as far as the red-packet field needs to clear the keyboard and its bar,
    // under the title bar that stays, and comes back when the keyboard goes.
    if (m_panel)
        m_lift.lift(pf::KeyboardLift::kAsNeeded, m_panel->textPay());
}

void FeeEntryViewController::showAlertMsg(const QString &message)
{
    auto *alert = new pf::AlertView(QStringLiteral("温馨提示"), message, nullptr, QStringLiteral("确定"));
    alert->show();
}

void FeeEntryViewController::toast(const QString &text, int seconds)
{
    std::unique_ptr<Blurb> blurb = Blurb::makeText(text);
    blurb->setGravity(2).setDuration(seconds).show();
}
