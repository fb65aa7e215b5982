// Shows a picture in its bounds: stretched, fitted, filled or centred, or a sequence of pictures in turn
// (frames shown for equal shares of a cycle, on the scheduler).
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QList>

namespace pf {

class ImageView : public View {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Top, Bottom, Left, Right };

    explicit ImageView(const QRectF &frame = {});
    explicit ImageView(const Image &image);

    Image image() const { return m_image; }
    void setImage(const Image &image);
    Image highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const Image &image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    // Image-sequence animation. While it runs the frames are drawn in place of `image`, each for
    // duration ÷ frames; a duration of 0 gives each frame 1/30 s. A repeat count of 0 repeats endlessly,
    // n stops after n cycles. Stopping draws `image` again.
    QList<Image> animationImages() const { return m_animationImages; }
    void setAnimationImages(const QList<Image> &images);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    int animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(int count) { m_animationRepeatCount = count; }
    // Starts from the first frame; nothing happens without frames or when already running.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animationTimer.isSet(); }
    // The frame drawn now, or -1 when not animating.
    int animationFrame() const { return isAnimating() ? m_frame : -1; }

    // The image's size in points.
    QSizeF sizeThatFits(const QSizeF &size) const override;
    // Where the picture is drawn within `rect` for the content mode.
    QRectF imageRectForBounds(const QRectF &rect) const;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    Image m_image;
    Image m_highlightedImage;
    ContentMode m_mode = ContentMode::ScaleToFill;
    bool m_highlighted = false;
    QList<Image> m_animationImages;
    double m_animationDuration = 0;
    int m_animationRepeatCount = 0;
    int m_frame = 0;
    int m_framesShown = 0;
    Timer m_animationTimer;

    void nextFrame();
};

} // namespace pf
