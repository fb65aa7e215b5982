/*
 * A pay channel row. Its three image views are made once in the constructor, and
 * `setPaymentsModel` fills them for each channel it is given.
 */
#include "app/cashier/shop/CartPayWayCell.h"

#include "app/views/NetImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewProps.h"

CartPayWayCell::CartPayWayCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_imageBg = pf::add(contentView(), new pf::ImageView(QRectF(0, 0, 300, kRowHeight)));
    m_imageSelect = pf::add(contentView(), new pf::ImageView(QRectF(20, 16, 28, 28)));
    m_imageViewLogo = pf::add(contentView(), new NetImageView(QRectF(70, 10, 220, 40)));
}

void CartPayWayCell::setPaymentsModel(const PaymentsModel &model)
{
    // Reads `isSelected` and `strBg` as they stand now, so set them before this call.
    m_imageSelect->setImage(
        pf::Image::named(isSelected ? QStringLiteral("select_btn") : QStringLiteral("unselect_btn")));
    m_imageBg->setImage(pf::Image::named(strBg));
    m_imageViewLogo->setFrame(QRectF(70, 10, 220, 40));
    // An empty logo address passes an empty URL.
    m_imageViewLogo->setImageURL(model.logoUrl.isEmpty() ? QUrl() : QUrl(model.logoUrl));
    m_paymentsModel = model;
}
