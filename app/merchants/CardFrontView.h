// The card face: the card's front picture standing upright with rounded corners, and its QR code on a
// white frame near the foot of the face.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>

class CardFrontView : public pf::View {
    Q_OBJECT
public:
    explicit CardFrontView(const QRectF &frame);

    pf::View *topView() const { return m_topView; }
    NetImageView *cardFront() const { return m_cardFront; }
    pf::ImageView *qrcode() const { return m_qrcode; }
    pf::ImageView *qrcodeBg() const { return m_qrcodeBg; }
    // A landscape picture on the upright face: the picture view is laid out landscape and turned a
    // quarter turn clockwise about its centre, so it covers the face's picture area.
    void setPictureTurned(bool turned);
    // Card pictures are landscape while the face stands upright: a loaded picture is shown a quarter turn
    // clockwise (the same pixels, turned by the view); the upright placeholder is not.
    void turnLoadedPicture();
    // The card's QR code link: "http://<member-card domain>/?B=<merchant>&C=<member's cid>".
    static QString cardLink(const QString &bid);
    bool isPictureTurned() const { return m_turned; }

protected:
    void frameChanged() override;

private:
    void layOut();

    QPointer<pf::View> m_topView;
    QPointer<NetImageView> m_cardFront;
    QPointer<pf::ImageView> m_qrcode;
    QPointer<pf::ImageView> m_qrcodeBg;
    bool m_turned = false;
};
