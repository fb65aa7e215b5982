/*
 * Builds the shop row's logo and two labels in the constructor, always with StoreCell's
 * identifier. setStoreModel keeps a copy of the model and shows its name, description and logo
 * address.
 */
#include "app/repairs/StoreCell.h"

#include "app/views/NetImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

StoreCell::StoreCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setAccessoryType(AccessoryType::DisclosureIndicator);
    m_logo = pf::add(contentView(), new NetImageView(QRectF(10, 10, 40, 40)));
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(62, 8, 220, 24)),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::black(),
                         .font = pf::Font::systemFont(16)});
    m_lblDesc = pf::add(
        contentView(), new pf::Label(QRectF(62, 32, 220, 20)),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(12)});
}

void StoreCell::setStoreModel(const StoreModel &model)
{
    m_model = model;
    m_lblName->setText(model.name);
    m_lblDesc->setText(model.desc);
    // An empty logo text hands the image view an empty QUrl.
    m_logo->setImageURL(model.logo.isEmpty() ? QUrl() : QUrl(model.logo));
}
