/*
 * Draws the result page from the API server's status of the order. viewDidLoad sets the title,
 * marks the fee screens for reloading, adds a reload button and asks for the status under
 * kStatusTag. The subclass hands the reply to takeStatus, which stores the first info entry and
 * calls createBaseView. createBaseView rebuilds the scroll view. It then draws either the paid
 * rows with the subclass's bottom area, or the failure rows with a tip and the finish button.
 */
#include "app/cashier/result/PayResultViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/ServiceHotline.h"
#include "app/common/Utility.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/ReloadButton.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

bool PayResultViewController::isPaidStatus(const QString &status)
{
    // Any other code, an empty one included, draws the failure view.
    return status == QStringLiteral("1") || status == QStringLiteral("99");
}

void PayResultViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Utility::colorWithHexString(QStringLiteral("#f6f6f6")));
    setTitle(texts().title, true);
    // A payment went out: the fee screens that show what is owed load again when they show.
    if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
        delegate->setIsRefashRequest(true);
    m_reload = ReloadButton::add(view(), contentTop(), [this] { getOthersFeesStatus(); });
    getOthersFeesStatus();
}

qreal PayResultViewController::contentTop() const
{
    // Content starts at 44 below the title bar, or at 64 from system version 7 on.
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void PayResultViewController::requestDidFinish(int tag, RequestOutcome outcome)
{
    // m_scrollMain exists once a status has been drawn, so a later failed ask leaves the drawn
    // page alone. Replies themselves reach the subclass's reponseDatas.
    if (tag == kStatusTag && outcome != RequestOutcome::Reply && !m_scrollMain)
        m_reload->setHidden(false);
}

void PayResultViewController::getOthersFeesStatus()
{
    // The order number is percent-encoded because it is appended to the end of the status path.
    addRequestOperation(signRequestURL(statusPath() + pf::Encoding::percentEncode(strOrderSN)), {},
                        kStatusTag, Get);
}

void PayResultViewController::takeStatus(const QJsonObject &reply)
{
    // An empty status is not a paid one, so a reply without an info entry draws the failure view.
    const QJsonObject info = reply.value(QStringLiteral("info")).toArray().first().toObject();
    const auto text = [&info](const char *key) {
        const QJsonValue value = info.value(QLatin1String(key));
        // Null and missing keys both read as empty text.
        return value.isNull() || value.isUndefined() ? QString() : pf::describe(value);
    };
    strOrderStatus = text("status");
    strOrderAmount = text("amount");
    strOrderBankPay = text("bank_pay");
    strOrderRedPacket = text("red_packet_pay");
    strOrderModelNames = text("modelNames");
    strOrderPaymentName = text("paymentNames");
    // m_hasStatus is set before drawing so that isPaid can judge the stored status.
    m_hasStatus = true;
    createBaseView();
}

void PayResultViewController::createBaseView()
{
    // A second reply replaces the old page, so it draws one page rather than two stacked.
    if (m_scrollMain)
        delete m_scrollMain.data();
    m_scrollMain =
        pf::add(view(), new pf::ScrollView(QRectF(0, contentTop(), 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});
    if (isPaid())
        drawPaid();
    else
        drawFailure();
}

pf::View *PayResultViewController::addRows(qreal height, const QStringList &images, const QStringList &texts)
{
    // m_viewTop is replaced on each call. Rows are 40 high, so the heights passed fit them
    // exactly: 120 for 3 rows, 240 for 6.
    m_viewTop = pf::add(m_scrollMain.data(), new pf::View(QRectF(0, 10, 320, height)),
                        {.background = pf::Color::clear()});
    // texts must hold at least as many entries as images, because it is indexed by the images'
    // count.
    for (int i = 0; i < images.size(); ++i) {
        auto *row = pf::add(m_viewTop.data(), new pf::ImageView(QRectF(10, 40 * i, 300, 40)));
        row->setImage(pf::Image::named(images.at(i)));
        // The first row is the headline, black at size 15; the other rows are secondary text at
        // size 14.
        const bool first = i == 0;
        pf::add(row, new pf::Label(QRectF(10, 10, 280, 20), texts.at(i)),
                {.background = pf::Color::clear(),
                 .textColor = first ? pf::Color::black() : AppColor::secondaryText(),
                 .font = pf::Font::systemFont(first ? 15 : 14)});
    }
    return m_viewTop;
}

QString PayResultViewController::failureTip()
{
    return QStringLiteral("系统开小差了，如果扣款成功，请联系小区管理处，或致电") + ServiceHotline::dashed() +
           QStringLiteral("处理。");
}

void PayResultViewController::drawFailure()
{
    const Texts t = texts();
    addRows(120, {"cell_top_gray.png", "cell_bank.png", "cell_bottom_white.png"},
            {t.failed, t.orderNumberFormat.arg(strOrderSN),
             QStringLiteral("订单类型 : %1").arg(strOrderModelNames)});
    m_viewBottom =
        pf::add(m_scrollMain.data(), new pf::View(QRectF(10, m_viewTop->frame().bottom() + 10, 300, 140)),
                {.background = pf::Color::clear()});
    auto *tips = pf::add(m_viewBottom.data(), new pf::ImageView(QRectF(0, 0, 300, 30)));
    tips->setImage(pf::Image::named(QStringLiteral("tipsBg@2x.png")));
    pf::add(tips, new pf::Label(QRectF(40, 5, 100, 20), QStringLiteral("温馨提示 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    auto *tip = pf::add(m_viewBottom.data(), new pf::Label(QRectF(0, 40, 300, 40), failureTip()),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::black(),
                         .font = pf::Font::systemFont(13)});
    // The tip wraps over two lines within its 40-point height.
    tip->setNumberOfLines(2);
    tip->setWordWrap(true);
    // The finish button goes 10 below the tip, at 90 inside the bottom block. The content ends at
    // the block's bottom, 280, so its height is 290.
    addFinishButton(m_viewBottom.data(), 0, tip->frame().bottom() + 10);
    setContentBottom(m_viewBottom->frame().bottom());
}

void PayResultViewController::drawPaid()
{
    const Texts t = texts();
    addRows(240,
            {"cell_top_gray.png", "cell_bank.png", "cell_bank.png", "cell_bank.png", "cell_bank.png",
             "cell_bottom_white.png"},
            {t.succeeded, t.orderNumberFormat.arg(strOrderSN),
             QStringLiteral("订单类型 : %1").arg(strOrderModelNames),
             QStringLiteral("应缴金额：￥%1元").arg(strOrderAmount),
             QStringLiteral("实付金额：￥%1元").arg(strOrderBankPay),
             QStringLiteral("红包使用金额：￥%1元").arg(strOrderRedPacket)});
    // On this path the rows are 6 × 40 = 240 high from y 10, so the subclass's area starts at 260.
    drawPaidBottom(m_viewTop->frame().bottom() + 10);
}

pf::Button *PayResultViewController::addFinishButton(pf::View *parent, qreal x, qreal y)
{
    const pf::Image image = pf::Image::named(QStringLiteral("finish"));
    // The button takes its picture's size, so a different picture resizes it.
    m_finish = pf::add(parent, new pf::Button(QRectF(QPointF(x, y), image.size())));
    m_finish->setImage(image);
    m_finish->setImage(pf::Image::named(QStringLiteral("finish_click")), pf::Control::Highlighted);
    // A tap goes to the subclass's buttonPressed.
    m_finish->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { buttonPressed(sender); });
    return m_finish;
}

void PayResultViewController::setContentBottom(qreal bottom)
{
    // Ten points of space are kept under the last view, and the width stays the page's 320.
    m_scrollMain->setContentSize(QSizeF(320, bottom + 10));
}
