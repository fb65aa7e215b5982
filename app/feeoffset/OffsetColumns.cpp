/*
 * Lays out equal-width columns for a row or title bar and returns their labels in left-to-right
 * order for the caller to fill.
 */
#include "app/feeoffset/OffsetColumns.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

QList<pf::Label *> OffsetColumns::add(pf::View *parent, int count, qreal height, std::optional<qreal> size)
{
    // For example, a 320-wide screen with 4 columns gives width 80 and labels at x 0, 80, 160 and
    // 240; a count of zero adds nothing and returns an empty list.
    const qreal w = pf::Screen::bounds().width() / qreal(count);
    QList<pf::Label *> labels;
    for (int i = 0; i < count; ++i) {
        auto *label = pf::add(parent, new pf::Label(QRectF(w * i, 0, w, height)),
                              {.background = pf::Color::clear(), .alignment = Qt::AlignHCenter});
        if (size)
            label->setFont(pf::Font::systemFont(*size));
        labels.append(label);
        // Separators go at each column's left edge except the first, so count columns get count−1
        // lines.
        if (i > 0)
            pf::add(parent, new pf::ImageView(QRectF(w * i, 0, 1, height)))
                ->setImage(pf::Image::named(QStringLiteral("line_shu.png")));
    }
    return labels;
}
