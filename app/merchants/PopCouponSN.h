// The coupon code popup: over its owner's view, dimmed, a white card with the code's link as a 160-point
// QR code, a caption and the serial line "电子优惠码  <sn>". It pops in (scale 0.001 → 1.1 → 0.9 → 1.0,
// 0.15 s a step) and a tap anywhere closes it once it has popped in, so the second tap of a double tap on
// "使用" leaves it up; it is built once and shown again later. While it is shown another code is ignored.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace pf {
class ViewController;
}

class PopCouponSN : public pf::View {
    Q_OBJECT
public:
    static constexpr qreal kQrSide = 160;

    explicit PopCouponSN(pf::ViewController *parentController);

    void show(const QString &text);
    void showQR(const QString &text, const QString &sn);
    void hide();
    void showBubble();
    bool isShown() const;

private:
    void prepareView();

    QPointer<pf::ViewController> m_parentCtrl;
    QPointer<pf::View> m_qrView;
    QPointer<pf::ImageView> m_qrImageView;
    QPointer<pf::Label> m_snLbl;
    double m_shownAt = 0; // the scheduler's clock
};
