// A label that draws a one-point line over, through or under its text, as wide as the text (a
// struck-through old price, for example).
#pragma once

#include "platform/ui/Label.h"

class UICustomLineLabel : public pf::Label {
    Q_OBJECT
public:
    enum LineType { LineTypeNone = 0, LineTypeUp = 1, LineTypeMiddle = 2, LineTypeDown = 3 };

    explicit UICustomLineLabel(const QRectF &frame = {}, const QString &text = {});

    // Any other non-zero value draws like LineTypeUp.
    int lineType() const { return m_lineType; }
    void setLineType(int type);
    // Only a colour of red, green and blue sets the line's colour; a grey keeps the text colour, which
    // is what the text was drawn with.
    pf::Color lineColor() const { return m_lineColor; }
    void setLineColor(const pf::Color &color);

    // Where the line goes in a label of `size`, or an empty rectangle for no line.
    QRectF lineRect(QSizeF size) const;
    // The colour the line is filled with.
    pf::Color lineFillColor() const;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    int m_lineType = LineTypeNone;
    pf::Color m_lineColor;
};
