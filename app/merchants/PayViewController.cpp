/*
 * Builds the card payment screen and sends the confirmation. viewDidLoad lays out labels at fixed
 * offsets below the bar and fills them from transInfo, cardInfo, kind and transType, so these need
 * to be set before it runs. The pay button opens an alert whose action picks the money or points
 * request by transType. m_confirming is set while a request is out and cleared on either answer,
 * which keeps a second confirmation from starting. replied leaves the screen and posts
 * kAddMemberSuccess on result 0, and otherwise shows the server's reason.
 */
#include "app/merchants/PayViewController.h"

#include "app/common/AmountFormatter.h"
#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/NotificationNames.h"
#include "app/merchants/ConfirmAlert.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

PayViewController::PayViewController() = default;

void PayViewController::initWithTransInfo(std::shared_ptr<TransInfo> trans, std::shared_ptr<CardInfo> card,
                                          const QString &value)
{
    transInfo = std::move(trans);
    cardInfo = std::move(card);
    kind = value;
}

QString PayViewController::valueText(const QString &kind, bool points)
{
    if (points)
        return kind + QStringLiteral("积分");
    // AmountFormatter applies "%.2f元" to the amount text, so "12.5" shows as "12.50元".
    return AmountFormatter::format(QStringLiteral("%.2f元"), kind);
}

QString PayViewController::discountText(const QJsonValue &discounts)
{
    // A discount of 85 becomes 8.5 and shows "8.50折"; a missing value reads as 0 and shows
    // "0.00折".
    const float tenths = replyrecord::floatValue(discounts) / 10.0f;
    return QString::asprintf("%0.2f", double(tenths)) + QStringLiteral("折");
}

QString PayViewController::spendKind(const QJsonValue &subtype)
{
    // Subtypes other than 1 and 2 give an empty string, so viewDidLoad keeps the default "会员消费".
    switch (pf::intValue(subtype)) {
    case 1:
        return QStringLiteral("会员现金消费");
    case 2:
        return QStringLiteral("会员余额消费");
    default:
        return {};
    }
}

void PayViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("会员卡支付"), true);
    // Content starts below the bar: 64 points on system 7 and later, 44 before.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    const auto caption = [this](const QRectF &frame, const QString &words) {
        return pf::add(view(), new pf::Label(frame, words),
                       {.background = pf::Color::clear(),
                        .textColor = AppColor::secondaryText(),
                        .font = pf::Font::systemFont(15)});
    };
    const auto value = [this](const QRectF &frame, const pf::Font &font) {
        return pf::add(view(), new pf::Label(frame), {.background = pf::Color::clear(), .font = font});
    };
    pf::add(view(), new pf::View(QRectF(0, top, 320, 150)), {.background = pf::Color::whiteColor()});
    m_lblName = value(QRectF(15, top + 12, 290, 26), pf::Font::boldSystemFont(18));
    m_lblType = value(QRectF(15, top + 44, 290, 22), pf::Font::systemFont(15));
    m_lblType->setText(QStringLiteral("会员消费"));
    m_lblType->setTextColor(AppColor::secondaryText());
    m_lblValue = value(QRectF(15, top + 74, 290, 44), pf::Font::boldSystemFont(34));
    m_lblValue->setTextColor(pf::Color::hex("#D02E09"));
    m_lblValue->setTextAlignment(Qt::AlignCenter);

    pf::add(view(), new pf::View(QRectF(0, top + 160, 320, 132)), {.background = pf::Color::whiteColor()});
    caption(QRectF(15, top + 166, 90, 30), QStringLiteral("会员折扣"));
    m_lblDiscount = value(QRectF(110, top + 166, 195, 30), pf::Font::systemFont(15));
    caption(QRectF(15, top + 196, 90, 30), QStringLiteral("会员积分"));
    m_lblPoints = value(QRectF(110, top + 196, 195, 30), pf::Font::systemFont(15));
    caption(QRectF(15, top + 226, 90, 30), QStringLiteral("卡内余额"));
    m_lblMoneys = value(QRectF(110, top + 226, 195, 30), pf::Font::systemFont(15));
    caption(QRectF(15, top + 256, 90, 30), QStringLiteral("备注"));
    m_lblMemo = value(QRectF(110, top + 256, 195, 30), pf::Font::systemFont(15));

    m_btnPay = pf::add(view(), new pf::Button(QRectF(20, top + 312, 280, 44)),
                       {.background = AppColor::brand(),
                        .textColor = pf::Color::whiteColor(),
                        .font = pf::Font::boldSystemFont(18),
                        .cornerRadius = 5});
    m_btnPay->setTitle(QStringLiteral("确认支付"));
    m_btnPay->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { payViewPayClicked(); });

    if (transInfo) {
        m_lblName->setText(text(transInfo->busInfo.name));
        const QString spend = spendKind(transInfo->transInfoData.subtype);
        if (!spend.isEmpty())
            m_lblType->setText(spend);
        // Points are shown only when transType is exactly "P"; any other value, including "T", is
        // formatted as money.
        m_lblValue->setText(valueText(kind, transType == u"P"));
    }
    if (cardInfo) {
        m_lblDiscount->setText(discountText(cardInfo->discounts));
        m_lblPoints->setText(text(cardInfo->points));
        m_lblMoneys->setText(text(cardInfo->amounts));
        // The memo comes from the transaction, so it is shown only when both the card and the
        // transaction are present.
        if (transInfo)
            m_lblMemo->setText(text(transInfo->transInfoData.tmemo));
    }
}

void PayViewController::payViewPayClicked()
{
    // Refuses to open the alert while a confirmation is already out.
    if (m_confirming)
        return;
    confirmalert::show(QStringLiteral("提示"), QStringLiteral("确定完成这次交易？"), this, [this] {
        // Checked again inside the action, because a request may have started between the alert
        // opening and the tap.
        if (m_confirming)
            return;
        hud::showLoading(QStringLiteral("处理中..."));
        // For a transType other than "T" or "P", the loading shown just above is hidden and
        // nothing is sent.
        if (transType == u"T")
            confirmMoneyTrans();
        else if (transType == u"P")
            confirmPointsTrans();
        else
            hud::hideLoading();
    });
}

void PayViewController::confirmMoneyTrans()
{
    // Without a transaction the hud is hidden and m_confirming stays false, so the button can be
    // used again.
    if (!transInfo) {
        hud::hideLoading();
        return;
    }
    // Set before the request goes out, so further taps are refused until the success or error
    // handler clears it.
    m_confirming = true;
    LMMemberCardAPI::confirmtrsrequestTransactionNo(
        text(transInfo->transInfoData.tnum), this,
        [this](const QString &, const QJsonObject &reply) { replied(reply); },
        [this](const QString &, const pf::HttpError &error) {
            m_confirming = false;
            hud::hideLoadingWithErr(error.description, 1.0);
        });
}

void PayViewController::confirmPointsTrans()
{
    // A points confirmation needs the scanned number; when it is empty nothing is sent.
    if (transno.isEmpty()) {
        hud::hideLoading();
        return;
    }
    m_confirming = true;
    LMMemberCardAPI::confirmtrsrequestPointsTnum(
        transno, this, [this](const QString &, const QJsonObject &reply) { replied(reply); },
        [this](const QString &, const pf::HttpError &error) {
            m_confirming = false;
            hud::hideLoadingWithErr(error.description, 1.0);
        });
}

void PayViewController::replied(const QJsonObject &reply)
{
    // Cleared before either branch, so a failed confirmation can be tried again.
    m_confirming = false;
    if (!reply.isEmpty() && pf::intValue(reply.value(QLatin1String("result"))) == 0) {
        // The screen is popped before the success hud is shown.
        popIfNavigated();
        hud::hideLoadingWithSuc(QStringLiteral("交易成功"), 1.0);
        // The spend moved the card's balance or points: the lists that show them load the cards again.
        pf::NotificationCenter::defaultCenter().post(AppNotification::kAddMemberSuccess);
        return;
    }
    // On failure the screen stays and the server's "reason" text is shown as the error.
    hud::hideLoadingWithErr(text(reply.value(QLatin1String("reason"))), 1.0);
}

void PayViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
