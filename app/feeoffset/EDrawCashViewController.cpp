/*
 * Builds a fixed withdrawal screen: a band with the not-yet-due notice, the amount payable at
 * maturity in large orange type, a caption, two divider lines and a gray button. canDrawTotalMoney
 * is read once while the view is built, so it has to be set before viewDidLoad runs.
 */
#include "app/feeoffset/EDrawCashViewController.h"

#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

void EDrawCashViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    loadDefaultData();
    creatCannotDrawCashView();
}

void EDrawCashViewController::loadDefaultData()
{
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("提现"), true);
}

// The container sits at y 44 whatever the system version.
void EDrawCashViewController::creatCannotDrawCashView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    // The container is the screen height minus 64 tall, with a clear background, so only the
    // labels show the band colour.
    auto *box = pf::add(view(), new pf::View(QRectF(0, 44, w, screen.height() - 64)),
                        {.background = pf::Color::clear()});
    const pf::ViewProps band{.background = PlanStyle::band(), .alignment = Qt::AlignHCenter};
    pf::setProps(
        pf::add(box, new pf::Label(QRectF(0, 0, w, 50), QStringLiteral("还未到期，暂时不能提现")), band),
        {.textColor = PlanStyle::orange(), .font = pf::Font::systemFont(15)});
    auto *amount = pf::setProps(pf::add(box, new pf::Label(QRectF(0, 50, w, 50)), band),
                                {.textColor = PlanStyle::orange(), .font = pf::Font::systemFont(25)});
    // If canDrawTotalMoney is unset, the screen shows 0, formatted to two decimals by
    // PlanMoney::shownTwoDecimals and followed by 元.
    const QString text =
        PlanMoney::shownTwoDecimals(canDrawTotalMoney.value_or(QStringLiteral("0"))) + QStringLiteral("元");
    PlanStyle::show(amount, PlanStyle::amountWithSmallYuan(text, 16));
    pf::setProps(pf::add(box, new pf::Label(QRectF(0, 100, w, 30), QStringLiteral("到期可提取金额")), band),
                 {.font = pf::Font::systemFont(15)});
    // The dividers at y 50 and y 130 are added after the labels, so they are drawn over the label
    // edges.
    pf::add(box, new pf::View(QRectF(0, 50, w, 1)), {.background = pf::Color::lightGray()});
    pf::add(box, new pf::View(QRectF(0, 130, w, 1)), {.background = pf::Color::lightGray()});
    auto *button = pf::add(box, new pf::Button(QRectF(15, 160, w - 30, 40)),
                           {.background = PlanStyle::band(),
                            .textColor = pf::Color::gray(),
                            .cornerRadius = 5,
                            .borderWidth = 1,
                            .borderColor = pf::Color::lightGray()});
    button->setTitle(QStringLiteral("提现"));
}

void EDrawCashViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
