/*
 * Lays out a goods row once in the constructor and refills its four views from a goods entry in
 * fill, so a reused cell only changes its text and picture.
 */
#include "app/cashier/shop/ShopListCell.h"

#include "app/cashier/shop/GoodDetail.h"
#include "app/common/StringHelper.h"
#include "app/views/NetImageView.h"
#include "app/views/UICustomLineLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

ShopListCell::ShopListCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_icon = pf::add(contentView(), new NetImageView(QRectF(10, 10, 60, 60)));
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(80, 10, 230, 20)),
                        {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    m_lblCustomerPrice = pf::add(
        contentView(), new UICustomLineLabel(QRectF(80, 45, 100, 20)),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(13)});
    // The line takes the label's gray text colour.
    m_lblCustomerPrice->setLineType(2);
    m_lblCustomerPrice->setLineColor(m_lblCustomerPrice->textColor());
    m_lblShopPrice = pf::add(contentView(), new pf::Label(QRectF(190, 45, 120, 20)),
                             {.background = pf::Color::clear(),
                              .textColor = pf::Color::rgb255(245, 139, 25),
                              .font = pf::Font::systemFont(15)});
}

void ShopListCell::fill(const QJsonObject &entry)
{
    // market_price goes in the struck gray label and customer_price in the orange one. Both get
    // the "￥" prefix even when the value is empty.
    m_lblCustomerPrice->setText(QStringLiteral("￥") +
                                GoodDetail::text(entry.value(QStringLiteral("market_price"))));
    m_lblShopPrice->setText(QStringLiteral("￥") +
                            GoodDetail::text(entry.value(QStringLiteral("customer_price"))));
    m_lblName->setText(GoodDetail::text(entry.value(QStringLiteral("name"))));
    // The placeholder is set again on every fill, so a reused cell never keeps only its old image.
    m_icon->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
    const QString picture = GoodDetail::text(entry.value(QStringLiteral("goodImgUrl")));
    // A picture that fails the image-rule check gets an empty URL rather than the text as given.
    m_icon->setImageURL(StringHelper::complyWithTheRulesOfImage(picture) ? QUrl(picture) : QUrl());
}
