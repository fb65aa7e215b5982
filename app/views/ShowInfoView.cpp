/*
 * Builds the framed blocks of a detail page through four static factories, each making a
 * full-width ShowInfoView at the given y and adding a bordered frame view first, then its labels
 * and pictures. Photo blocks keep their picture in m_showImage, and a tap on the picture calls
 * clickImg, which opens a ShowBigImageView over a host view. A photo block from an address makes
 * the block the delegate of its NetImageView, so imageViewLoadedImage can store the loaded picture
 * and refit it. fittedRect places every photo, both at once and after loading.
 */
#include "app/views/ShowInfoView.h"

#include "app/common/AppStyle.h"
#include "app/views/NSStringCorrectedHeight.h"
#include "app/views/NetImageView.h"
#include "app/views/ShowBigImageView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"

namespace {

// Where a photo block's picture is fitted.
const QRectF kShowInfoPhotoArea(30, 40, 260, 180);

// Built once on first call and then shared by the border of every frame view.
const pf::Color &frameColor()
{
    static const pf::Color color = pf::Color::hex(QStringLiteral("#B3B3B3"));
    return color;
}

// Makes a label with a default-constructed background colour and a system font of `size`; the
// caller adds it.
pf::Label *blockLabel(const QRectF &frame, qreal size, const pf::Color &color, const QString &text)
{
    auto *label = new pf::Label(frame, text);
    label->setBackgroundColor(pf::Color());
    label->setFont(pf::Font::systemFont(size));
    label->setTextColor(color);
    return label;
}

} // namespace

ShowInfoView::ShowInfoView(const QRectF &frame) : pf::View(frame) {}

// Each factory calls this before adding any label, so the box comes first in the block's subviews
// and the labels follow it.
pf::View *ShowInfoView::addFrameView(const QRectF &frame, bool white)
{
    auto *box = new pf::View(frame);
    box->setBackgroundColor(white ? pf::Color::white(1) : pf::Color());
    box->setBorderColor(frameColor());
    box->setBorderWidth(1);
    addSubview(box);
    return box;
}

ShowInfoView *ShowInfoView::initWithPointYInformation(float y, const QString &title,
                                                      const QString &information)
{
    const pf::Font font = AppFont::small();
    // The width is measured with a 15 pt height limit. Empty information gets a fixed height of
    // 16; any other text gets the corrected height for a 200 pt width.
    const qreal width = pf::TextMeasurer::shared().measure(information, font, QSizeF(0, 15), true).width();
    const float height =
        information.isEmpty()
            ? 16.0f
            : NSStringCorrectedHeight::heightForFontSize(float(kInfoOneLineWidth), font, information);
    pf::log("sizeWidth = %f", width);
    pf::log("%f", double(height));

    // Text wider than 200 pt moves under the title with unlimited lines. For example, width 250
    // and height 51 give a 71 pt block with the text at (20, 20, 280, 51). Narrower text stays
    // beside the title at x 88 on one line in a 36 pt block.
    const bool wraps = width > kInfoOneLineWidth;
    const qreal blockHeight = wraps ? height + 20 : 36;
    auto *block = new ShowInfoView(QRectF(0, y, kWidth, blockHeight));
    block->addFrameView(QRectF(10, 0, 300, blockHeight), true);
    block->addSubview(blockLabel(QRectF(20, 10, 68, 16), 14, pf::Color::white(0), title));
    pf::Label *info = wraps ? blockLabel(QRectF(20, 20, 280, height), 14, pf::Color::white(0.5f), information)
                            : blockLabel(QRectF(88, 10, 200, 16), 14, pf::Color::white(0.5f), information);
    info->setNumberOfLines(wraps ? 0 : 1);
    block->addSubview(info);
    return block;
}

ShowInfoView *ShowInfoView::initWithPointYImage(float y, const QString &title, const pf::Image &image)
{
    auto *block = new ShowInfoView(QRectF(0, y, kWidth, kPhotoBlockHeight));
    block->addFrameView(QRectF(10, 0, 300, kPhotoBlockHeight), true);
    block->addSubview(blockLabel(QRectF(20, 10, 68, 16), 14, pf::Color::white(0), title));
    // The picture is fitted into the 260×180 area at (30, 40). Keeping it in m_showImage lets
    // clickImg show it later.
    pf::ImageView *photo = setPictureSize(image.size(), kShowInfoPhotoArea);
    photo->setImage(image);
    photo->addTapAction([block] { block->clickImg(); });
    block->addSubview(photo);
    block->m_showImage = image;
    return block;
}

ShowInfoView *ShowInfoView::initWithPointYImageURL(float y, const QString &title, const QUrl &address)
{
    auto *block = new ShowInfoView(QRectF(0, y, kWidth, kPhotoBlockHeight));
    block->addFrameView(QRectF(10, 0, 300, kPhotoBlockHeight), true);
    block->addSubview(blockLabel(QRectF(20, 10, 68, 16), 14, pf::Color::white(0), title));
    // The remote view starts at the whole photo area and is refitted only once its picture
    // arrives. m_remotePhoto is set before setImageURL so that the identity check in
    // imageViewLoadedImage can match this view.
    auto *photo = new NetImageView(kShowInfoPhotoArea);
    photo->setDelegate(block);
    photo->addTapAction([block] { block->clickImg(); });
    block->addSubview(photo);
    block->m_remotePhoto = photo;
    photo->setImageURL(address);
    return block;
}

void ShowInfoView::imageViewLoadedImage(NetImageView *view)
{
    // Calls from any other NetImageView that has this block as its delegate are ignored.
    if (view != m_remotePhoto)
        return;
    m_showImage = view->image();
    // Only the picture's frame changes; the block keeps its 230 pt height.
    view->setFrame(fittedRect(m_showImage.size(), kShowInfoPhotoArea));
}

ShowInfoView *ShowInfoView::initWithPointYDescribe(float y, const QString &describe,
                                                   const QString &goodsImage)
{
    const pf::Font font = AppFont::note();
    const qreal textHeight = pf::TextMeasurer::shared().heightForWidth(describe, font, 200);
    pf::log("the describe height is = %f", textHeight);
    // A label is at least 100 pt high and a block at least 110. Text of 150 pt gives a 150 pt
    // label in a 160 pt block; text of 80 pt gives 100 and 110.
    const qreal labelHeight = textHeight > 110 ? textHeight : 100;
    const qreal blockHeight = textHeight > 110 ? textHeight + 10 : 110;

    auto *block = new ShowInfoView(QRectF(0, y, kWidth, blockHeight));
    block->setBackgroundColor(pf::Color());
    block->addFrameView(QRectF(0, 0, kWidth, blockHeight), false);
    pf::Label *label = blockLabel(QRectF(110, 5, 200, labelHeight), 13, pf::Color::white(0), describe);
    label->setNumberOfLines(0);
    block->addSubview(label);
    // The product picture is a fixed 90×90 square with no delegate and no tap action. goodsImage
    // is parsed directly as a URL.
    auto *picture = new NetImageView(QRectF(10, 10, 90, 90));
    block->addSubview(picture);
    picture->setImageURL(QUrl(goodsImage));
    return block;
}

// Example in the 260×180 area at (30, 40): a 100×50 picture fits and is centred at (110, 105, 100,
// 50). A 520×180 picture is wider in ratio, so it gets height 90 at (30, 85, 260, 90). A 180×360
// picture gets width 90 at (115, 40, 90, 180).
QRectF ShowInfoView::fittedRect(QSizeF pictureSize, const QRectF &frame)
{
    const qreal w = pictureSize.width(), h = pictureSize.height();
    const qreal x = frame.x(), y = frame.y(), W = frame.width(), H = frame.height();
    if (w <= W && h <= H)
        return {x + (W - w) / 2, y + (H - h) / 2, w, h};
    const qreal ratio = w / h, frameRatio = W / H;
    if (ratio > frameRatio) {
        const qreal height = W * h / w;
        return {x, y + (H - height) / 2, W, height};
    }
    if (ratio < frameRatio) {
        const qreal width = H * w / h;
        return {x + (W - width) / 2, y, width, H};
    }
    return frame;
}

pf::ImageView *ShowInfoView::setPictureSize(QSizeF pictureSize, const QRectF &frame)
{
    return new pf::ImageView(fittedRect(pictureSize, frame));
}

void ShowInfoView::clickImg()
{
    // The viewer goes over the view two levels up; a block placed higher in the tree uses its window,
    // so the viewer and its close button always have a place.
    pf::View *host = superview() ? superview()->superview() : nullptr;
    if (!host)
        host = window();
    if (!host)
        return;
    // The viewer is added to the host before setImage because setImage puts its close button in
    // the viewer's superview. The opening animation grows from the screen's centre.
    auto *viewer = new ShowBigImageView;
    host->addSubview(viewer);
    viewer->setImage(m_showImage);
    const QRectF screen = pf::Screen::bounds();
    viewer->showAnimationsWithOrigin(QPointF(screen.width() / 2, screen.height() / 2));
}
