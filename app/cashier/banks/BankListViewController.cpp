/*
 * Builds a non-scrolling table with a head row, the bank rows and a footer row, all taken from
 * built-in lists that run in parallel by index. footerRow() ties the rows together: it sets the
 * row count, which row is the footer and where the bank rows end. Expanding therefore takes no
 * more than toggling isHaveOpen and reloading.
 */
#include "app/cashier/banks/BankListViewController.h"

#include "app/cashier/banks/BankCell.h"
#include "app/common/AppStyle.h"
#include "app/common/Utility.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

// Row heights of the head, of each bank and of the footer.
constexpr qreal kHeadHeight = 156;
constexpr qreal kBankHeight = 65;
constexpr qreal kFooterHeight = 45;

// Wraps a full-width image in a cell of the given height; `shown` hands back the image so callers
// can add labels on top of it.
pf::TableViewCell *imageCell(qreal height, const QString &image, pf::ImageView **shown = nullptr)
{
    auto *cell = new pf::TableViewCell;
    cell->setFrame(QRectF(0, 0, 320, height));
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    auto *picture = pf::add(cell->contentView(), new pf::ImageView(QRectF(10, 0, 300, height)));
    picture->setImage(pf::Image::named(image));
    if (shown)
        *shown = picture;
    return cell;
}

// The head: what the list is, and the columns of the rows below it.
void addHeadings(pf::ImageView *head)
{
    pf::add(head, new pf::Label(QRectF(10, 50, 280, 30), QStringLiteral("支持银行及限额（元）")),
            {.background = pf::Color::clear(),
             .textColor = AppColor::brand(),
             .font = pf::Font::boldSystemFont(18)});
    const pf::ViewProps column{.background = pf::Color::clear(),
                               .textColor = AppColor::bodyText(),
                               .font = pf::Font::boldSystemFont(13)};
    pf::add(head, new pf::Label(QRectF(0, 126, 70, 20), QStringLiteral("银行")), column);
    pf::add(head, new pf::Label(QRectF(70, 126, 100, 20), QStringLiteral("储蓄卡")), column);
    pf::add(head, new pf::Label(QRectF(180, 126, 100, 20), QStringLiteral("信用卡")), column);
}

} // namespace

BankListViewController::BankListViewController(const QRectF &frame) : pf::View(frame)
{
    m_myTableView = pf::add(this, new pf::TableView(QRectF(QPointF(0, 0), frame.size())));
    createBaseView();
    loadDefaultData();
}

BankListViewController::~BankListViewController()
{
    if (m_myTableView) {
        m_myTableView->setDataSource(nullptr);
        m_myTableView->setDelegate(nullptr);
    }
}

void BankListViewController::createBaseView()
{
    setBackgroundColor(Utility::colorWithHexString(QStringLiteral("#f6f6f6")));
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
    // The table never scrolls; the host shows it at the height it is told.
    m_myTableView->setScrollEnabled(false);
    m_myTableView->setSeparatorColor(pf::Color::clear());
    m_myTableView->setBackgroundColor(pf::Color::whiteColor());
}

void BankListViewController::loadDefaultData()
{
    isHaveOpen = false;
    // The four lists hold the seventeen banks in the same order: for each index, the name, the
    // logo image, the debit limit and the credit limit.
    arrBankName = {"中国银行", "工商银行", "建设银行", "农业银行", "光大银行", "广发银行",
                   "招商银行", "中信银行", "民生银行", "华润银行", "兴业银行", "平安银行",
                   "重庆银行", "包商银行", "浦发银行", "宁波银行", "上海银行"};
    arrBankImage = {"bank_zhonguo", "bank_gongshang", "bank_jianshe",   "bank_nongye",   "bank_guangda",
                    "bank_guangfa", "bank_zhaoshang", "bank_zhonxing",  "bank_minsheng", "bank_huarun",
                    "bank_xingye",  "bank_pingan",    "bank_chongqing", "bank_baoshang", "bank_pufa",
                    "bank_ninbo",   "bank_shanghai"};
    arrMoneyChu = {"单笔单日1000",  "单笔单日1000",  "单笔单日10000", "单笔单日20000", "单笔单日20000",
                   "单笔单日10000", "单笔单日5000",  "单笔单日20000", "单笔1000",      "单笔单日20000",
                   "单笔单日5000",  "单笔单日20000", "单笔1000",      "单笔单日20000", "单笔单日20000",
                   "暂未开通",      "暂未开通"};
    arrMoneyXing = {"单笔单日1000",  "单笔5000",      "单笔单日10000", "单笔单日20000", "单笔单日20000",
                    "单笔单日10000", "单笔单日20000", "单笔单日20000", "单笔单日20000", "暂未开通",
                    "单笔单日10000", "单笔单日20000", "暂未开通",      "单笔单日20000", "暂未开通",
                    "单笔单日3000",  "单笔单日20000"};
}

int BankListViewController::footerRow() const
{
    // Collapsed, 3 + 1 puts the footer at row 4, after the head and three banks; expanded, 17 + 1
    // puts it at row 18.
    return (isHaveOpen ? int(arrBankName.size()) : kCollapsedBanks) + 1;
}

int BankListViewController::numberOfRowsInSection(pf::TableView *, int)
{
    // One more than the footer's index: 5 rows collapsed, 19 expanded.
    return footerRow() + 1;
}

qreal BankListViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    if (indexPath.row == 0)
        return kHeadHeight;
    return indexPath.row == footerRow() ? kFooterHeight : kBankHeight;
}

pf::TableViewCell *BankListViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                 const pf::IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row == 0) {
        pf::ImageView *head = nullptr;
        // Head and footer cells are built fresh each time instead of being reused.
        pf::TableViewCell *cell = imageCell(kHeadHeight, QStringLiteral("banklist_head"), &head);
        addHeadings(head);
        return cell;
    }
    if (row == footerRow()) {
        pf::ImageView *bottom = nullptr;
        pf::TableViewCell *cell = imageCell(kFooterHeight, QStringLiteral("cell_bank_bottom"), &bottom);
        auto *arrow = pf::add(bottom, new pf::ImageView(QRectF(137, 14, 26, 17)));
        arrow->setImage(pf::Image::named(isHaveOpen ? QStringLiteral("icon_closeList")
                                                    : QStringLiteral("icon_openList")));
        return cell;
    }
    // Only bank rows go through the reuse queue; every field of a reused cell is set again below.
    auto *cell = static_cast<BankCell *>(tableView->dequeueReusableCellWithIdentifier(BankCell::kIdentifier));
    if (!cell)
        cell = new BankCell;
    // Row 1 is the first bank, since row 0 is the head.
    const int bank = row - 1;
    // Three limits need a second line. Row 9 (bank 8) adds a per-day debit line under its
    // per-payment one, and so does row 13 (bank 12); row 2 (bank 1) does the same for credit. Rows
    // 9 and 13 exist only when the list is expanded.
    cell->isHaveTwoChu = row == 9 || row == 13;
    cell->isHaveTwoXing = row == 2;
    cell->strBankChuDan = row == 9    ? QStringLiteral("单日5000")
                          : row == 13 ? QStringLiteral("单日20000")
                                      : QString();
    cell->strBankXingDan = row == 2 ? QStringLiteral("单日20000") : QString();
    cell->strLogo = arrBankImage.value(bank);
    cell->strBankChu = arrMoneyChu.value(bank);
    cell->strBankXing = arrMoneyXing.value(bank);
    cell->setStrBankName(arrBankName.value(bank));
    return cell;
}

void BankListViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // Only the footer toggles the list; a tap on any other row just reloads.
    if (indexPath.row == footerRow()) {
        isHaveOpen = !isHaveOpen;
        const int height = isHaveOpen ? kExpandedHeight : kCollapsedHeight;
        // The host hears the new height before the table's own frame changes.
        if (m_delegate)
            m_delegate->tableViewHeight(height);
        tableView->setFrame(QRectF(0, 0, 320, height));
    }
    // Reloaded after the new frame is set, so the rows are laid out for the new count.
    tableView->reloadData();
}
