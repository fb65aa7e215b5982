/*
 * Builds a bank row from fixed frames and fills it from its public fields when the name is set.
 * Each of the two limit columns, debit at x 80 and credit at x 190, is placed on one line or two
 * according to its flag.
 */
#include "app/cashier/banks/BankCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace {

// The limit labels at `x`: the first line alone at y 25, or at 15 with the second at 36.
void placeLimit(pf::Label *first, pf::Label *second, qreal x, bool twoLines, const QString &text,
                const QString &secondText)
{
    first->setText(text);
    if (twoLines) {
        first->setFrame(QRectF(x, 15, 100, 16));
        second->setFrame(QRectF(x, 36, 100, 16));
        second->setText(secondText);
    } else {
        // Cleared because rows are reused, so a one-line bank does not keep the second line left
        // by an earlier bank.
        second->setText(QStringLiteral(""));
        first->setFrame(QRectF(x, 25, 100, 16));
    }
}

} // namespace

BankCell::BankCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_imageLogo = pf::add(contentView(), new pf::ImageView(QRectF(14, 10, 24, 24)));
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(10, 38, 70, 18)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::bodyText(),
                         .font = pf::Font::systemFont(12)});
    const pf::ViewProps limit{.background = pf::Color::clear(),
                              .textColor = AppColor::secondaryText(),
                              .font = pf::Font::systemFont(12)};
    m_lblBankChu = pf::add(contentView(), new pf::Label(QRectF(80, 25, 100, 16)), limit);
    m_lblBankChuDan = pf::add(contentView(), new pf::Label(QRectF(80, 36, 100, 16)), limit);
    m_lblBankXing = pf::add(contentView(), new pf::Label(QRectF(190, 25, 100, 16)), limit);
    m_lblBankXingDan = pf::add(contentView(), new pf::Label(QRectF(190, 36, 100, 16)), limit);
}

void BankCell::setStrBankName(const QString &name)
{
    m_strBankName = name;
    m_lblName->setText(name);
    // Both columns are laid out from the flags and texts already set, so any of them changed after
    // the name shows only at the next name.
    placeLimit(m_lblBankChu, m_lblBankChuDan, 80, isHaveTwoChu, strBankChu, strBankChuDan);
    placeLimit(m_lblBankXing, m_lblBankXingDan, 190, isHaveTwoXing, strBankXing, strBankXingDan);
    // The logo is looked up with strLogo as the image name.
    m_imageLogo->setImage(pf::Image::named(strLogo));
}
