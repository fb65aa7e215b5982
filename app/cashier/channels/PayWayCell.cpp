/*
 * Builds a channel row's subviews once and refills them on every setPaymentsModel. The mark image
 * follows the flag set by setIsSelected beforehand, and the label gets the description in a grey
 * border. A NetImageView, made on first fill inside the logo frame, loads the channel's logo.
 */
#include "app/cashier/channels/PayWayCell.h"

#include "app/common/AppStyle.h"
#include "app/common/Utility.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

PayWayCell::PayWayCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_imageSelect = pf::add(contentView(), new pf::ImageView(QRectF(20, 13, 28, 28)));
    m_imageLogo = pf::add(contentView(), new pf::ImageView(QRectF(60, 0, 240, 50)));
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(60, 48, 240, 20)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(12)});
}

void PayWayCell::setPaymentsModel(const PaymentsModel &model)
{
    // The mark's frame is reset on every fill, so a reused row starts from the same geometry.
    m_imageSelect->setFrame(QRectF(20, 13, 28, 28));
    m_imageSelect->setImage(
        pf::Image::named(m_isSelected ? QStringLiteral("select_btn") : QStringLiteral("unselect_btn")));

    m_lblName->setText(model.description);
    m_lblName->setBorderWidth(1);
    m_lblName->setBorderColor(Utility::colorWithHexString(QStringLiteral("#B3B3B3")));

    // One logo view per row: a reused row shows the new channel's logo in place of the old one.
    if (!m_logoView)
        m_logoView = pf::add(m_imageLogo, new NetImageView(QRectF(0, 7, 230, 40)));
    // An empty logoUrl gives an empty QUrl, so the view is handed no address rather than one built
    // from the text.
    m_logoView->setImageURL(model.logoUrl.isEmpty() ? QUrl() : QUrl(model.logoUrl));

    // The row keeps its own copy of the channel, read back through paymentsModel().
    m_paymentsModel = model;
}
