// The row of one pay channel: the selection mark, the channel's logo and its description. The host sets
// whether the row is the chosen one before it gives the row its channel, which lays the row out.
#pragma once

#include "app/cashier/channels/PaymentsModel.h"
#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class NetImageView;

class PayWayCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("PayWayCell");
    static constexpr qreal kRowHeight = 72;

    PayWayCell();

    // Whether this row is the chosen channel (the table's own selection is not used).
    bool isChosen() const { return m_isSelected; }
    void setIsSelected(bool selected) { m_isSelected = selected; }

    const PaymentsModel &paymentsModel() const { return m_paymentsModel; }
    // Picks the mark by `setIsSelected`, shows the description and the logo, keeps the channel. A row
    // given another channel shows that channel's logo in the same logo view.
    void setPaymentsModel(const PaymentsModel &model);

    pf::Label *lblName() const { return m_lblName; }
    pf::ImageView *imageLogo() const { return m_imageLogo; }
    pf::ImageView *imageSelect() const { return m_imageSelect; }
    NetImageView *logoView() const { return m_logoView; }

private:
    bool m_isSelected = false;
    PaymentsModel m_paymentsModel;
    pf::Label *m_lblName = nullptr;
    pf::ImageView *m_imageLogo = nullptr;
    pf::ImageView *m_imageSelect = nullptr;
    NetImageView *m_logoView = nullptr;
};
