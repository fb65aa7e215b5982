// An on/off switch; a tap flips it and sends ValueChanged.
#pragma once

#include "platform/ui/Control.h"

namespace pf {

class Switch : public Control {
    Q_OBJECT
public:
    static constexpr QSizeF kSize{51, 31};

    // Switches are always 51 × 31; the frame's origin is kept.
    explicit Switch(const QRectF &frame = {});

    bool isOn() const { return m_on; }
    // Sets the value without sending ValueChanged.
    void setOn(bool on, bool animated = false);
    Color onTintColor() const { return m_onTint; }
    void setOnTintColor(const Color &color);

    QSizeF sizeThatFits(const QSizeF &) const override { return kSize; }
    void touchesEnded(const QPointF &point) override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    bool m_on = false;
    Color m_onTint = Color::rgb255(76, 217, 100);
};

} // namespace pf
