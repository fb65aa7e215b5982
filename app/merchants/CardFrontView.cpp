/*
 * Builds the card face as a clipping container that holds the card picture, with the QR code on
 * its frame in front of it. Construction, frame changes and turning all end in layOut, which works
 * out every frame again from the current bounds. setPictureTurned lays out again only when the
 * flag really changes.
 */
#include "app/merchants/CardFrontView.h"

#include "app/common/LocalData.h"
#include "app/common/ScanHosts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace {

constexpr qreal kQrSide = 108;
constexpr qreal kQrFrame = 128;

} // namespace

CardFrontView::CardFrontView(const QRectF &frame) : pf::View(frame)
{
    setBackgroundColor(pf::Color::clear());
    setClipsToBounds(true);
    m_topView = new pf::View(bounds());
    m_topView->setClipsToBounds(true);
    m_topView->setBackgroundColor(pf::Color::clear());
    addSubview(m_topView);

    // The 300 width only lasts until the layOut call at the end of the constructor, which sets the
    // width to the face's width less 10 on each side.
    m_cardFront = new NetImageView(QRectF(10, 0, 300, frame.height()));
    m_cardFront->setClipsToBounds(true);
    m_cardFront->setCornerRadius(5);
    m_cardFront->setPlaceholderImage(pf::Image::named(pf::Screen::isTall()
                                                          ? QStringLiteral("cardDetail_front_bg_bigger.png")
                                                          : QStringLiteral("cardDetail_front_bg.png")));
    m_topView->addSubview(m_cardFront);

    m_qrcodeBg = new pf::ImageView(pf::Image::named(QStringLiteral("cardDetail_qrcode_bg.png")));
    m_topView->addSubview(m_qrcodeBg);
    m_qrcode = new pf::ImageView(QRectF(0, 0, kQrSide, kQrSide));
    m_qrcode->setBorderWidth(5);
    m_qrcode->setBorderColor(pf::Color::whiteColor());
    m_qrcode->setClipsToBounds(true);
    m_topView->addSubview(m_qrcode);
    layOut();
}

void CardFrontView::frameChanged()
{
    pf::View::frameChanged();
    layOut();
}

void CardFrontView::setPictureTurned(bool turned)
{
    if (turned == m_turned)
        return;
    m_turned = turned;
    layOut();
}

void CardFrontView::turnLoadedPicture()
{
    // Both a null image and the placeholder count as not loaded, so only a real downloaded picture
    // is turned.
    const pf::Image shown = m_cardFront->image();
    setPictureTurned(!shown.isNull() && !(shown == m_cardFront->placeholderImage()));
}

QString CardFrontView::cardLink(const QString &bid)
{
    return QStringLiteral("http://%1/?B=%2&C=%3")
        .arg(ScanHosts::memberCardDomain(), bid, LocalData::getCid());
}

void CardFrontView::layOut()
{
    if (!m_topView)
        return;
    const QRectF own = bounds();
    m_topView->setFrame(QRectF(0, 0, own.width(), own.height()));
    // For example, a 320×200 face gives a 300×200 picture area starting at x 10.
    const QRectF picture(10, 0, own.width() - 20, own.height());
    if (m_turned) {
        // When turned, width and height are swapped about the same centre, so the 90-degree turn
        // brings the box back onto the picture area: the 300×200 area becomes a 200×300 frame
        // centred at (160, 100).
        QRectF landscape(QPointF(), picture.size().transposed());
        landscape.moveCenter(picture.center());
        m_cardFront->setFrame(landscape);
        m_cardFront->setViewTransform(pf::ViewTransform::rotated(90));
    } else {
        m_cardFront->setFrame(picture);
        m_cardFront->setViewTransform({});
    }
    // The QR frame is centred across the face and ends 24 above its foot: on a 320×200 face it
    // sits at (96, 48). The code sits 10 inside the frame on each side, because (128 − 108) / 2 =
    // 10.
    const qreal x = (own.width() - kQrFrame) / 2;
    const qreal y = own.height() - kQrFrame - 24;
    m_qrcodeBg->setFrame(QRectF(x, y, kQrFrame, kQrFrame));
    m_qrcode->setFrame(QRectF(x + (kQrFrame - kQrSide) / 2, y + (kQrFrame - kQrSide) / 2, kQrSide, kQrSide));
}
