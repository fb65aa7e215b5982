// A full-screen, zoomable viewer of one picture with a close button. The button sits in the viewer's
// superview, so it neither scrolls nor zooms; it hides while zooming.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QPointer>

namespace pf {
class ImageView;
} // namespace pf

class ShowBigImageView : public pf::ScrollView, public pf::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kCloseTag = 1;
    static constexpr int kRotateTag = 2;
    static constexpr double kOpenDuration = 1.0;

    ShowBigImageView();
    explicit ShowBigImageView(const pf::Image &image);
    ~ShowBigImageView() override;

    pf::Image image() const { return m_image; }
    // Takes the screen's bounds as the frame and builds the views; a null image changes nothing. Call it
    // once the viewer is in a superview, which receives the close button.
    void setImage(const pf::Image &image);
    float screenWidth() const { return m_screenWidth; }
    float screenHeight() const { return m_screenHeight; }
    bool isAddBottomBar = false;

    pf::ImageView *imageView() const { return m_imageView; }
    pf::Button *closeBtn() const { return m_closeBtn; }

    // The image view's frame for the image, setting the zoom range on the way.
    QRectF getImgViewRect();
    void initViews();
    // Grows the viewer and the picture from a point over 1 s.
    void showAnimationsWithOrigin(const QPointF &origin);
    // Tag 1 closes the viewer, tag 2 turns the picture a quarter turn.
    void closeEvent(int senderTag);

    pf::View *viewForZoomingInScrollView(pf::ScrollView *) override;
    void scrollViewDidZoom(pf::ScrollView *) override;
    void scrollViewDidEndZooming(pf::ScrollView *, pf::View *, double scale) override;

private:
    pf::Image m_image;
    pf::ImageView *m_imageView = nullptr;
    QPointer<pf::Button> m_closeBtn;
    float m_screenWidth = 0;
    float m_screenHeight = 0;
};
