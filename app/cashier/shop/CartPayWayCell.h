// A channel row of the shop's cashier: the selection mark, the row background and the channel's logo,
// kept in one logo view for the life of the row.
#pragma once

#include "app/cashier/channels/PaymentsModel.h"
#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
} // namespace pf
class NetImageView;

class CartPayWayCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("CartPayWayCell");
    static constexpr qreal kRowHeight = 60;

    CartPayWayCell();

    bool isSelected = false;
    QString strBg;
    // Shows the mark by `isSelected`, the background `strBg` and the channel's logo; keeps the channel.
    void setPaymentsModel(const PaymentsModel &model);
    const PaymentsModel &paymentsModel() const { return m_paymentsModel; }

    pf::ImageView *imageSelect() const { return m_imageSelect; }
    pf::ImageView *imageBg() const { return m_imageBg; }
    NetImageView *imageViewLogo() const { return m_imageViewLogo; }

private:
    PaymentsModel m_paymentsModel;
    pf::ImageView *m_imageBg = nullptr;
    pf::ImageView *m_imageSelect = nullptr;
    NetImageView *m_imageViewLogo = nullptr;
};
