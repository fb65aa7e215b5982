/*
 * Shows the channel chooser for a shop order. viewDidLoad resets the selection and asks for the
 * channels. drawOrderRows adds the heading, the table and the confirm button, and the channel
 * reply needs that table and button to exist. The reply resizes the table to one row per channel,
 * moves the button under it and selects row 0, whose code is kept for the payment. Confirm reaches
 * the base cashier only while the selection points at a listed channel.
 */
#include "app/cashier/shop/PayWayViewController.h"

#include "app/cashier/shop/CartPayWayCell.h"
#include "app/common/AppStyle.h"
#include "app/shell/TaggedRequest.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

PayWayViewController::~PayWayViewController()
{
    // The table may still name this controller as its source and delegate; clearing both stops
    // calls into the destroyed controller.
    if (m_tableViewPay) {
        m_tableViewPay->setDataSource(nullptr);
        m_tableViewPay->setDelegate(nullptr);
    }
}

void PayWayViewController::viewDidLoad()
{
    CashierViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    // The selection and the list reset before the request, so no earlier choice carries over.
    iSelect = 0;
    m_arrPayList = QJsonArray();
    fetchUserDataPayment();
}

// The chooser sits on the screen's own view, as its frames are given from the screen's top.
qreal PayWayViewController::drawOrderRows()
{
    // Once the table exists, a later call builds nothing more.
    if (m_tableViewPay)
        return 0;
    auto *top = pf::add(view(), new pf::ImageView(QRectF(10, 54, 300, 40)));
    top->setImage(pf::Image::named(QStringLiteral("cell_top_gray.png")));
    pf::add(view(), new pf::Label(QRectF(20, 64, 280, 20), QStringLiteral("支付方式：")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(13)});
    m_tableViewPay =
        pf::add(view(), new pf::TableView(QRectF(10, 94, 300, 100)), {.background = pf::Color::whiteColor()});
    m_tableViewPay->setScrollEnabled(false);
    m_tableViewPay->setRowHeight(CartPayWayCell::kRowHeight);
    m_tableViewPay->setDataSource(this);
    m_tableViewPay->setDelegate(this);
    // The button sits 20 below the table, and the channel reply moves it the same way.
    m_btnSure = pf::add(view(), new pf::Button(QRectF(10, m_tableViewPay->frame().bottom() + 20, 300, 40)),
                        {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(14)});
    m_btnSure->setBackgroundImage(pf::Image::named(QStringLiteral("btn_orange.png")));
    m_btnSure->setTitle(QStringLiteral("确认支付"));
    m_btnSure->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedSure(); });
    // The chooser's heading starts under the title bar, which stays on top of it.
    if (topBarImageView())
        view()->bringSubviewToFront(topBarImageView());
    return 0;
}

void PayWayViewController::fetchUserDataPayment()
{
    sendTaggedRequest(signRequestURL(QStringLiteral("/1.0/payment?v=2")), {}, kChannelsTag, Get, this,
                      [this](const QJsonObject &data, int) {
                          m_arrPayList = data.value(QStringLiteral("payments")).toArray();
                          QRectF frame = m_tableViewPay->frame();
                          // For example, three channels give a height of 3 × kRowHeight. An empty
                          // list gives zero height, and the button sits 20 below the table's top.
                          frame.setHeight(CartPayWayCell::kRowHeight * qreal(m_arrPayList.size()));
                          m_tableViewPay->setFrame(frame);
                          m_btnSure->setFrame(QRectF(10, frame.bottom() + 20, 300, 40));
                          // Row 0 is chosen by default. With no channels, code becomes empty and
                          // iSelect stays 0, so didPressedSure refuses, because 0 >= 0.
                          chooseRow(0);
                      });
}

void PayWayViewController::chooseRow(int row)
{
    iSelect = row;
    // code is taken from the chosen entry, and is empty when the row is out of range.
    code = row < m_arrPayList.size() ? recordWithDataDict<PaymentsModel>(m_arrPayList.at(row).toObject()).code
                                     : QString();
    m_tableViewPay->reloadData();
}

float PayWayViewController::limitAmount() const
{
    // The amount handed in as strPay is the limit.
    return pf::floatValue(strPay);
}

void PayWayViewController::didPressedSure()
{
    // With no channel (the list not yet come, or empty) the confirm does nothing.
    if (iSelect >= m_arrPayList.size())
        return;
    buttonPressed(m_btnSure);
}

int PayWayViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_arrPayList.size());
}

pf::TableViewCell *PayWayViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<CartPayWayCell *>(
        tableView->dequeueReusableCellWithIdentifier(CartPayWayCell::kIdentifier));
    if (!cell)
        cell = new CartPayWayCell;
    // The last row gets the bottom-cap background; the others get the middle one.
    const bool last = indexPath.row + 1 >= m_arrPayList.size();
    cell->isSelected = indexPath.row == iSelect;
    cell->strBg = last ? QStringLiteral("cell_bottom.png") : QStringLiteral("cell_bank.png");
    cell->setPaymentsModel(recordWithDataDict<PaymentsModel>(m_arrPayList.at(indexPath.row).toObject()));
    return cell;
}

void PayWayViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Taps beyond the list leave the selection unchanged.
    if (indexPath.row < m_arrPayList.size())
        chooseRow(indexPath.row);
}
