// Shows a picture in its bounds: stretched, fitted, filled or centred.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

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
};

} // namespace pf
