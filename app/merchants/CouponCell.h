// A row of the coupon list: the coupon's picture (or none), the merchant's name, the coupon's details and
// value, its kind mark, and the counts of the resident's codes used, usable and expired.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QJsonObject>
#include <QPointer>

class CouponCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("CouponCell");
    static constexpr qreal kRowHeight = 90;

    CouponCell();

    // Fills the row from a coupon entry.
    void showEntry(const QJsonObject &entry);
    // The kind mark's picture for `isalliance`: 2 a ticket, 1 an alliance coupon, anything else none.
    static QString kindImageName(const QJsonValue &isalliance);

    NetImageView *contentImg() const { return m_contentImg; }
    pf::Label *titleLbl() const { return m_titleLbl; }
    pf::Label *contentLbl() const { return m_contentLbl; }
    pf::Label *amountLbl() const { return m_amountLbl; }
    pf::Button *usedBtn() const { return m_usedBtn; }

private:
    QPointer<NetImageView> m_contentImg;
    QPointer<pf::ImageView> m_markImg;
    QPointer<pf::ImageView> m_typeImg;
    QPointer<pf::Label> m_titleLbl;
    QPointer<pf::Label> m_contentLbl;
    QPointer<pf::Label> m_amountLbl;
    QPointer<pf::Button> m_usedBtn;
    QPointer<pf::Button> m_availableBtn;
    QPointer<pf::Button> m_overdueBtn;
};
