/*
 * Lays a background image, a logo and three labels on a clear row, so only the background image
 * gives it a look. setBankModel fills all of them in one pass.
 */
#include "app/cashier/banks/MobileBankCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

MobileBankCell::MobileBankCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setBackgroundColor(pf::Color::clear());
    contentView()->setBackgroundColor(pf::Color::clear());
    m_imageBg = pf::add(contentView(), new pf::ImageView(QRectF(10, 0, 300, 65)));
    m_imageLogo = pf::add(contentView(), new pf::ImageView(QRectF(22, 16, 32, 32)));
    const pf::ViewProps text{
        .background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::small()};
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(64, 10, 236, 22)), text);
    pf::ViewProps limit = text;
    limit.textColor = AppColor::secondaryText();
    limit.font = pf::Font::systemFont(12);
    m_lblDanBi = pf::add(contentView(), new pf::Label(QRectF(64, 34, 110, 20)), limit);
    m_lblDanRi = pf::add(contentView(), new pf::Label(QRectF(180, 34, 120, 20)), limit);
}

void MobileBankCell::setBankModel(const BankModel &bank)
{
    // The card kind set beforehand picks the suffix; a change to it shows only at the next
    // setBankModel.
    m_lblName->setText(
        (m_isXing ? QStringLiteral("%1（信用卡）") : QStringLiteral("%1（储蓄卡）")).arg(bank.strBankName));
    m_imageBg->setImage(pf::Image::named(m_imgBg));
    m_imageLogo->setImage(pf::Image::named(bank.strBankImage));
    // Each limit label puts its own prefix before the bare amount from the bank file.
    m_lblDanBi->setText(QStringLiteral("单笔%1").arg(bank.strBankDanBi));
    m_lblDanRi->setText(QStringLiteral("单日%1").arg(bank.strBankDanRi));
    m_bankModel = bank;
}
