/*
 * Shows a dimmed overlay across the parent controller's view, with a white card holding a QR code
 * and the coupon's serial number beneath it. The views are built once in the constructor. showQR
 * fills them, adds the overlay to the parent's view, records the time and runs the pop-in
 * animation. A tap hides the overlay only after the pop-in's time has passed. Without a parent
 * controller nothing is built or shown.
 */
#include "app/merchants/PopCouponSN.h"

#include "app/common/QrCode.h"
#include "app/merchants/PopIn.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewProps.h"

namespace {

const pf::Color kPopupGrey = pf::Color::rgb255(132, 132, 132);
// The three steps of the pop-in.
constexpr double kPopInTime = 3 * popin::kStep;

} // namespace

PopCouponSN::PopCouponSN(pf::ViewController *parentController) : m_parentCtrl(parentController)
{
    prepareView();
}

void PopCouponSN::prepareView()
{
    if (!m_parentCtrl)
        return;
    const QRectF own = popin::coverFrame(m_parentCtrl);
    setFrame(own);
    setBackgroundColor(pf::Color::white(0, 0.6f));
    m_qrView = pf::add(this, new pf::View(QRectF(0, 0, 250, 280)), {.background = pf::Color::whiteColor()});
    m_qrView->setCenter(own.center());
    m_qrImageView = pf::add(m_qrView, new pf::ImageView(QRectF(45, 45, kQrSide, kQrSide)),
                            {.background = pf::Color::whiteColor()});
    m_qrImageView->setContentMode(pf::ImageView::ContentMode::Center);
    pf::add(m_qrView, new pf::Label(QRectF(45, 210, 160, 30), QStringLiteral("扫一扫二维码，使用电子优惠券")),
            {.background = pf::Color::clear(),
             .textColor = kPopupGrey,
             .font = pf::Font::systemFont(11),
             .alignment = Qt::AlignCenter});
    auto *bar = pf::add(m_qrView, new pf::View(QRectF(0, 250, 250, 30)), {.background = kPopupGrey});
    m_snLbl = pf::add(bar, new pf::Label(QRectF(20, 0, 210, 30)),
                      {.background = pf::Color::clear(),
                       .textColor = pf::Color::black(),
                       .font = pf::Font::systemFont(15),
                       .alignment = Qt::AlignCenter});
    addTapAction([this] {
        // Taps while it pops in are the rest of the tap that opened it.
        if (pf::Scheduler::shared().now() - m_shownAt >= kPopInTime - 1e-6)
            hide();
    });
}

bool PopCouponSN::isShown() const
{
    // Shown means attached to the parent's current view; showQR ignores a call while this holds.
    return m_parentCtrl && superview() == m_parentCtrl->view();
}

void PopCouponSN::show(const QString &text)
{
    // The same text is used for both the QR code and the serial line.
    showQR(text, text);
}

void PopCouponSN::showQR(const QString &text, const QString &sn)
{
    if (!m_parentCtrl || isShown())
        return;
    const pf::Image code = QrCode::image(text, kQrSide);
    // If no code image can be made, the image view keeps whatever it showed before.
    if (!code.isNull())
        m_qrImageView->setImage(code);
    m_snLbl->setText(QStringLiteral("电子优惠码  %1").arg(sn));
    m_parentCtrl->view()->addSubview(this);
    // The show time is recorded so the tap action can ignore taps during the pop-in.
    m_shownAt = pf::Scheduler::shared().now();
    showBubble();
}

void PopCouponSN::hide()
{
    if (m_parentCtrl)
        removeFromSuperview();
}

void PopCouponSN::showBubble()
{
    popin::run(m_qrView);
}
