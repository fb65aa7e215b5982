// A goods row of the goods list: the picture, the name, the former price struck through and the price.
#pragma once

#include "platform/ui/TableViewCell.h"

#include <QJsonObject>

namespace pf {
class Label;
} // namespace pf
class NetImageView;
class UICustomLineLabel;

class ShopListCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ShopListCell");
    static constexpr qreal kRowHeight = 80;

    ShopListCell();
    void fill(const QJsonObject &entry);

    NetImageView *Icon() const { return m_icon; }
    pf::Label *lblName() const { return m_lblName; }
    UICustomLineLabel *lblCustomerPrice() const { return m_lblCustomerPrice; }
    pf::Label *lblShopPrice() const { return m_lblShopPrice; }

private:
    NetImageView *m_icon = nullptr;
    pf::Label *m_lblName = nullptr;
    UICustomLineLabel *m_lblCustomerPrice = nullptr;
    pf::Label *m_lblShopPrice = nullptr;
};
