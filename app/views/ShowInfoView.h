// The framed 320 pt blocks of detail pages: a title with a line of information, a title with a photo
// (a tap opens it full screen; a photo from the server is laid out at once and fitted when it arrives,
// the block keeping its height), or a description with a product picture. A caller places the next
// block at y + showInfoViewHeight().
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QUrl>

namespace pf {
class ImageView;
}

class ShowInfoView : public pf::View, public NetImageViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 320;
    static constexpr qreal kPhotoBlockHeight = 230;
    static constexpr qreal kInfoOneLineWidth = 200;

    // Information block.
    static ShowInfoView *initWithPointYInformation(float y, const QString &title, const QString &information);
    // Photo block, 230 pt high.
    static ShowInfoView *initWithPointYImage(float y, const QString &title, const pf::Image &image);
    // Photo block, 230 pt high, with the picture at `address` loaded by a remote-image view.
    static ShowInfoView *initWithPointYImageURL(float y, const QString &title, const QUrl &address);
    // Description block with a remote picture.
    static ShowInfoView *initWithPointYDescribe(float y, const QString &describe, const QString &goodsImage);

    explicit ShowInfoView(const QRectF &frame = {});

    float showInfoViewHeight() const { return float(frame().height()); }
    pf::Image showImage() const { return m_showImage; }

    // A new image view placed by the fitting rule: natural size centred when it fits, else scaled by the
    // larger ratio and centred, the whole frame for equal ratios. The caller adds it.
    static pf::ImageView *setPictureSize(QSizeF pictureSize, const QRectF &frame);
    static QRectF fittedRect(QSizeF pictureSize, const QRectF &frame);

    // Opens the photo in a full-screen viewer over the view two levels up.
    void clickImg();
    // The remote-image view of a photo block from an address.
    NetImageView *remotePhoto() const { return m_remotePhoto; }

    void imageViewLoadedImage(NetImageView *view) override;

private:
    pf::View *addFrameView(const QRectF &frame, bool white);

    pf::Image m_showImage;
    QPointer<NetImageView> m_remotePhoto;
};
