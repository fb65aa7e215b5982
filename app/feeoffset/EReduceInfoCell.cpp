/*
 * Builds the fund row's card once, when the cell is made: a background image inset 5 points each
 * side and 20 points down, four hairlines and five stacked grey labels. setLines then only changes
 * the texts, so a reused cell keeps its layout.
 */
#include "app/feeoffset/EReduceInfoCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

EReduceInfoCell::EReduceInfoCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    const qreal w = pf::Screen::bounds().width();
    auto *card = pf::add(contentView(), new pf::ImageView(QRectF(5, 20, w - 10, 200)));
    card->setImage(pf::Image::named(QStringLiteral("addressBg_2@2x.png")));
    // The hairlines at 39, 79, 119 and 159 fall just under each 39-point label (label i starts at
    // 40·i), which splits the 200-point card into five bands.
    for (qreal y : {39.0, 79.0, 119.0, 159.0})
        pf::add(card, new pf::ImageView(QRectF(0, y, w - 10, 1)))
            ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    for (int i = 0; i < 5; ++i) {
        m_labels[i] = pf::add(card, new pf::Label(QRectF(5, 40 * i, w - 20, 39)),
                              {.background = pf::Color::clear(),
                               .textColor = pf::Color::gray(),
                               .font = pf::Font::systemFont(15)});
        m_labels[i]->setNumberOfLines(0);
    }
}

void EReduceInfoCell::setLines(const QStringList &lines)
{
    for (int i = 0; i < 5; ++i) {
        // lines.value(i) gives an empty text past the list's end, so a short or empty list blanks
        // the remaining labels.
        if (m_labels[i])
            m_labels[i]->setText(lines.value(i));
    }
}
