/*
 * Shows an activity message's detail and lets the user answer it. viewDidLoad builds the page,
 * fills it from msg's msg_extinfo, shows the join state and marks the message read. The two
 * buttons ask for confirmation, then send the answer through m_requests. A successful answer
 * updates the count and state on screen, then writes the new is_join back into msg, so msg already
 * holds it when the delegate's refreshData runs.
 */
#include "app/merchants/ActivityController.h"

#include "app/common/AppStyle.h"
#include "app/merchants/ConfirmAlert.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/net/LMMessageAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonDocument>

using replyrecord::text;

namespace {

const QString kActivityExtInfo = QStringLiteral("msg_extinfo");

pf::Button *activityButton(pf::View *parent, const QRectF &frame, const QString &title, const pf::Color &fill)
{
    auto *button = pf::add(parent, new pf::Button(frame),
                           {.background = fill,
                            .textColor = pf::Color::whiteColor(),
                            .font = pf::Font::systemFont(15),
                            .cornerRadius = 4});
    button->setTitle(title);
    button->setShadow(pf::View::Shadow{pf::Color::black(), QPointF(0, 0.5), 0.5, 4});
    return button;
}

} // namespace

void ActivityController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("活动详情"), true);
    // Content starts below the navigation bar: 64 points from system version 7, 44 before.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *page =
        pf::add(view(), new pf::View(QRectF(0, top, 320, 416)), {.background = pf::Color::clear()});
    m_lblJoinUsers = pf::add(page, new pf::Label(QRectF(12, 10, 180, 24)),
                             {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    m_lblJoinOrNot = pf::add(page, new pf::Label(QRectF(180, 10, 128, 24)),
                             {.background = pf::Color::clear(),
                              .textColor = AppColor::secondaryText(),
                              .font = pf::Font::systemFont(13),
                              .alignment = Qt::AlignRight});
    m_txtContent = pf::add(
        page, new pf::TextView(QRectF(12, 40, 296, 260)),
        {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = AppColor::fieldBorder()});
    m_txtContent->setEditable(false);
    m_txtContent->setClipsToBounds(true);
    m_btnJoin = activityButton(page, QRectF(20, 320, 130, 40), QString(), pf::Color::rgb255(20, 110, 178));
    m_btnNoJoin = activityButton(page, QRectF(170, 320, 130, 40), QString(), AppColor::secondaryText());
    m_btnJoin->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { joinClicked(); });
    m_btnNoJoin->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { noJoinClicked(); });

    const QJsonObject extInfo = msg.value(kActivityExtInfo).toObject();
    const QJsonObject info = extInfo.value(QLatin1String("info")).toObject();
    m_joinUsers = text(info.value(QLatin1String("joinmembers")));
    m_lblJoinUsers->setText(QStringLiteral("已有%1人参加").arg(m_joinUsers));
    m_txtContent->setText(text(info.value(QLatin1String("intro"))));
    m_mid = text(info.value(QLatin1String("id")));
    m_btnJoin->setTitle(QStringLiteral("参加"));
    m_btnNoJoin->setTitle(QStringLiteral("不参加"));
    // is_join picks the layout in showState. 3 shows both buttons, while 1 and 0 hide them with
    // the joined or not-joined label.
    m_isjoin = pf::intValue(extInfo.value(QLatin1String("is_join")));
    showState();

    // The read mark goes only with the message centre's id, and its outcome is not shown.
    if (!relativeID.isEmpty())
        LMMessageAPI::setAMsgReadedType(
            QStringLiteral("9"), relativeID, this, [](const QString &, const QJsonObject &) {},
            [](const QString &, const pf::HttpError &) {});
}

void ActivityController::showState()
{
    // Any other value changes nothing. On first load that leaves both buttons visible and the
    // label empty.
    switch (m_isjoin) {
    case 3:
        m_btnJoin->setHidden(false);
        m_btnNoJoin->setHidden(false);
        m_lblJoinOrNot->setText(QStringLiteral("(未参加该活动)"));
        break;
    case 1:
        m_btnJoin->setHidden(true);
        m_btnNoJoin->setHidden(true);
        m_lblJoinOrNot->setText(QStringLiteral("(已参加该活动)"));
        break;
    case 0:
        m_btnJoin->setHidden(true);
        m_btnNoJoin->setHidden(true);
        m_lblJoinOrNot->setText(QStringLiteral("(未参加该活动)"));
        break;
    default:
        break;
    }
}

void ActivityController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    // The tab bar is hidden again on every appearance, not only on the first.
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void ActivityController::joinClicked()
{
    confirmalert::show(QStringLiteral("提示"), QStringLiteral("确定要参加活动吗?"), this,
                       [this] { joinEventOrNot(QStringLiteral("1")); });
}

void ActivityController::noJoinClicked()
{
    confirmalert::show(QStringLiteral("提示"), QStringLiteral("确定不参加活动吗?"), this,
                       [this] { joinEventOrNot(QStringLiteral("0")); });
}

void ActivityController::joinEventOrNot(const QString &join)
{
    // One answer at a time; an empty reply is a failure too, so the touch-blocking HUD never stays.
    m_requests.send(
        kJoinRequest, {.loading = QStringLiteral("正在提交数据请稍后...")},
        [this, join](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            LMMemberCardAPI::joinEventMsgID(m_mid, join, context, std::move(suc), std::move(failure));
        },
        [this](const QJsonObject &reply) { answered(reply); });
}

void ActivityController::answered(const QJsonObject &reply)
{
    pf::log("result = %@", QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    // An empty reply or a non-zero result leaves the screen as it was; only a result of 0 goes on.
    if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
        return;
    hud::hideLoading();
    m_joinUsers = text(reply.value(QLatin1String("info")).toObject().value(QLatin1String("joinmembers")));
    m_lblJoinUsers->setText(QStringLiteral("已有%1人参加").arg(m_joinUsers));
    // is_join is read from the reply's top level, while joinmembers comes from its info object.
    const QJsonValue isJoin = reply.value(QLatin1String("is_join"));
    m_isjoin = pf::intValue(isJoin);
    showState();
    // Without a delegate the screen still updates, but msg keeps the old is_join.
    ActivityControllerDelegate *delegate = m_delegate.get();
    if (!delegate)
        return;
    // The nested object is copied, changed and written back, because QJsonObject::value returns a
    // copy.
    QJsonObject extInfo = msg.value(kActivityExtInfo).toObject();
    extInfo.insert(QStringLiteral("is_join"), isJoin);
    msg.insert(kActivityExtInfo, extInfo);
    delegate->refreshData();
}

void ActivityController::backPressed(pf::Control *)
{
    popIfNavigated();
}
