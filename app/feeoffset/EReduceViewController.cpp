/*
 * Drives the property-fee offset plan screen on top of OffsetPlanScreen's shared flow. When an
 * address is shown or chosen, it asks whether that room has already joined. A non-zero "verify"
 * shows the joined view; otherwise it requests the room's monthly fee for month "1". The first
 * element of that reply gives the fee and the plan list, and a panel is rebuilt with the fee line,
 * the plan table and the confirm button. completeHandOver then passes the fee on, with no reduce
 * time.
 */
#include "app/feeoffset/EReduceViewController.h"

#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

const OffsetPlanScreen::Differences &propertyFeeDifferences()
{
    // Built once on first use and shared by every instance, since the base keeps the reference it
    // is given.
    static const OffsetPlanScreen::Differences differences{
        QStringLiteral("冲抵物业费"),
        EReduceViewController::kModel,
        QStringLiteral("请确认冲抵历史欠费的地址:"),
        false,
        {QStringLiteral("冲抵物业费地址:"), QStringLiteral("增加冲抵物业费地址")},
        false,
    };
    return differences;
}

} // namespace

EReduceViewController::EReduceViewController()
    : OffsetPlanScreen(propertyFeeDifferences(), EReduceCell::Look{})
{}

EReduceViewController::~EReduceViewController() = default;

void EReduceViewController::addressShown()
{
    // A shown address is already on the card, so only the join check runs.
    checkRepeatOrderWithSkyvaneUnit(m_roomID);
}

void EReduceViewController::addressChosen()
{
    // The card may not exist yet; the join check runs either way.
    if (card())
        card()->setAddress(m_communityName, m_bulidName, m_roomName, m_regionName);
    checkRepeatOrderWithSkyvaneUnit(m_roomID);
}

void EReduceViewController::repeatAnswered(const QJsonObject &data)
{
    // A missing or non-numeric "verify" is read through pf::intValue and takes the not-joined path
    // unless that gives non-zero.
    const int verify = pf::intValue(data.value(QStringLiteral("verify")));
    pf::debugLog("property-fee offset joined: %@", verify);
    if (verify != 0) {
        createHaveJoinReduceView();
        return;
    }
    // The fee is always asked for one month here; m_communityID must be set by the time an address
    // is shown.
    getCountDataWithRoomID(m_roomID, QStringLiteral("1"), m_communityID);
}

void EReduceViewController::getCountDataWithRoomID(const QString &roomID, const QString &month,
                                                   const QString &communityID)
{
    // Each value is passed through api::pathValue before it goes into the query string.
    const QString path = QStringLiteral("/1.0/balance/advancePayfee?v=1&room_id=%1&month=%2&community_id=%3")
                             .arg(api::pathValue(roomID), api::pathValue(month), api::pathValue(communityID));
    BaseHttpClient::get(
        BaseHttpClient::getAuthUrl(path, BaseHttpClient::Get), {}, addressContext(),
        [this](const QString &, const QJsonValue &reply) { monthFeeAnswered(reply); },
        // No loading HUD is up for this request, so the failure is shown as a mark of its own.
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1); });
}

void EReduceViewController::monthFeeAnswered(const QJsonValue &reply)
{
    // An undefined, null or empty-object reply counts as a network failure, unlike a well-formed
    // empty list, which returns silently below.
    if (reply.isUndefined() || reply.isNull() || (reply.isObject() && reply.toObject().isEmpty())) {
        hud::showNetworkError();
        return;
    }
    // Anything but a list carries no fee: counted as an empty list.
    const QJsonArray list = reply.isArray() ? reply.toArray() : QJsonArray();
    if (list.isEmpty())
        return;
    // Only the first element is read; any further elements are ignored.
    const QJsonObject first = list.first().toObject();
    m_needPayModel = recordWithDataDict<NeedPayModel>(first);
    m_monthReduceMoney = m_needPayModel.fee;
    QList<EReduceModel> plans;
    for (const QJsonValue &plan : first.value(QStringLiteral("activityList")).toArray())
        plans.append(EReduceModel::fromReply(plan.toObject(), EReduceModel::Earnings::AsSent));
    m_planTable->setPlans(plans);
    // The panel is built before the label text is set, because m_firstLabel is created there.
    createhaveChargementAndNotYetJionTheReduceView();
    const QString line = QStringLiteral("每月冲抵物业费%1元").arg(m_monthReduceMoney);
    m_firstLabel->setAttributedText(PlanStyle::orangePart(line, m_monthReduceMoney, 30));
    // For example, a fee of "0.00" parses to 0, so everything in the panel except the fee line is
    // hidden (prompt, line, table, confirm) and the zero-fee toast shows.
    if (pf::doubleValue(m_monthReduceMoney) == 0) {
        for (pf::View *subview : m_firstMiddleView->subviews()) {
            if (subview != m_firstLabel)
                subview->setHidden(true);
        }
        PlanTexts::toast(kZeroFee, 3);
    }
}

void EReduceViewController::removePanels()
{
    removeView(m_firstMiddleView);
}

void EReduceViewController::createhaveChargementAndNotYetJionTheReduceView()
{
    // Without the scroll view, nothing is built and the earlier panel is left in place.
    if (!m_scrollView)
        return;
    // Earlier panels and the joined notice are removed first, so repeated fee replies replace the
    // panel instead of stacking.
    removePanels();
    removeJoinedNotice();
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    // h is 90 per plan plus 70. With 3 plans, h is 340: the table spans y 70–410 in the panel,
    // confirm sits at y 430–470, and the panel (top 200, height h+130 = 470) ends exactly there.
    const qreal h = 90 * qreal(m_planTable->plans().size()) + 70;
    m_scrollView->setContentSize(QSizeF(0, h + screen.height() - 60));
    auto *panel = pf::add(m_scrollView.data(), new pf::View(QRectF(0, 200, w, h + 130)),
                          {.background = pf::Color::clear()});
    m_firstMiddleView = panel;
    m_firstLabel =
        pf::add(panel, new pf::Label(QRectF(15, 0, w - 30, 30)), {.background = pf::Color::clear()});
    pf::add(panel, new pf::Label(QRectF(10, 50, w - 20, 20), QStringLiteral("选择您的预存周期")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    pf::add(panel, new pf::ImageView(QRectF(0, 69, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    pf::TableView *table = m_planTable->makeTable(QRectF(0, 70, w, h));
    panel->addSubview(table);
    table->reloadData();
    auto *confirm = pf::add(panel, new pf::Button(QRectF(10, h + 90, w - 20, 40)),
                            {.textColor = pf::Color::whiteColor(), .tag = 100});
    confirm->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    confirm->setTitle(QStringLiteral("确认预存金额"));
    confirm->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { countTheMoney(); });
}

void EReduceViewController::completeHandOver(PlanHandOver &values) const
{
    values.monthReduceMoney = m_monthReduceMoney;
    // This plan kind has no reduce time, so any value set earlier is cleared.
    values.reduceTime = std::nullopt;
}
