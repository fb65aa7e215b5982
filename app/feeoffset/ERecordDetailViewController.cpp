/*
 * Builds the order detail in a scroll view: a status and amount box, a box of order lines, and a
 * pay button, all filled from the fields the opener set. On load it requests the order's pay link
 * under kLinkTag. Replies with that tag store the link; every other reply goes to the
 * PayCheckFlow, which reads the link through the lambda given at construction. A non-null plate
 * grows the second box from four rows to seven, and the button shows only for a status that
 * waitsForPay accepts.
 */
#include "app/feeoffset/ERecordDetailViewController.h"

#include "app/feeoffset/ERecordModel.h"
#include "app/feeoffset/PayCheckFlow.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

namespace {

// Draws the box background with a 1-point divider at each given y; for example, {39.5} splits an
// 80-point box into two 40-point rows.
pf::ImageView *box(pf::View *parent, const QRectF &frame, const QList<qreal> &lines)
{
    auto *image = pf::add(parent, new pf::ImageView(frame));
    image->setImage(pf::Image::named(QStringLiteral("addressBg_2@2x.png")));
    for (qreal y : lines)
        pf::add(image, new pf::ImageView(QRectF(0, y, frame.width(), 1)))
            ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    return image;
}

pf::Label *label(pf::View *parent, const QRectF &frame, qreal size, const QString &text = {})
{
    return pf::add(parent, new pf::Label(frame, text),
                   {.background = pf::Color::clear(), .font = pf::Font::systemFont(size)});
}

} // namespace

ERecordDetailViewController::ERecordDetailViewController()
{
    // The lambda reads m_payLink at call time, so the flow gets the link once its reply has
    // arrived, and an empty string before that.
    m_flow = new PayCheckFlow(this, QStringLiteral("\n"), [this] { return m_payLink; });
}

ERecordDetailViewController::~ERecordDetailViewController() = default;

void ERecordDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The flow is told each time the screen appears, after the base class.
    m_flow->viewWillAppear();
}

void ERecordDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The request goes out before the views exist; its reply is handled later in reponseDatas.
    getTheUrlForTheWaitForPayOrderWithOrderSn(orderSn);
    // m_isWaitForPay must be set before createBaseView, which uses it to hide or show the pay
    // button.
    loadDefaultData();
    createBaseView();
    showTheDetailData();
}

void ERecordDetailViewController::loadDefaultData()
{
    m_isWaitForPay = ERecordModel::waitsForPay(statusName);
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("订单详情"), true);
}

void ERecordDetailViewController::getTheUrlForTheWaitForPayOrderWithOrderSn(const QString &sn)
{
    addRequestOperation(
        signRequestURL(QStringLiteral("/1.0/activity/lookUpOrderUrl?ordersn=") + api::pathValue(sn)), {},
        kLinkTag, Get);
}

void ERecordDetailViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kLinkTag) {
        const QJsonValue url = data.value(QStringLiteral("url"));
        // A missing, null or non-string url leaves the link empty.
        m_payLink = url.isString() ? url.toString() : QString();
        return;
    }
    m_flow->handleReply(data, tag);
}

void ERecordDetailViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    auto *scroll = pf::add(view(), new pf::ScrollView(QRectF(0, PlanTexts::top(), w, screen.height() - 64)),
                           {.background = pf::Color::clear()});
    m_scrollView = scroll;
    auto *first = box(scroll, QRectF(10, 14, w - 20, 80), {39.5});
    for (const auto &[y, text] : {std::pair{5, "订单状态: "}, std::pair{45, "预存金额: "}})
        pf::setProps(label(first, QRectF(5, y, 80, 30), 15, QString::fromUtf8(text)),
                     {.alignment = Qt::AlignRight});
    m_statusLabel = label(first, QRectF(90, 5, 200, 30), 15);
    m_amountLabel = label(first, QRectF(90, 45, 200, 30), 15);

    // Only a null plate selects the short layout; an empty but non-null plate still draws the
    // parking lines.
    const bool parking = !carNumber.isNull();
    // Each row is 40 points high: 4 rows make 160 points, and 7 rows make 280.
    auto *second =
        box(scroll, QRectF(10, 106, w - 20, parking ? 280 : 160),
            parking ? QList<qreal>{39.5, 79.5, 119.5, 159.5, 199.5, 239.5} : QList<qreal>{39.5, 79.5, 119.5});
    m_timeLabel = label(second, QRectF(5, 5, w - 30, 39), 14);
    m_orderLabel = label(second, QRectF(5, 45, w - 30, 39), 14);
    m_addressLabel = label(second, QRectF(5, 85, w - 30, 39), 14);
    m_addressLabel->setNumberOfLines(0);
    m_periodLabel = label(second, QRectF(5, 125, w - 30, 39), 14);
    if (parking) {
        label(second, QRectF(5, 160.5, w - 30, 39), 14, QStringLiteral("冲抵车牌：%1").arg(carNumber));
        label(second, QRectF(5, 200.5, w - 30, 39), 14, QStringLiteral("车库类型：%1").arg(carportType));
        pf::setProps(label(second, QRectF(5, 240.5, w - 30, 39), 14, parkActivityType),
                     {.textColor = PlanStyle::orange(), .alignment = Qt::AlignHCenter});
        // The content size is set only for the parking layout, whose button ends at 446.
        scroll->setContentSize(QSizeF(w, 476));
    }
    // The button sits 20 points below the second box: 106+160+20 = 286, or 106+280+20 = 406.
    auto *pay = pf::add(scroll, new pf::Button(QRectF(10, parking ? 406 : 286, w - 20, 40)),
                        {.textColor = pf::Color::whiteColor(), .hidden = !m_isWaitForPay});
    pay->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    pay->setTitle(QStringLiteral("去预存"));
    pay->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonClicked(); });
}

void ERecordDetailViewController::showTheDetailData()
{
    m_statusLabel->setText(statusName);
    // Only the exact text "交易成功" shows green; any other status is red.
    m_statusLabel->setTextColor(statusName == QStringLiteral("交易成功") ? pf::Color::greenColor()
                                                                         : pf::Color::redColor());
    m_amountLabel->setText(payAmount + QStringLiteral("元"));
    const PlanKind *kind = PlanKind::find(activityType);
    // For an unknown kind, the address, time, order and period labels stay blank, while status and
    // amount are already set.
    if (!kind)
        return;
    m_addressLabel->setText(
        kind->detailAddress.arg(activityType == PlanKind::kPropertyActivity ? payAddress : payAddressArrear));
    m_timeLabel->setText(QStringLiteral("下单时间:%1").arg(payTime));
    m_orderLabel->setText(QStringLiteral("交易订单号:%1").arg(orderSn));
    m_periodLabel->setText(kind->detailPeriod.arg(startTime, endTime));
}

void ERecordDetailViewController::buttonClicked()
{
    // The second argument is true only for the parking kind.
    m_flow->judgeIsCanClickWithOrderSn(orderSn, activityType == PlanKind::kParkingFees);
}

void ERecordDetailViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
