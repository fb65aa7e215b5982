/*
 * Places a 40 × 40 icon centred in the 80-point width (20 + 40 + 20) with the name in the 20
 * points under it, and draws one-point rules as coloured labels down the left edge and along the
 * bottom, so neighbouring cells share grid lines. fill and clear change only the name and the
 * picture.
 */
#include "app/home/AppCell.h"

#include "app/common/StringHelper.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace {

const QString kPlaceholder = QStringLiteral("cardImage_no_bg.png");
} // namespace

AppCell::AppCell(const QRectF &frame) : pf::CollectionViewCell(frame)
{
    m_itemImage = new NetImageView(QRectF(20, 5, 40, 40));
    m_itemImage->setPlaceholderImage(pf::Image::named(kPlaceholder));
    contentView()->addSubview(m_itemImage);
    m_lblName = new pf::Label(QRectF(0, 50, 80, 20));
    m_lblName->setFont(pf::Font::systemFont(13));
    m_lblName->setTextColor(pf::Color::black());
    m_lblName->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_lblName);
    const pf::Color line = pf::Color::rgb255(240, 240, 242);
    auto *leftLine = new pf::Label(QRectF(0, 0, 1, 70));
    leftLine->setBackgroundColor(line);
    contentView()->addSubview(leftLine);
    auto *bottomLine = new pf::Label(QRectF(0, 69, 80, 1));
    bottomLine->setBackgroundColor(line);
    contentView()->addSubview(bottomLine);
}

void AppCell::fill(const QString &name, const QString &img)
{
    m_lblName->setText(name);
    // A rejected or empty picture name clears the URL, so a reused cell drops its previous icon
    // for the placeholder.
    if (StringHelper::complyWithTheRulesOfImage(img))
        m_itemImage->setImageURL(QUrl(img));
    else
        m_itemImage->setImageURL(QUrl());
}

void AppCell::clear()
{
    m_lblName->setText(QString());
    m_itemImage->setImageURL(QUrl());
}
