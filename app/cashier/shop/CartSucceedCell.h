// A shop order on the shop's result page: its number, the number of goods, the amount and the first
// three goods pictures, on the address background drawn nine-slice. An order not paid shows its status.
#pragma once

#include "app/cashier/shop/CartSucceedModel.h"
#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QStringList>

namespace pf {
class ImageView;
class Label;
} // namespace pf
class NetImageView;

class CartSucceedCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("CartSucceedCell");
    static constexpr qreal kRowHeight = 150;

    CartSucceedCell();

    QStringList arrCartImage;
    // Fills the row; `showStatus` adds the order's status text.
    void setCartSucceedModel(const CartSucceedModel &model, bool showStatus = false);
    const CartSucceedModel &cartSucceedModel() const { return m_model; }

    pf::ImageView *imageViewBg() const { return m_imageViewBg; }
    pf::Label *lblOrderID() const { return m_lblOrderID; }
    pf::Label *lblNum() const { return m_lblNum; }
    pf::Label *lblAllPay() const { return m_lblAllPay; }
    pf::Label *lblStatus() const { return m_lblStatus; }
    const QList<NetImageView *> &pictures() const { return m_pictures; }

private:
    CartSucceedModel m_model;
    pf::ImageView *m_imageViewBg = nullptr;
    pf::Label *m_lblOrderID = nullptr;
    pf::Label *m_lblNum = nullptr;
    pf::Label *m_lblAllPay = nullptr;
    pf::Label *m_lblStatus = nullptr;
    QList<NetImageView *> m_pictures;
};
