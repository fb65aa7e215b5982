/*
 * Runs the top-up screen as a chain of tagged GET requests whose answers all meet in answered():
 * the switch, then the balance when red packets are on, then the channels, which build the form,
 * then the face values. The form calls back for the mobile details, the rule page, the keyboard
 * lift, height changes and the pay button. Once the first switch answer has set isPayOrStart,
 * every later switch answer is the recheck that submitOrder starts, and m_rechecking blocks
 * further taps until that answer comes back or the request fails.
 */
#include "app/bills/VoucherCenterViewController.h"

#include "app/cashier/entry/FeeEntryViewController.h"
#include "app/common/MoneyRules.h"
#include "app/net/ApiSupport.h"
#include "app/shell/Blurb.h"
#include "app/shell/TaggedRequest.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

void VoucherCenterViewController::viewDidLoad()
{
    CashierViewController::viewDidLoad();
    loadDefaultData();
}

void VoucherCenterViewController::loadDefaultData()
{
    isSwitch = false;
    isPayOrStart = false;
    ask(QStringLiteral("/1.0/getTelRechargeSwitch"), kSwitchTag);
}

void VoucherCenterViewController::ask(const QString &path, int tag)
{
    sendTaggedRequest(
        signRequestURL(path), {}, tag, Get, this,
        [this](const QJsonObject &data, int t) { answered(data, t); },
        [this](int t, RequestOutcome outcome) {
            // A failed switch request clears the recheck flag, so the pay button works again.
            if (t == kSwitchTag && outcome != RequestOutcome::Reply)
                m_rechecking = false;
        });
}

void VoucherCenterViewController::answered(const QJsonObject &data, int tag)
{
    switch (tag) {
    case kSwitchTag:
        switchAnswered(data);
        break;
    case kBalanceTag:
        // Read through QVariant so that a number and a string both become text; the channels are
        // asked for only after the balance has arrived.
        strBalance = data.value(QStringLiteral("balance")).toVariant().toString();
        ask(FeeEntryViewController::kChannelsPath, kChannelsTag);
        break;
    case kChannelsTag:
        createBaseView(data.value(QStringLiteral("payments")).toArray());
        break;
    case kFaceValuesTag:
        if (m_form)
            m_form->addParValueView(data.value(QStringLiteral("faceValues")).toArray());
        break;
    case kDetailsTag:
        if (m_form)
            m_form->showModelInfoView(data, isSwitch ? strBalance : QString());
        break;
    default:
        break;
    }
}

void VoucherCenterViewController::switchAnswered(const QJsonObject &data)
{
    const QString verify = data.value(QStringLiteral("verify")).toString();
    if (isPayOrStart) {
        m_rechecking = false;
        // The fresh verify value, the switch as it was at opening and the red-packet amount decide
        // together; a refusal shows the message and calls backPressed without paying.
        if (MoneyRules::refusesOnRecheck(verify, isSwitch, pf::floatValue(strRedBagPay))) {
            std::unique_ptr<Blurb> blurb = Blurb::makeText(MoneyRules::kRecheckRefusal);
            blurb->setGravity(2).setDuration(1).show();
            backPressed(nullptr);
            return;
        }
        buttonPressed();
        return;
    }
    // isSwitch keeps the switch as read now until loadDefaultData runs again.
    isPayOrStart = true;
    isSwitch = verify == QStringLiteral("on");
    if (isSwitch)
        ask(QStringLiteral("/1.0/customerBalance"), kBalanceTag);
    else
        ask(FeeEntryViewController::kChannelsPath, kChannelsTag);
}

void VoucherCenterViewController::createBaseView(const QJsonArray &channels)
{
    // A second channels answer replaces the old form rather than stacking another on top of it.
    delete m_form.data();
    m_form = pf::add(content(), new MobileVoucherView(channels));
    m_form->detailsWanted = [this](const QString &mobile, const QString &faceValue) {
        ask(QStringLiteral("/1.0/mobInfo?mobile=%1&facevalue=%2")
                .arg(api::pathValue(mobile), api::pathValue(faceValue)),
            kDetailsTag);
    };
    m_form->payPressed = [this] { submitOrder(); };
    m_form->showHow = [this] { showHow(); };
    // The page's content goes up as far as the red-packet field needs to clear the keyboard and its bar,
    // under the title bar that stays, and comes back when the keyboard goes.
    m_lift.attach(scrollView());
    m_form->liftRedPacketField = [this] {
        if (m_form && m_form->panel())
            m_lift.lift(pf::KeyboardLift::kAsNeeded, m_form->panel()->textPay());
    };
    m_form->dropLift = [this] { m_lift.drop(); };
    m_form->heightChanged = [this] { fitContent(); };
    fitContent();
    // Face values are asked for only now, because their answer is dropped while no form exists.
    ask(QStringLiteral("/1.0/parValue"), kFaceValuesTag);
}

void VoucherCenterViewController::fitContent()
{
    if (!m_form)
        return;
    // The frame only grows: with contentBottom 590 and a frame 480 high, it becomes 600, while a
    // frame 700 high stays 700.
    const qreal bottom = m_form->contentBottom() + 10;
    QRectF frame = m_form->frame();
    frame.setHeight(std::max(frame.height(), bottom));
    m_form->setFrame(frame);
    content()->setFrame(QRectF(0, 0, 320, frame.height()));
    scrollView()->setContentSize(QSizeF(320, bottom));
}

void VoucherCenterViewController::submitOrder()
{
    // A tap while the switch is on its way or a payment is under way starts nothing more.
    if (!m_form || m_rechecking || isBusy() || isPaying())
        return;
    const std::optional<PaymentsModel> channel = m_form->chosenChannel();
    // With no channel at all there is nothing to pay with.
    if (!channel)
        return;
    // These are stored before any recheck, so the buttonPressed reached later from switchAnswered
    // pays with what was chosen at the tap.
    payment_id = channel->oid;
    code = channel->code;
    payName = channel->name;
    strRedBagPay = m_form->strRedBagPay;
    if (isSwitch) {
        m_rechecking = true;
        ask(QStringLiteral("/1.0/getTelRechargeSwitch"), kSwitchTag);
        return;
    }
    buttonPressed();
}

void VoucherCenterViewController::showHow()
{
    // Nothing is pushed when the registry has no screen by that name.
    if (std::unique_ptr<pf::ViewController> rules = pf::ScreenRegistry::shared().create(kRuleScreen))
        pushIfNavigated(std::move(rules));
}

BaseHttpClient::Params VoucherCenterViewController::orderForm() const
{
    BaseHttpClient::Params form;
    if (m_form) {
        for (const auto &[key, value] : m_form->orderForm())
            form.insert(key, value);
    }
    return form;
}

CashierViewController::TenpayAmounts VoucherCenterViewController::tenpayAmounts() const
{
    // Only the face value is passed; the other two amounts stay empty.
    return {m_form ? m_form->faceValue : QString(), QString(), QString()};
}
