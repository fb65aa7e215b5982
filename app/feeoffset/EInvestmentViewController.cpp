/*
 * Shows the order confirmation for an offset plan built from handOver, and hands payment to a
 * PayCheckFlow. The flow's URL closure reads handOver.url only when called, so handOver can be
 * filled in after construction. viewDidLoad lays out the cards from top to bottom with a running
 * y, then fills the labels. The pay button, viewWillAppear and every server reply are passed on to
 * the flow. A parking plan gets an extra number-plate card.
 */
#include "app/feeoffset/EInvestmentViewController.h"

#include "app/feeoffset/PayCheckFlow.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

namespace {

// Adds an image view showing the named image under parent, and returns it so that rows can be
// placed inside it.
pf::ImageView *cardImage(pf::View *parent, const QRectF &frame, const QString &image)
{
    auto *card = pf::add(parent, new pf::ImageView(frame));
    card->setImage(pf::Image::named(image));
    return card;
}

// Makes a 14-point label with a clear background; the text defaults to empty for value labels that
// are filled in later.
pf::Label *rowLabel(pf::View *parent, const QRectF &frame, const pf::Color &color, Qt::Alignment alignment,
                    const QString &text = {})
{
    return pf::add(parent, new pf::Label(frame, text),
                   {.background = pf::Color::clear(),
                    .textColor = color,
                    .font = pf::Font::systemFont(14),
                    .alignment = alignment});
}

} // namespace

EInvestmentViewController::EInvestmentViewController()
{
    // The URL closure captures this and reads handOver.url each time it is called, not once here.
    m_flow =
        new PayCheckFlow(this, QStringLiteral("\n\n"), [this] { return PlanHandOver::text(handOver.url); });
}

EInvestmentViewController::~EInvestmentViewController() = default;

bool EInvestmentViewController::isParking() const
{
    // The result decides whether the plate card is built and which flag buttonClicked passes to
    // the flow.
    return PlanHandOver::text(handOver.model) == PlanKind::kParkingFees;
}

void EInvestmentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("订单确认"), true);
    creatBaseView();
    showTheDetailData();
}

void EInvestmentViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    m_flow->viewWillAppear();
}

void EInvestmentViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

void EInvestmentViewController::creatBaseView()
{
    const qreal w = pf::Screen::bounds().width();
    const qreal cardWidth = w - 20;
    // Starts at y 79 on system version 7 or later, and at 59 otherwise.
    qreal y = pf::Screen::systemVersionNumber() >= 7.0f ? 79 : 59;
    auto *address = cardImage(view(), QRectF(10, y, cardWidth, 40), QStringLiteral("addressBg.png"));
    rowLabel(address, QRectF(10, 0, 80, 40), pf::Color::gray(), Qt::AlignLeft, QStringLiteral("冲抵地址:"));
    m_addressLabel = rowLabel(address, QRectF(90, 0, cardWidth - 100, 40), pf::Color::gray(), Qt::AlignRight);
    m_addressLabel->setNumberOfLines(0);
    // Each 40-high card is followed by a 15-point gap; starting from 79, a parking plan's plate
    // card sits at 134 and its details card at 189.
    y += 40 + 15;
    if (isParking()) {
        auto *plate = cardImage(view(), QRectF(10, y, cardWidth, 40), QStringLiteral("addressBg.png"));
        rowLabel(plate, QRectF(10, 0, 80, 40), pf::Color::gray(), Qt::AlignLeft, QStringLiteral("冲抵车牌:"));
        m_carNumberLabel =
            rowLabel(plate, QRectF(90, 0, cardWidth - 100, 40), pf::Color::gray(), Qt::AlignRight);
        y += 40 + 15;
    }
    auto *details = cardImage(view(), QRectF(10, y, cardWidth, 160), QStringLiteral("addressBg_2@2x.png"));
    // Three separator lines split the 160-high card into four rows, each 40 high.
    for (int lineY : {39, 79, 119})
        cardImage(details, QRectF(0, lineY, cardWidth, 1), QStringLiteral("line3.png"));
    // For a model PlanKind::find does not know, the card stays empty and the four value labels
    // stay null; showTheDetailData checks for that.
    if (const PlanKind *kind = PlanKind::find(PlanHandOver::text(handOver.model))) {
        const QStringList captions{kind->payMonthCaption, kind->payPeriodCaption,
                                   QStringLiteral("到期返还金额:"), QStringLiteral("预存金额:")};
        // Pointers to the members let the loop store each row's value label in its own field.
        QList<QPointer<pf::Label> *> values{&m_monthReduceLabel, &m_reduceTimeLabel, &m_profitLabel,
                                            &m_investMoneyLabel};
        for (int row = 0; row < 4; ++row) {
            rowLabel(details, QRectF(10, row * 40, 120, 40), pf::Color::gray(), Qt::AlignLeft,
                     captions.at(row));
            *values.at(row) = rowLabel(details, QRectF(130, row * 40, cardWidth - 140, 40),
                                       pf::Color::lightGray(), Qt::AlignRight);
        }
    }
    // y moves past the details card whether or not rows were drawn in it.
    y += 160 + 15;
    m_totalMoneyLabel = pf::add(view(), new pf::Label(QRectF(15, y, w - 30, 40)),
                                {.background = pf::Color::clear(), .alignment = Qt::AlignRight});
    y += 40 + 20;
    auto *pay =
        pf::add(view(), new pf::Button(QRectF(10, y, cardWidth, 40)), {.textColor = pf::Color::whiteColor()});
    pay->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    pay->setTitle(QStringLiteral("去预存"));
    pay->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonClicked(); });
}

void EInvestmentViewController::showTheDetailData()
{
    // Relies on creatBaseView having run first, as viewDidLoad ensures; m_addressLabel is not
    // checked.
    m_addressLabel->setText(PlanHandOver::text(handOver.address));
    if (m_carNumberLabel)
        m_carNumberLabel->setText(PlanHandOver::text(handOver.carNumber));
    const QString invest = PlanHandOver::text(handOver.investMoney);
    // The four detail labels are created together, so checking one of them covers all four.
    if (m_monthReduceLabel) {
        m_monthReduceLabel->setText(
            QStringLiteral("￥%1元").arg(PlanHandOver::text(handOver.monthReduceMoney)));
        m_reduceTimeLabel->setText(
            QStringLiteral("%1至%2").arg(PlanMoney::periodMonth(PlanHandOver::text(handOver.startTime)),
                                         PlanMoney::periodMonth(PlanHandOver::text(handOver.endTime))));
        // The return amount is the profit and the deposit summed by PlanMoney::shownSum.
        m_profitLabel->setText(PlanMoney::shownSum(PlanHandOver::text(handOver.profit), invest) +
                               QStringLiteral("元"));
        m_investMoneyLabel->setText(invest + QStringLiteral("元"));
    }
    // The total line shows the deposit to two decimals, with that figure in orange at size 25.
    const QString total = PlanMoney::shownTwoDecimals(invest);
    m_totalMoneyLabel->setAttributedText(
        PlanStyle::orangePart(QStringLiteral("预存金额:%1元").arg(total), total, 25));
}

void EInvestmentViewController::buttonClicked()
{
    // The flow checks the order by its orderSn and is told whether this is a parking order.
    m_flow->judgeIsCanClickWithOrderSn(PlanHandOver::text(handOver.orderSn), isParking());
}

void EInvestmentViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // Every reply goes to the flow, which matches it by tag.
    m_flow->handleReply(data, tag);
}
