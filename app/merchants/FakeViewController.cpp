/*
 * Builds the card take-over screen with fixed frames, fills it from the three optional records,
 * and submits the take-over after the user confirms. viewDidLoad builds the labels and fills them
 * once. The button calls fakeCatchClicked, which asks for confirmation; takeOver then calls the
 * member-card API, and on success it posts kAddMemberSuccess and pops. The ids and records must be
 * set before the view loads, because the labels are filled only in viewDidLoad and the ids are
 * read when the user taps.
 */
#include "app/merchants/FakeViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/NotificationNames.h"
#include "app/merchants/ConfirmAlert.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

namespace {

// Every label on this screen uses one of two styles: grey 14-point text for captions, or bold
// 15-point body text for values.
pf::Label *fakeCaption(pf::View *parent, const QRectF &frame, const QString &caption, bool bold = false)
{
    return pf::add(parent, new pf::Label(frame, caption),
                   {.background = pf::Color::clear(),
                    .textColor = bold ? AppColor::bodyText() : AppColor::secondaryText(),
                    .font = bold ? pf::Font::boldSystemFont(15) : pf::Font::systemFont(14)});
}

} // namespace

void FakeViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("领取会员卡"), true);
    // The content's top offset is 64 points on system version 7.0 and later, and 44 points below
    // that.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *page =
        pf::add(view(), new pf::View(QRectF(0, top, 320, 416)), {.background = pf::Color::clear()});
    pf::View *member = pf::add(page, new pf::View(QRectF(10, 10, 300, 70)),
                               {.background = pf::Color::whiteColor(), .cornerRadius = 5});
    fakeCaption(member, QRectF(10, 8, 70, 24), QStringLiteral("会员姓名"));
    m_lblName = fakeCaption(member, QRectF(90, 8, 200, 24), QString(), true);
    fakeCaption(member, QRectF(10, 38, 70, 24), QStringLiteral("手机号码"));
    m_lblTel = fakeCaption(member, QRectF(90, 38, 200, 24), QString(), true);

    pf::View *cards = pf::add(page, new pf::View(QRectF(10, 90, 300, 150)),
                              {.background = pf::Color::whiteColor(), .cornerRadius = 5});
    fakeCaption(cards, QRectF(90, 8, 100, 24), QStringLiteral("新领卡"), true);
    fakeCaption(cards, QRectF(200, 8, 100, 24), QStringLiteral("现有卡"), true);
    // The caption order fixes what the indices of m_new and m_old mean: 0 is the balance
    // (amounts), 1 the points, 2 the discount. The fill steps below rely on that order.
    const QString captions[] = {QStringLiteral("余额"), QStringLiteral("积分"), QStringLiteral("折扣")};
    for (int row = 0; row < 3; ++row) {
        // The rows sit at y 42, 76 and 110. The last one ends at 134, inside the 150-point box.
        const qreal y = 42 + row * 34;
        fakeCaption(cards, QRectF(10, y, 70, 24), captions[row]);
        m_new[row] = fakeCaption(cards, QRectF(90, y, 100, 24), QStringLiteral("--"), true);
        m_old[row] = fakeCaption(cards, QRectF(200, y, 100, 24), QStringLiteral("--"), true);
    }
    m_btnFakeCatch = pf::add(page, new pf::Button(QRectF(20, 260, 280, 44)),
                             {.background = pf::Color::rgb255(255, 102, 0),
                              .textColor = pf::Color::whiteColor(),
                              .font = pf::Font::systemFont(17),
                              .cornerRadius = 4});
    m_btnFakeCatch->setTitle(QStringLiteral("领  卡"));
    m_btnFakeCatch->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { fakeCatchClicked(); });

    // Each record is optional. When one is missing, its labels keep what they were created with:
    // an empty name and telephone, or "--" for the card figures.
    if (tempMemberInfo) {
        m_lblName->setText(text(tempMemberInfo->membername));
        m_lblTel->setText(text(tempMemberInfo->mobile));
    }
    if (tempCardInfo) {
        m_new[0]->setText(text(tempCardInfo->amounts));
        m_new[1]->setText(text(tempCardInfo->points));
        m_new[2]->setText(text(tempCardInfo->discounts));
    }
    if (oldCardInfo) {
        m_old[0]->setText(text(oldCardInfo->amounts));
        m_old[1]->setText(text(oldCardInfo->points));
        m_old[2]->setText(text(oldCardInfo->discounts));
    }
}

void FakeViewController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void FakeViewController::fakeCatchClicked()
{
    // When the member already holds a card here, the confirmation warns that its figures will be
    // replaced by the new card's. Otherwise it only asks whether to take the card.
    const QString message =
        oldCardInfo ? QStringLiteral("‘现有卡’信息将会被‘新领卡’信息替代") : QStringLiteral("确定要领卡？");
    // takeOver runs only after the user confirms. Cancelling does nothing.
    confirmalert::show(QStringLiteral("提示"), message, this, [this] { takeOver(); });
}

void FakeViewController::takeOver()
{
    hud::showLoading(QStringLiteral("提交中..."));
    // The loading indicator is shown first and hidden again at once when either id is empty, so no
    // request is sent in that case.
    if (fakeTcid.isEmpty() || fakeBid.isEmpty()) {
        hud::hideLoading();
        return;
    }
    LMMemberCardAPI::transfercardBID(
        fakeBid, fakeTcid, QStringLiteral(""), this,
        [this](const QString &, const QJsonObject &) {
            hud::hideLoadingWithSuc(QStringLiteral("已领卡"), 1.0);
            // The notification is posted before the pop, so screens that listen for it (such as
            // the coupon list, which reloads) can refresh.
            pf::NotificationCenter::defaultCenter().post(AppNotification::kAddMemberSuccess);
            popIfNavigated();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void FakeViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
