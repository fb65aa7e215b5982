/*
 * Shows one order. viewDidLoad builds the table plus a header and footer of labels and bordered
 * text blocks, then asks the member-card API for the order by orderid. On a reply, prepareData
 * fills these views, grows each text block to its wrapped text (pushing the views under it down),
 * installs the header and footer, and reloads the table, whose rows come from detaillist. The
 * cancel button shows only for cancellable states; it calls the cancel API, tells the delegate and
 * pops.
 */
#include "app/merchants/OrderDetailsController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/OrderDetailsCell.h"
#include "app/merchants/OrderState.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

OrderDetailsController::OrderDetailsController() = default;

OrderDetailsController::~OrderDetailsController()
{
    // The table's callbacks are detached so it cannot call back into a controller that is being
    // destroyed.
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

void OrderDetailsController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("订单详情"), true);
    // The table starts under the top bar: at 64 points from system version 7.0, at 44 before that.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // Height example with top 64: 480 - 64 = 416, plus 88 on a tall screen = 504.
    m_tv =
        pf::add(view(), new pf::TableView(QRectF(0, top, 320, 480 - top + (pf::Screen::isTall() ? 88 : 0))),
                {.background = pf::Color::whiteColor()});
    // A blank footer stands in until prepareData installs the real one.
    m_tv->setTableFooterView(new pf::View);
    m_tv->setSeparatorInset(pf::EdgeInsets{});
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    // The views must exist before the request, because the reply handler writes into them.
    buildViews();
    getOrderData();
}

void OrderDetailsController::buildViews()
{
    // label makes a transparent 15-point label, caption turns it grey, and block makes the rounded
    // grey bordered background behind a text.
    const auto label = [](pf::View *parent, const QRectF &frame, const QString &words = QString()) {
        return pf::add(parent, new pf::Label(frame, words),
                       {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    };
    const auto caption = [&label](pf::View *parent, const QRectF &frame, const QString &words) {
        pf::Label *made = label(parent, frame, words);
        made->setTextColor(AppColor::secondaryText());
        return made;
    };
    const auto block = [](pf::View *parent, const QRectF &frame) {
        return pf::add(parent, new pf::ImageView(frame),
                       {.background = pf::Color::rgb255(247, 247, 247),
                        .cornerRadius = 4,
                        .borderWidth = 1,
                        .borderColor = AppColor::fieldBorder()});
    };

    // The header's four 21-point lines are spaced 23 apart, at y 8, 31, 54 and 77.
    m_headerView = new pf::View(QRectF(0, 0, 320, 104));
    m_headerView->setBackgroundColor(pf::Color::whiteColor());
    m_orderNumLbl = label(m_headerView, QRectF(15, 8, 290, 21));
    m_orderNumLbl->setFont(pf::Font::boldSystemFont(16));
    m_totalPriceLbl = label(m_headerView, QRectF(15, 31, 290, 21));
    m_totalPriceLbl->setTextColor(pf::Color::hex("#D02E09"));
    m_mobileLbl = label(m_headerView, QRectF(15, 54, 290, 21));
    m_dateLbl = label(m_headerView, QRectF(15, 77, 290, 21));
    m_dateLbl->setTextColor(AppColor::secondaryText());

    // The footer starts 210 tall, and fillBlock adds each block's extra height to it.
    m_footerView = new pf::View(QRectF(0, 0, 320, 210));
    m_footerView->setBackgroundColor(pf::Color::whiteColor());
    m_addrNameLbl = caption(m_footerView, QRectF(15, 12, 70, kLineHeight), QStringLiteral("送货地址"));
    // Each block is 10 points taller than its line and starts 5 above its label (7 against 12),
    // which leaves a 5-point margin above and below.
    m_addressIV = block(m_footerView, QRectF(88, 7, 222, kLineHeight + 10));
    m_addressLbl = label(m_footerView, QRectF(94, 12, kTextWidth, kLineHeight));
    m_memoNameLbl = caption(m_footerView, QRectF(15, 50, 70, kLineHeight), QStringLiteral("订单备注"));
    m_memoIV = block(m_footerView, QRectF(88, 45, 222, kLineHeight + 10));
    m_memoLbl = label(m_footerView, QRectF(94, 50, kTextWidth, kLineHeight));
    m_replyNameLbl = caption(m_footerView, QRectF(15, 88, 70, kLineHeight), QStringLiteral("商家回复"));
    m_replyIV = block(m_footerView, QRectF(88, 83, 222, kLineHeight + 10));
    m_replyLbl = label(m_footerView, QRectF(94, 88, kTextWidth, kLineHeight));
    // One line of 14 points stays within the 21-point line height; longer texts wrap and grow.
    for (pf::Label *block : {m_addressLbl.data(), m_memoLbl.data(), m_replyLbl.data()}) {
        block->setNumberOfLines(0);
        block->setFont(pf::Font::systemFont(14));
    }
    m_statusLbl = label(m_footerView, QRectF(15, 124, 290, 24));
    m_statusLbl->setTextAlignment(Qt::AlignCenter);
    m_statusLbl->setTextColor(AppColor::brand());
    // The button stays hidden unless prepareData finds that the status can be cancelled.
    m_cancelOrderBtn = pf::add(m_footerView, new pf::Button(QRectF(20, 158, 280, 40)),
                               {.background = pf::Color::hex("#D02E09"),
                                .textColor = pf::Color::whiteColor(),
                                .font = pf::Font::boldSystemFont(17),
                                .hidden = true});
    m_cancelOrderBtn->setTitle(QStringLiteral("取消订单"));
    m_cancelOrderBtn->setCornerRadius(5);
    m_cancelOrderBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { cancelOrderClicked(); });
}

void OrderDetailsController::getOrderData()
{
    LMMemberCardAPI::getOrderDetailsOrderNo(
        orderid, this,
        [this](const QString &, const QJsonObject &reply) {
            // Both parts are stored even when empty, but the views are filled only when both are
            // present; otherwise the table stays empty and no message is shown.
            orderinfo = reply.value(QLatin1String("orderinfo")).toObject();
            detaillist = reply.value(QLatin1String("detaillist")).toArray();
            if (!orderinfo.isEmpty() && !detaillist.isEmpty())
                prepareData();
        },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
}

// A text that measures no taller than kLineHeight changes nothing. Otherwise, for a text measuring
// kLineHeight + 30, extra is 30: the label takes the full height, the block grows by 30, every
// view in below moves down 30, and the footer goes from 210 to 240.
void OrderDetailsController::fillBlock(pf::Label *label, pf::ImageView *background, const QString &value,
                                       const QList<pf::View *> &below)
{
    label->setText(value);
    const qreal fitted = label->sizeThatFits(QSizeF(kTextWidth, 0)).height();
    if (fitted <= kLineHeight)
        return;
    const qreal extra = fitted - kLineHeight;
    QRectF frame = label->frame();
    frame.setHeight(fitted);
    label->setFrame(frame);
    QRectF grown = background->frame();
    grown.setHeight(grown.height() + extra);
    background->setFrame(grown);
    for (pf::View *view : below)
        view->setFrame(view->frame().translated(0, extra));
    QRectF footer = m_footerView->frame();
    footer.setHeight(footer.height() + extra);
    m_footerView->setFrame(footer);
}

void OrderDetailsController::prepareData()
{
    // Reads orderinfo[key] through replyrecord::text.
    const auto value = [this](const char *key) { return text(orderinfo.value(QLatin1String(key))); };
    m_orderNumLbl->setText(QStringLiteral("NO.") + value("orderno"));
    m_mobileLbl->setText(value("mobile"));
    const QJsonValue ordertime = orderinfo.value(QLatin1String("ordertime"));
    // The date is set only when ordertime is present and nonzero; otherwise its label stays blank.
    if (!ordertime.isUndefined() && pf::intValue(ordertime) != 0)
        m_dateLbl->setText(TimeCharge::longlongToDayDateTime(text(ordertime)));
    // The calls run top to bottom, and each below list names every view under that block. Later
    // blocks are therefore measured from positions already shifted by earlier ones, and each shift
    // adds up.
    fillBlock(m_addressLbl, m_addressIV, value("address"),
              {m_memoNameLbl, m_memoLbl, m_memoIV, m_replyIV, m_replyNameLbl, m_replyLbl, m_statusLbl,
               m_cancelOrderBtn});
    fillBlock(m_memoLbl, m_memoIV, value("memo"),
              {m_replyIV, m_replyNameLbl, m_replyLbl, m_statusLbl, m_cancelOrderBtn});
    fillBlock(m_replyLbl, m_replyIV, value("advice"), {m_statusLbl, m_cancelOrderBtn});
    m_totalPriceLbl->setText(QStringLiteral("合计：") + value("totalprice"));
    const QString status = value("status");
    const QString state = orderstate::detailText(status);
    // An empty state text leaves the status label blank.
    if (!state.isEmpty())
        m_statusLbl->setText(state);
    if (orderstate::cancellable(status))
        m_cancelOrderBtn->setHidden(false);
    // The header and footer are installed after the blocks have grown, so the table gets them at
    // their final size.
    m_tv->setTableHeaderView(m_headerView);
    m_tv->setTableFooterView(m_footerView);
    m_tv->reloadData();
}

pf::TableViewCell *OrderDetailsController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                 const pf::IndexPath &indexPath)
{
    // Reuses a queued row when one is available and makes a new one otherwise. The height returned
    // by setItem is unused here, since heightForRowAtIndexPath supplies it.
    auto *cell = dynamic_cast<OrderDetailsCell *>(
        tableView->dequeueReusableCellWithIdentifier(OrderDetailsCell::kIdentifier));
    if (!cell)
        cell = new OrderDetailsCell;
    const QJsonObject item = detaillist.at(indexPath.row).toObject();
    cell->setItem(text(item.value(QLatin1String("title"))),
                  QStringLiteral("%1*%2").arg(text(item.value(QLatin1String("price"))),
                                              text(item.value(QLatin1String("amount")))));
    return cell;
}

qreal OrderDetailsController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // A throwaway cell measures only the title, because the side label does not change the height.
    OrderDetailsCell measure;
    const QJsonObject item = detaillist.at(indexPath.row).toObject();
    return measure.setItem(text(item.value(QLatin1String("title"))), QString());
}

void OrderDetailsController::cancelOrderClicked()
{
    hud::showLoading(QStringLiteral("正在处理..."));
    LMMemberCardAPI::cancleOrderOrderNo(
        orderid, this,
        [this](const QString &, const QJsonObject &) {
            hud::hideLoadingWithSuc(QStringLiteral("取消成功"), 1.0);
            // The delegate is told before the pop, and only when one is set.
            if (OrderDetailsDelegate *listener = delegate())
                listener->didCancelOrderSuccess();
            popIfNavigated();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void OrderDetailsController::backPressed(pf::Control *)
{
    // Back takes the same pop path as a successful cancel.
    popIfNavigated();
}
