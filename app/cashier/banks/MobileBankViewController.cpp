/*
 * Lets the user pick a bank for a quick payment. On load it reads the credit and debit banks from
 * BankDAO, then builds a scroll page of two tabs, a note, a non-scrolling table and a tips block.
 * isLeft marks the chosen tab; each switch restyles the buttons and runs layoutBelowTable, which
 * resizes the table to shownBanks(), moves the tips under it and sets the scroll range. A tap on a
 * bank builds a Tenpay order from this screen's order fields and the bank's code, then pushes the
 * payment page.
 */
#include "app/cashier/banks/MobileBankViewController.h"

#include "app/cashier/banks/MobileBankCell.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "app/common/TenpayGateway.h"
#include "app/common/Utility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

MobileBankViewController::MobileBankViewController() = default;

MobileBankViewController::~MobileBankViewController()
{
    // The table's data source and delegate are cleared so nothing calls back into this screen once
    // it is gone.
    if (m_myTableView) {
        m_myTableView->setDataSource(nullptr);
        m_myTableView->setDelegate(nullptr);
    }
}

void MobileBankViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    loadDefalultData();
    createBaseView();
}

void MobileBankViewController::loadDefalultData()
{
    m_bankDAO = std::make_unique<BankDAO>();
    // A failed read shows as an empty tab rather than stopping the page.
    arrBanKXingName = m_bankDAO->fetchXing().value_or(QList<BankModel>());
    arrBankChuName = m_bankDAO->fetchChu().value_or(QList<BankModel>());
    // The page opens on the credit tab.
    isLeft = true;
}

void MobileBankViewController::createBaseView()
{
    view()->setBackgroundColor(Utility::colorWithHexString(QStringLiteral("#f6f6f6")));
    setTitle(QStringLiteral("手机银行"), true);

    // The scroll view starts below the bar, 64 points down on system version 7 and later and 44
    // before that; its height always takes 64 off the screen.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_mainScrollView =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});

    auto *tabs = pf::add(m_mainScrollView.data(), new pf::View(QRectF(10, 10, 300, 30)),
                         {.background = pf::Color::clear()});
    m_btnXing = pf::add(tabs, new pf::Button(QRectF(0, 0, 150, 30)), {.font = pf::Font::systemFont(14)});
    m_btnXing->setTitle(QStringLiteral("信用卡"));
    m_btnXing->addTarget(pf::Control::TouchUpInside,
                         [this](pf::Control *sender) { didPressedSelectXing(sender); });
    m_btnChu = pf::add(tabs, new pf::Button(QRectF(150, 0, 150, 30)), {.font = pf::Font::systemFont(14)});
    m_btnChu->setTitle(QStringLiteral("储蓄卡"));
    m_btnChu->addTarget(pf::Control::TouchUpInside,
                        [this](pf::Control *sender) { didPressedSelectChu(sender); });
    // The buttons must exist before showTab styles them.
    showTab(true);

    auto *notes =
        pf::add(m_mainScrollView.data(), new pf::ImageView(QRectF(10, tabs->frame().bottom() + 10, 300, 60)));
    notes->setImage(pf::Image::named(QStringLiteral("addressBg_2")));
    auto *note = pf::add(
        notes,
        new pf::Label(
            QRectF(10, 10, 280, 40),
            QStringLiteral(
                "只需一步验证，无须开通网银，列表中如果没有您说持有的银行卡，返回更换其他支付方式。")),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
    note->setNumberOfLines(2);
    note->setWordWrap(true);

    // Sized at first for the credit list; layoutBelowTable sets the real height below.
    m_myTableView = pf::add(m_mainScrollView.data(),
                            new pf::TableView(QRectF(0, notes->frame().bottom() + 10, 320,
                                                     MobileBankCell::kRowHeight * arrBanKXingName.size())),
                            {.background = pf::Color::clear()});
    m_myTableView->setScrollEnabled(false);
    m_myTableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);

    m_viewBottom = pf::add(m_mainScrollView.data(), new pf::View(QRectF(10, 0, 300, 100)),
                           {.background = pf::Color::clear()});
    auto *tips = pf::add(m_viewBottom.data(), new pf::ImageView(QRectF(0, 0, 300, 30)));
    tips->setImage(pf::Image::named(QStringLiteral("tipsBg@2x.png")));
    pf::add(tips, new pf::Label(QRectF(40, 5, 100, 20), QStringLiteral("温馨提示 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    auto *safety =
        pf::add(m_viewBottom.data(),
                new pf::Label(QRectF(0, 40, 300, 60),
                              QStringLiteral("采用多重技术保障支付安全，手机APP不会记录您的任何银行卡信息，"
                                             "您所输入的信息在传递过程中会加密处理，请放心支付。")),
                {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
    safety->setNumberOfLines(3);
    safety->setWordWrap(true);
    // Run last because it needs both the table and the tips block.
    layoutBelowTable();
}

void MobileBankViewController::showTab(bool credit)
{
    isLeft = credit;
    m_btnXing->setBackgroundImage(
        pf::Image::named(credit ? QStringLiteral("btn_xing_down.png") : QStringLiteral("btn_xing_up.png")));
    m_btnXing->setTitleColor(credit ? pf::Color::whiteColor() : pf::Color::black());
    m_btnChu->setBackgroundImage(
        pf::Image::named(credit ? QStringLiteral("btn_chu_up.png") : QStringLiteral("btn_chu_down.png")));
    m_btnChu->setTitleColor(credit ? pf::Color::black() : pf::Color::whiteColor());
}

void MobileBankViewController::layoutBelowTable()
{
    QRectF table = m_myTableView->frame();
    // The table takes the full height of its rows because it does not scroll: 12 banks make it 780
    // points high, and the tips follow 10 points below.
    table.setSize(QSizeF(320, MobileBankCell::kRowHeight * shownBanks().size()));
    m_myTableView->setFrame(table);
    m_viewBottom->setFrame(QRectF(10, table.bottom() + 10, 300, 100));
    m_myTableView->reloadData();
    m_mainScrollView->setContentSize(QSizeF(320, m_viewBottom->frame().bottom() + 10));
}

void MobileBankViewController::didPressedSelectXing(pf::Control *)
{
    // A tap on the tab already shown does nothing.
    if (isLeft)
        return;
    showTab(true);
    layoutBelowTable();
}

void MobileBankViewController::didPressedSelectChu(pf::Control *)
{
    if (!isLeft)
        return;
    showTab(false);
    layoutBelowTable();
}

int MobileBankViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(shownBanks().size());
}

qreal MobileBankViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return MobileBankCell::kRowHeight;
}

pf::TableViewCell *MobileBankViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                   const pf::IndexPath &indexPath)
{
    // Rows are reused, so every cell has its background, card kind and bank set again.
    auto *cell = static_cast<MobileBankCell *>(
        tableView->dequeueReusableCellWithIdentifier(MobileBankCell::kIdentifier));
    if (!cell)
        cell = new MobileBankCell;
    const QList<BankModel> &banks = shownBanks();
    const int row = indexPath.row;
    // The first row gets the top background and the last row the bottom one; a single row counts
    // as first.
    if (row == 0)
        cell->setImgBg(QStringLiteral("cell_top.png"));
    else if (row == banks.size() - 1)
        cell->setImgBg(QStringLiteral("cell_bottom.png"));
    else
        cell->setImgBg(QStringLiteral("cell_bank.png"));
    cell->setIsXing(isLeft);
    // value() gives an empty bank for a row outside the list.
    cell->setBankModel(banks.value(row));
    return cell;
}

void MobileBankViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    const QList<BankModel> &banks = shownBanks();
    if (indexPath.row < 0 || indexPath.row >= banks.size())
        return;
    TenpayOrder order;
    // The bank's code goes into the payment address through the gateway helper; the other fields
    // are copied as this screen was given them.
    order.payUrl = TenpayGateway::bankPayUrl(payUrl, banks.at(indexPath.row).strBankCode);
    // The amount is shown with the yuan sign in front.
    order.countPayStr = QStringLiteral("￥") + countPayStr;
    order.SN = SN;
    order.payType = payType;
    order.TenType = TenType;
    order.strOrderTurePay = strOrderTurePay;
    order.strOrderRedPacket = strOrderRedPacket;
    order.strType = strType;
    // Nothing is pushed when the page cannot be created.
    if (std::unique_ptr<pf::ViewController> page = TenpayPage::create(order))
        pushIfNavigated(std::move(page));
}

void MobileBankViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
