/*
 * Builds an 80-point row once in the constructor: labels at x 80 beside a 60-point image, and a
 * one-point separator at y 79. fill sets the entry's picture and texts, and refreshCell and
 * restoreCell shift both labels between x 15 and x 80.
 */
#include "app/community/LotteryListCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/ViewProps.h"

LotteryListCell::LotteryListCell() : pf::TableViewCell(pf::TableViewCell::Style::Default, kIdentifier)
{
    pf::View *content = contentView();
    setBackgroundColor(pf::Color::whiteColor());
    m_titleImage = pf::add(content, new pf::ImageView(QRectF(10, 10, 60, 60)));
    m_titleLable = pf::add(content, new pf::Label(QRectF(kLabelX, 15, 225, 24)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::bodyText(),
                            .font = pf::Font::boldSystemFont(16)});
    m_detailLable = pf::add(
        content, new pf::Label(QRectF(kLabelX, 44, 225, 20)),
        {.background = pf::Color::clear(), .textColor = AppColor::secondaryText(), .font = AppFont::note()});
    pf::add(content, new pf::View(QRectF(0, 79, 320, 1)), {.background = AppColor::fieldBorder()});
}

void LotteryListCell::fill(const TheLotteryListModel &entry)
{
    // An empty image name shows no picture, so a reused cell doesn't keep the previous entry's
    // image.
    m_titleImage->setImage(entry.imageName.isEmpty() ? pf::Image() : pf::Image::named(entry.imageName));
    m_titleLable->setText(entry.tilte);
    m_detailLable->setText(entry.detail);
}

void LotteryListCell::moveLabelsTo(qreal x)
{
    for (pf::Label *label : {m_titleLable.data(), m_detailLable.data()}) {
        QRectF frame = label->frame();
        // Only the left edge moves; each label's width and height stay as built.
        frame.moveLeft(x);
        label->setFrame(frame);
    }
}

void LotteryListCell::refreshCell()
{
    moveLabelsTo(15);
}

void LotteryListCell::restoreCell()
{
    moveLabelsTo(kLabelX);
}
