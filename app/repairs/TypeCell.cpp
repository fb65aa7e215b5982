/*
 * Builds the category row's logo and labels once, with TypeCell's identifier. setPersonTypeModel
 * keeps a copy of the model and shows its name and logo address.
 */
#include "app/repairs/TypeCell.h"

#include "app/views/NetImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

TypeCell::TypeCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setAccessoryType(AccessoryType::DisclosureIndicator);
    m_logo = pf::add(contentView(), new NetImageView(QRectF(10, 10, 40, 40)));
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(62, 10, 220, 40)),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::black(),
                         .font = pf::Font::systemFont(16)});
    m_lblContent = pf::add(
        contentView(), new pf::Label(QRectF(62, 36, 220, 18)),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(12)});
}

void TypeCell::setPersonTypeModel(const PersonTypeModel &model)
{
    m_model = model;
    m_lblName->setText(model.name);
    // An empty logo text hands the image view an empty QUrl.
    m_logo->setImageURL(model.logo.isEmpty() ? QUrl() : QUrl(model.logo));
}
