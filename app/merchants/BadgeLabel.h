// A round count badge drawn by a label: its own background is the badge's fill, it is never narrower
// than high and sizes itself to its text, with an optional white border, a drop shadow and a gloss (one
// gradient view over it, made the first time it is asked for).
#pragma once

#include "app/views/GradientLayer.h"
#include "platform/ui/Label.h"

#include <QPointer>

class BadgeLabel : public pf::Label {
    Q_OBJECT
public:
    explicit BadgeLabel(const QRectF &frame = {});

    // 0: red with border, shadow and gloss; 1: grey-blue without them, at least 30 points wide; the text
    // turns white whatever the style.
    void setStyle(int style);
    void setText(const QString &text);
    qreal minWidth() const { return m_minWidth; }
    void setMinWidth(qreal width) { m_minWidth = width; }

    bool hasBorder() const { return borderWidth() > 0; }
    void setHasBorder(bool border);
    bool hasShadow() const { return shadow().opacity != 0 && !clipsToBounds(); }
    void setHasShadow(bool shadow);
    bool hasGloss() const;
    void setHasGloss(bool gloss);

    // A clear colour changes nothing.
    void setBackgroundColor(const pf::Color &color);

    QSizeF sizeThatFits(const QSizeF &size) const override;
    QRectF textRectForBounds(const QRectF &bounds) const override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;
    void frameChanged() override;

private:
    void initBadge();

    QPointer<GradientLayer> m_gloss;
    qreal m_minWidth = 0;
};
