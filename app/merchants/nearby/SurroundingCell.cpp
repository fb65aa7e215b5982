/*
 * Builds a 320 × 69 list row once, in the constructor: the card picture on the left, name and
 * distance on one line, and a two-line intro under them. showCard fills the row for one card.
 * dequeue is the way in: it takes a queued cell under "SurroundingCell" or makes one with a
 * selected background, then always refills it, so every field is set again on reuse.
 */
#include "app/merchants/nearby/SurroundingCell.h"

#include "app/common/AppStyle.h"
#include "app/common/StringHelper.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <QUrl>

SurroundingCell::SurroundingCell(const QString &reuseIdentifier)
    : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 320, 69));
    pf::View *content = contentView();
    // The name and intro start at x 104, ten past the 84-wide picture at x 10.
    m_cardImg = pf::add(content, new NetImageView(QRectF(10, 8, 84, 53)));
    m_cardImg->setClipsToBounds(true);
    m_cardImg->setCornerRadius(4);
    m_cardName = pf::add(content, new pf::Label(QRectF(104, 8, 150, 20)),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::black(),
                          .font = pf::Font::systemFont(15)});
    // Right-aligned in the 58 points after the 150-wide name, ending at x 312.
    m_cardDistance = pf::add(content, new pf::Label(QRectF(254, 8, 58, 20)),
                             {.background = pf::Color::clear(),
                              .textColor = AppColor::secondaryText(),
                              .font = AppFont::tiny(),
                              .alignment = Qt::AlignRight});
    m_cardContent = pf::add(
        content, new pf::Label(QRectF(104, 30, 206, 32)),
        {.background = pf::Color::clear(), .textColor = pf::Color::darkGray(), .font = AppFont::tiny()});
    m_cardContent->setNumberOfLines(2);
}

SurroundingCell *SurroundingCell::dequeue(pf::TableView *tableView, const SurroundingCard &card)
{
    auto *cell = qobject_cast<SurroundingCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("SurroundingCell")));
    if (!cell) {
        cell = new SurroundingCell;
        cell->setSelectedBackgroundView(new SelectedBgView);
    }
    cell->showCard(card);
    return cell;
}

void SurroundingCell::showCard(const SurroundingCard &card)
{
    // The placeholder and fit setting are applied on every fill, before the URL is checked.
    m_cardImg->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
    m_cardImg->setFitSize(true);
    const QString picture = replyrecord::text(card.frontimageurl);
    // Only a URL that passes StringHelper's image rule is loaded; otherwise no URL is set on this
    // fill.
    if (StringHelper::complyWithTheRulesOfImage(picture))
        m_cardImg->setImageURL(QUrl(picture));
    // Distance is shown as the reply's text with "m" appended, with no unit conversion.
    m_cardDistance->setText(replyrecord::text(card.distance) + QStringLiteral("m"));
    m_cardName->setText(replyrecord::text(card.name));
    m_cardContent->setText(replyrecord::text(card.intro));
}
