// A button: a title, an image and a background image per state (normal, highlighted, selected,
// disabled), falling back to the normal state's.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <map>

namespace pf {

class Button : public Control {
    Q_OBJECT
public:
    explicit Button(const QRectF &frame = {});

    void setTitle(const QString &title, int state = Normal);
    QString titleForState(int state) const;
    void setTitleColor(const Color &color, int state = Normal);
    Color titleColorForState(int state) const;
    void setImage(const Image &image, int state = Normal);
    Image imageForState(int state) const;
    void setBackgroundImage(const Image &image, int state = Normal);
    Image backgroundImageForState(int state) const;

    QString currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    Image currentImage() const { return imageForState(state()); }
    Image currentBackgroundImage() const { return backgroundImageForState(state()); }

    Font font() const { return m_font; }
    void setFont(const Font &font);
    Qt::Alignment contentHorizontalAlignment() const { return m_alignment; }
    void setContentHorizontalAlignment(Qt::Alignment alignment);
    // Darkens the image while pressed (on by default).
    bool adjustsImageWhenHighlighted() const { return m_adjustsHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsHighlighted = adjusts; }

    QSizeF sizeThatFits(const QSizeF &size) const override;
    QString shownText() const override { return currentTitle(); }
    // Where the image and the title go within the content rectangle; a screen may place them otherwise.
    virtual QRectF imageRectForContentRect(const QRectF &contentRect) const;
    virtual QRectF titleRectForContentRect(const QRectF &contentRect) const;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    template <class T> static T lookup(const std::map<int, T> &values, int state, const T &fallback);
    QSizeF titleSize() const;

    std::map<int, QString> m_titles;
    std::map<int, Color> m_titleColors;
    std::map<int, Image> m_images;
    std::map<int, Image> m_backgrounds;
    Font m_font = Font::systemFont(15);
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    bool m_adjustsHighlighted = true;
};

} // namespace pf
