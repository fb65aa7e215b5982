/*
 * Shows the totals of one plan kind and the ways on from them. On load, the screen sends one
 * signed GET for the kind's totals and builds the scroll view. reponseDatas fills seven optional
 * totals through the kTotals table, or sets every one to "0.00" when the reply has no result;
 * three of the totals are then printed. The buttons pass activityType, and for the withdrawal and
 * details screens the matching total, to the next screen, so activityType must be set before this
 * screen loads.
 */
#include "app/feeoffset/EReduceTwoViewController.h"

#include "app/common/ISNull.h"
#include "app/feeoffset/EDrawCashViewController.h"
#include "app/feeoffset/ENeedPayViewController.h"
#include "app/feeoffset/EPropertyReduceEViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/EReduceInfoViewController.h"
#include "app/feeoffset/EReduceViewController.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/feeoffset/PrestoreParkingViewController.h"
#include "app/net/ApiSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

namespace {

using Total = std::optional<QString> EReduceTwoViewController::*;

// Pairs a total's member with its reply key, so reading and resetting walk one list. A new total
// needs only its member and an entry here.
struct TotalKey {
    Total field;
    const char *key;
};

// All seven totals are stored, but only the first three are shown. withDrawalAmount and
// totalInvestAmount are also passed on to the withdrawal and details screens.
const TotalKey kTotals[] = {
    {&EReduceTwoViewController::withDrawalAmount, "withdrawalAmount"},
    {&EReduceTwoViewController::totalInvestAmount, "totalInvestAmount"},
    {&EReduceTwoViewController::recievedInterest, "recievedInterest"},
    {&EReduceTwoViewController::totalInterestAmount, "totalInterestAmount"},
    {&EReduceTwoViewController::recivedPrincipal, "recivedPrincipal"},
    {&EReduceTwoViewController::hasPrincipal, "hasPrincipal"},
    {&EReduceTwoViewController::freezeAmount, "freezeAmount"},
};

} // namespace

EReduceTwoViewController::EReduceTwoViewController() = default;
EReduceTwoViewController::~EReduceTwoViewController() = default;

// The title of button 3 for each kind; any other kind gets an empty title.
QString EReduceTwoViewController::offsetDetailTitle(const QString &kind)
{
    if (kind == PlanKind::kPropertyActivity)
        return QStringLiteral("物业费冲抵明细");
    if (kind == PlanKind::kPropertyFees)
        return QStringLiteral("往期费用冲抵明细");
    if (kind == PlanKind::kParkingFees)
        return QStringLiteral("停车费冲抵明细");
    return QString();
}

void EReduceTwoViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(PlanStyle::background());
    const PlanKind *kind = PlanKind::find(activityType);
    // A kind PlanKind does not know leaves the screen title empty.
    setTitle(kind ? kind->title : QString(), true);
    getTheDetailData();
    createScrollView();
}

void EReduceTwoViewController::getTheDetailData()
{
    // The answer returns to reponseDatas under kTotalsTag.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/activity/totalInvestmentmingxi?model=") +
                                       api::pathValue(activityType)),
                        {}, kTotalsTag, Get);
}

void EReduceTwoViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kTotalsTag)
        return;
    const QJsonValue result = data.value(QStringLiteral("resultData"));
    // An empty reply, or a resultData that ISNull reports as nil, falls back to "0.00" for all
    // seven totals; otherwise each key is read on its own.
    if (!data.isEmpty() && !ISNull::isNilOfSender(result)) {
        const QJsonObject totals = result.toObject();
        for (const TotalKey &total : kTotals) {
            const QJsonValue value = totals.value(QLatin1String(total.key));
            // A key that is missing or null leaves its total empty (nullopt), and
            // showTheDetailData then prints it from "0". For example, a result of
            // {"withdrawalAmount": 1080.5} sets withDrawalAmount to its text and the other six to
            // none.
            this->*total.field = value.isUndefined() || value.isNull()
                                     ? std::nullopt
                                     : std::optional(PlanMoney::sentText(value));
        }
    } else {
        defaultAllData();
    }
    showTheDetailData();
}

void EReduceTwoViewController::defaultAllData()
{
    // Every total is set here, not only the three shown, so the withdrawal and details screens
    // also receive "0.00".
    for (const TotalKey &total : kTotals)
        this->*total.field = QStringLiteral("0.00");
}

// The totals are only shown: printed from the server's text.
void EReduceTwoViewController::showTheDetailData()
{
    // Pairs each label with its total: the withdrawable amount, the amount pre-stored and the
    // return received.
    const std::pair<pf::Label *, const std::optional<QString> *> shown[] = {
        {m_canDrawLabel, &withDrawalAmount},
        {m_investLabel, &totalInvestAmount},
        {m_interestLabel, &recievedInterest}};
    for (const auto &[label, value] : shown) {
        // Example: a total of "1080.5" shows as "1080.50元", with "元" at size 16 from
        // amountWithSmallYuan; an empty total is printed from "0".
        const QString text =
            PlanMoney::shownTwoDecimals(value->value_or(QStringLiteral("0"))) + QStringLiteral("元");
        PlanStyle::show(label, PlanStyle::amountWithSmallYuan(text, 16));
    }
}

void EReduceTwoViewController::createScrollView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    const qreal half = w / 2;
    auto *scroll = pf::add(view(), new pf::ScrollView(QRectF(0, PlanTexts::top(), w, screen.height() - 64)),
                           {.background = pf::Color::clear()});
    // The content is 1.1 times the screen's height, taller than the frame, which is 64 points
    // shorter than the screen.
    scroll->setContentSize(QSizeF(0, 1.1 * screen.height()));
    m_scrollView = scroll;
    // The white panel starts 1 point down and holds 100-point bands. The top band holds the
    // withdrawable amount. The band below is split at half the width between the amount pre-stored
    // (left) and the return (right).
    auto *panel =
        pf::add(scroll, new pf::View(QRectF(0, 1, w, 300)), {.background = pf::Color::whiteColor()});
    for (qreal y : {0.0, 100.0, 200.0})
        pf::add(panel, new pf::ImageView(QRectF(0, y, w, 1)))
            ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    pf::add(panel, new pf::ImageView(QRectF(half, 100, 1, 100)))
        ->setImage(pf::Image::named(QStringLiteral("line_conveninencetab@2x.png")));
    const pf::ViewProps value{
        .background = pf::Color::clear(), .textColor = PlanStyle::orange(), .alignment = Qt::AlignHCenter};
    const pf::ViewProps caption{
        .background = pf::Color::clear(), .font = pf::Font::systemFont(14), .alignment = Qt::AlignHCenter};
    // The withdrawable figure is drawn at size 25; the two figures below it are size 20.
    m_canDrawLabel = pf::setProps(pf::add(panel, new pf::Label(QRectF(10, 0, half, 60)), value),
                                  {.font = pf::Font::systemFont(25)});
    pf::add(panel, new pf::Label(QRectF(10, 60, half - 20, 40), QStringLiteral("到期可提取金额")), caption)
        ->setNumberOfLines(0);
    m_investLabel = pf::setProps(pf::add(panel, new pf::Label(QRectF(10, 100, half - 20, 60)), value),
                                 {.font = pf::Font::systemFont(20)});
    pf::add(panel, new pf::Label(QRectF(10, 160, half - 20, 40), QStringLiteral("累计预存金额")), caption)
        ->setNumberOfLines(0);
    m_interestLabel =
        pf::setProps(pf::add(panel, new pf::Label(QRectF(half + 10, 100, half - 20, 60)), value),
                     {.font = pf::Font::systemFont(20)});
    pf::add(panel, new pf::Label(QRectF(half + 10, 160, half - 20, 40), QStringLiteral("累计到期获得收益")),
            caption)
        ->setNumberOfLines(0);

    // Each button keeps its tag both as a property and in its target; a tap calls buttonClicked
    // with that tag. The helper returns the button so it can be styled further.
    const auto button = [this](pf::View *parent, const QRectF &frame, int tag, const QString &title) {
        auto *b = pf::add(parent, new pf::Button(frame), {.tag = tag});
        b->setTitle(title);
        b->addTarget(pf::Control::TouchUpInside, [this, tag](pf::Control *) { buttonClicked(tag); });
        return b;
    };
    pf::setProps(button(panel, QRectF(w - 90, 30, 90, 40), 1, QStringLiteral("提现  >")),
                 {.textColor = PlanStyle::orange(), .font = pf::Font::systemFont(14)});
    pf::setProps(button(scroll, QRectF(w - 140, 200, 140, 30), 2, QStringLiteral(">>预存资金明细")),
                 {.textColor = PlanStyle::orange(), .font = pf::Font::systemFont(14)});
    const pf::ViewProps grey{.background = PlanStyle::band(),
                             .textColor = pf::Color::black(),
                             .font = pf::Font::systemFont(16),
                             .cornerRadius = 6,
                             .borderWidth = 1,
                             .borderColor = pf::Color::gray()};
    // Buttons 3 to 5 are stacked 60 points apart, at 260, 320 and 380. Buttons 3 and 4 share the
    // grey rounded style, and button 5 uses btn1.png with white text.
    pf::setProps(button(scroll, QRectF(10, 260, w - 20, 40), 3, offsetDetailTitle(activityType)), grey);
    pf::setProps(button(scroll, QRectF(10, 320, w - 20, 40), 4, QStringLiteral("预存记录")), grey);
    auto *other = button(scroll, QRectF(10, 380, w - 20, 40), 5,
                         activityType == PlanKind::kParkingFees ? QStringLiteral("为其他车牌预存")
                                                                : QStringLiteral("为其他房产预存"));
    pf::setProps(other, {.textColor = pf::Color::whiteColor()});
    other->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
}

void EReduceTwoViewController::buttonClicked(int tag)
{
    switch (tag) {
    case 1: {
        auto cash = std::make_unique<EDrawCashViewController>();
        // The withdrawal screen gets the stored optional total, which may be none, not the label's
        // printed text.
        cash->canDrawTotalMoney = withDrawalAmount;
        pushIfNavigated(std::move(cash));
        break;
    }
    case 2: {
        auto details = std::make_unique<EReduceInfoViewController>();
        // The details screen shows this total in its header instead of summing its own entries.
        details->totalInvestAmount = totalInvestAmount;
        details->activityType = activityType;
        pushIfNavigated(std::move(details));
        break;
    }
    case 3: {
        auto orders = std::make_unique<EPropertyReduceEViewController>();
        orders->activityType = activityType;
        pushIfNavigated(std::move(orders));
        break;
    }
    case 4: {
        auto records = std::make_unique<ERecordViewController>();
        records->activityType = activityType;
        pushIfNavigated(std::move(records));
        break;
    }
    case 5:
        // Property activity pushes EReduceViewController and property fees pushes
        // ENeedPayViewController. Parking is presented modally in its own navigation controller
        // with a hidden bar. Any other kind does nothing.
        if (activityType == PlanKind::kPropertyActivity) {
            pushIfNavigated(std::make_unique<EReduceViewController>());
        } else if (activityType == PlanKind::kPropertyFees) {
            pushIfNavigated(std::make_unique<ENeedPayViewController>());
        } else if (activityType == PlanKind::kParkingFees) {
            auto *navigation = new pf::NavigationController(new PrestoreParkingViewController);
            navigation->setNavigationBarHidden(true);
            presentViewController(navigation, true);
        }
        break;
    default:
        break;
    }
}

void EReduceTwoViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
