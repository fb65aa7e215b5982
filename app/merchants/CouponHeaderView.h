// The coupon detail's header: the value, the counts of the resident's codes, the coupon's kind, title and
// details, and the merchant block (name, address, call and card buttons) under them. The details and the
// address grow the header by what they need beyond one line.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

class CouponHeaderView : public pf::View {
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 21;

    explicit CouponHeaderView(const QRectF &frame);

    pf::View *topView() const { return m_topView; }
    pf::Label *amountLbl() const { return m_amountLbl; }
    pf::Button *usedBtn() const { return m_usedBtn; }
    pf::Button *unuseBtn() const { return m_unuseBtn; }
    pf::Button *expireBtn() const { return m_expireBtn; }
    pf::Label *couponTitleLBl() const { return m_couponTitleLBl; }
    pf::ImageView *couponTypeImg() const { return m_couponTypeImg; }
    pf::Label *shopNameLbl() const { return m_shopNameLbl; }
    pf::Button *shopTelBtn() const { return m_shopTelBtn; }
    pf::Button *shopDetailsBtn() const { return m_shopDetailsBtn; }

    // Sets the details and the address, growing the label, the merchant block and the header.
    void setDetails(const QString &contents);
    void setAddress(const QString &address);

private:
    // The height `label` needs for its text at its width beyond one line; 0 when one line does.
    static qreal extraHeight(pf::Label *label);
    void grow(qreal by);

    QPointer<pf::View> m_topView;
    QPointer<pf::Label> m_amountLbl;
    QPointer<pf::Button> m_usedBtn;
    QPointer<pf::Button> m_unuseBtn;
    QPointer<pf::Button> m_expireBtn;
    QPointer<pf::Label> m_couponTitleLBl;
    QPointer<pf::Label> m_couponContentLbl;
    QPointer<pf::ImageView> m_couponTypeImg;
    QPointer<pf::View> m_shopView;
    QPointer<pf::Label> m_shopNameLbl;
    QPointer<pf::Label> m_shopAddrLbl;
    QPointer<pf::Button> m_shopTelBtn;
    QPointer<pf::Button> m_shopDetailsBtn;
    QPointer<pf::View> m_lastLine;
};
