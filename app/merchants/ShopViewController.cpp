/*
 * Lays out the join form in code and joins the merchant when its button is pressed. viewDidLoad
 * builds a bordered white panel of four caption and value rows, fills the values from bizInfo and
 * places the join button below. A member who already holds a card is stopped before any request;
 * otherwise a confirmation leads to the member-card API call.
 */
#include "app/merchants/ShopViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/NotificationNames.h"
#include "app/merchants/ConfirmAlert.h"
#include "app/merchants/MerchantAnalytics.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/device/Analytics.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

ShopViewController::ShopViewController() = default;

void ShopViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("加入会员"), true);
    // The content starts below the bar: at 64 points from system 7 on, at 44 before.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    auto *panel = pf::add(view(), new pf::View(QRectF(10, top + 15, 300, 176)),
                          {.background = pf::Color::whiteColor(),
                           .cornerRadius = 6,
                           .borderWidth = 1,
                           .borderColor = AppColor::fieldBorder()});
    const QStringList captions = {QStringLiteral("商家名称"), QStringLiteral("联系电话"),
                                  QStringLiteral("商家地址"), QStringLiteral("商家等级")};
    QList<pf::Label *> values;
    // Each row is 42 points: captions and values sit at y 8, 50, 92 and 134, and a 1-point divider
    // lies 4 points above every row but the first.
    for (int i = 0; i < captions.size(); ++i) {
        pf::add(panel, new pf::Label(QRectF(12, 8 + 42 * i, 72, 36), captions.at(i)),
                {.background = pf::Color::clear(),
                 .textColor = AppColor::secondaryText(),
                 .font = pf::Font::systemFont(15)});
        auto *value = pf::add(panel, new pf::Label(QRectF(88, 8 + 42 * i, 200, 36)),
                              {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
        // Two lines let a long name or address wrap inside the 36-point row.
        value->setNumberOfLines(2);
        values.append(value);
        if (i > 0)
            pf::add(panel, new pf::View(QRectF(12, 4 + 42 * i, 276, 1)),
                    {.background = AppColor::fieldBorder()});
    }
    m_lblName = values.at(0);
    m_lblTel = values.at(1);
    m_lblAddr = values.at(2);
    m_lblRank = values.at(3);
    m_btnJoin = pf::add(view(), new pf::Button(QRectF(20, top + 215, 280, 44)),
                        {.background = AppColor::brand(),
                         .textColor = pf::Color::whiteColor(),
                         .font = pf::Font::boldSystemFont(18),
                         .cornerRadius = 5});
    m_btnJoin->setTitle(QStringLiteral("加入会员"));
    m_btnJoin->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { shopViewJoinClicked(); });

    // Without a merchant record the labels stay blank, and a join sends an empty merchant id.
    if (bizInfo) {
        m_lblName->setText(text(bizInfo->name));
        m_lblTel->setText(text(bizInfo->tel));
        m_lblAddr->setText(text(bizInfo->address));
        m_lblRank->setText(text(bizInfo->rankname));
    }
}

void ShopViewController::shopViewJoinClicked()
{
    // A held card ends here with a message; no confirmation or request follows.
    if (cardInfo) {
        hud::showErrMsg(QStringLiteral("您已经是该商家的会员"), 1.0);
        return;
    }
    confirmalert::show(QStringLiteral("提示"), QStringLiteral("确定要加入会员？"), this, [this] {
        // The event is recorded only after confirmation, and only when the analytics service
        // exists.
        if (pf::Analytics *analytics = merchantanalytics::analytics())
            analytics->event(QStringLiteral("addCard"), QStringLiteral("二维码扫描加会员卡"));
        hud::showLoading(QStringLiteral("正在提交..."));
        LMMemberCardAPI::joinMemberWithBID(
            bizInfo ? text(bizInfo->bid) : QString(), bizCardInfo ? text(bizCardInfo->cardid) : QString(),
            this,
            [this](const QString &, const QJsonObject &) {
                hud::hideLoadingWithSuc(QStringLiteral("添加会员卡成功"), 1.0);
                pf::NotificationCenter::defaultCenter().post(AppNotification::kAddMemberSuccess);
                // The screen leaves only after success; a failure keeps it open with the error in
                // the hint.
                popIfNavigated();
            },
            [](const QString &, const pf::HttpError &error) {
                hud::hideLoadingWithErr(error.description, 1.0);
            });
    });
}

void ShopViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
