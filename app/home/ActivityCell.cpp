/*
 * Draws an activity block as a title row with an orange marker, a grey separator at the bottom and
 * a non-scrolling collection view of ActivityItemCell pictures between them. setup stores the
 * block, picks a flow or mosaic layout from the layout number that layoutFor derives, and reloads.
 * The collection view then asks this cell, as its data source, delegate and mosaic delegate, for
 * counts, cells, block sizes and insets, all read from the block's "attr" array. A tap hands the
 * tapped entry to the delegate.
 */
#include "app/home/ActivityCell.h"

#include "app/common/DictionaryAccessors.h"
#include "app/common/StringHelper.h"
#include "app/home/ActivityItemCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <QJsonArray>

namespace {

// The marker's single colour, which setup applies again on every reuse.
const pf::Color kMarker = pf::Color::orangeColor();

// A number the server may send as a number or as text; `fallback` when missing.
int numberOf(const QJsonObject &block, const char *key, int fallback)
{
    const QJsonValue value = block.value(QLatin1String(key));
    // A missing key and an explicit null both give `fallback`; any other value goes through
    // integerValue.
    if (value.isUndefined() || value.isNull())
        return fallback;
    return integerValue(value);
}

// Four items of 76 fit one row of the initial 320-point width (2 + 4 × 76 + 2 = 308), with no
// fixed gap between items and 2 points between rows.
std::unique_ptr<pf::CollectionViewFlowLayout> flowLayout(QSizeF itemSize)
{
    auto flow = std::make_unique<pf::CollectionViewFlowLayout>();
    flow->setItemSize(itemSize);
    flow->setScrollDirection(pf::CollectionViewFlowLayout::ScrollDirection::Vertical);
    flow->setSectionInset({2, 2, 2, 2});
    flow->setMinimumInteritemSpacing(0);
    flow->setMinimumLineSpacing(2);
    return flow;
}

} // namespace

ActivityCell::ActivityCell(Style style, const QString &reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier)
{
    prepareView();
}

// Detaches the collection view, and the mosaic when one is its layout, so neither calls back into
// an object being destroyed; the check skips this when the view is already gone.
ActivityCell::~ActivityCell()
{
    if (m_cv) {
        m_cv->setDataSource(nullptr);
        m_cv->setDelegate(nullptr);
        if (auto *mosaic = dynamic_cast<pf::CollectionViewMosaicLayout *>(m_cv->collectionViewLayout()))
            mosaic->setDelegate(nullptr);
    }
}

void ActivityCell::prepareView()
{
    m_lblTitleColor = new pf::Label;
    m_lblTitleColor->setBackgroundColor(kMarker);
    contentView()->addSubview(m_lblTitleColor);
    m_lblTitle = new pf::Label;
    m_lblTitle->setFont(pf::Font::systemFont(14));
    m_lblTitle->setTextColor(pf::Color::black());
    contentView()->addSubview(m_lblTitle);
    m_sep = new pf::Label;
    m_sep->setBackgroundColor(pf::Color::rgb255(224, 224, 224));
    contentView()->addSubview(m_sep);

    // Starts with a flow layout of 76 × 80 items until setup replaces it to match the block.
    m_cv = new pf::CollectionView(QRectF(0, 20, 320, 85), flowLayout({76, 80}));
    m_cv->setScrollEnabled(false);
    m_cv->registerClassForCellWithReuseIdentifier<ActivityItemCell>(kItemIdentifier);
    m_cv->setDataSource(this);
    m_cv->setDelegate(this);
    m_cv->setBackgroundColor(pf::Color::whiteColor());
    addSubview(m_cv);
}

unsigned ActivityCell::layoutFor(const QJsonObject &block)
{
    // A missing "model" or "select" counts as 1, so a block with neither gives layout 1 and model
    // 4 alone gives 5; pairs not listed, such as model 3 with select 3, also fall back to 1.
    const int model = numberOf(block, "model", 1);
    const int select = numberOf(block, "select", 1);
    if (model == 4 && select == 2)
        return 6;
    if (model == 4 && select == 1)
        return 5;
    if (model == 3 && select == 2)
        return 4;
    if (model == 3 && select == 1)
        return 3;
    if (model == 2)
        return 2;
    return 1;
}

void ActivityCell::setup(unsigned layout, const QJsonObject &data)
{
    m_layout = layout;
    m_data = data;
    // A block without "title" leaves the label's text as it was; toVariant lets a numeric title
    // print as text.
    if (data.contains(QLatin1String("title")))
        m_lblTitle->setText(data.value(QLatin1String("title")).toVariant().toString());
    // Every tint gives the orange marker.
    m_lblTitleColor->setBackgroundColor(kMarker);
    switch (layout) {
    case 1:
        // Layout 1 is one 316-point picture per row (320 less the 2-point inset on each side);
        // layout 2 fits two of 156 and layout 5 four of 76.
        m_cv->setCollectionViewLayout(flowLayout({316, 80}));
        break;
    case 2:
        m_cv->setCollectionViewLayout(flowLayout({156, 80}));
        break;
    case 5:
        m_cv->setCollectionViewLayout(flowLayout({76, 80}));
        break;
    // Layouts 3, 4 and 6, and any other number, use a mosaic of 80 × 40 blocks whose sizes and
    // insets this cell supplies.
    default: {
        auto mosaic = std::make_unique<pf::CollectionViewMosaicLayout>();
        mosaic->setBlockPixels({80, 40});
        mosaic->setDelegate(this);
        m_cv->setCollectionViewLayout(std::move(mosaic));
        break;
    }
    }
    m_cv->reloadData();
}

QJsonArray ActivityCell::entries() const
{
    const QJsonValue attr = m_data.value(QLatin1String("attr"));
    // A missing or non-array "attr" yields no entries, so the grid shows nothing.
    return attr.isArray() ? attr.toArray() : QJsonArray();
}

void ActivityCell::layoutSubviews()
{
    pf::TableViewCell::layoutSubviews();
    const QSizeF content = contentView()->bounds().size();
    m_lblTitleColor->setFrame(QRectF(0, 0, 5, 20));
    m_lblTitle->setFrame(QRectF(15, 0, content.width() - 15, 20));
    m_sep->setFrame(QRectF(0, content.height() - 5, content.width(), 5));
    // The collection view fills the gap between the 20-point title row and the 5-point separator:
    // in a content height of 130 it spans y 20 to 125.
    m_cv->setFrame(QRectF(0, 20, bounds().width(), content.height() - 20 - 5));
}

int ActivityCell::numberOfItemsInSection(pf::CollectionView *, int)
{
    return int(entries().size());
}

pf::CollectionViewCell *ActivityCell::cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                             const pf::IndexPath &indexPath)
{
    auto *cell = static_cast<ActivityItemCell *>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kItemIdentifier, indexPath));
    const QJsonObject entry = entries().at(indexPath.row).toObject();
    // Only entries carrying "bg" touch the picture; the URL is set when StringHelper accepts it
    // and cleared otherwise, so the placeholder shows.
    if (entry.contains(QLatin1String("bg"))) {
        cell->itemImage()->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
        cell->itemImage()->setFitSize(true);
        const QString bg = entry.value(QLatin1String("bg")).toString();
        cell->itemImage()->setImageURL(StringHelper::complyWithTheRulesOfImage(bg) ? QUrl(bg) : QUrl());
    }
    cell->lblTitle()->setText(entry.value(QLatin1String("bname")).toVariant().toString());
    cell->subTitle()->setText(entry.value(QLatin1String("sname")).toVariant().toString());
    return cell;
}

void ActivityCell::didSelectItemAtIndexPath(pf::CollectionView *, const pf::IndexPath &indexPath)
{
    const QJsonArray items = entries();
    // The delegate is not held and may be unset, and the row is checked against the current
    // entries before it is read.
    if (m_delegate && indexPath.row < items.size())
        m_delegate->activityCellSelect(items.at(indexPath.row).toObject());
}

QSize ActivityCell::blockSizeForItemAtIndexPath(pf::CollectionView *, pf::CollectionViewMosaicLayout *,
                                                const pf::IndexPath &indexPath)
{
    // Blocks across and down of the first three pictures; later ones take one block.
    static const QSize kSizes[][3] = {
        {{2, 2}, {2, 1}, {2, 1}}, // layout 3
        {{2, 1}, {2, 2}, {2, 1}}, // layout 4
        {{2, 2}, {2, 1}, {1, 1}}, // layout 6
    };
    // Rows 0 to 2 read the table row for the current layout: layout 4, row 1 gives 2 × 2 blocks, a
    // 160 × 80 picture.
    const int row = indexPath.row;
    if (row > 2)
        return {1, 1};
    switch (m_layout) {
    case 3:
        return kSizes[0][row];
    case 4:
        return kSizes[1][row];
    case 6:
        return kSizes[2][row];
    default:
        return {1, 1};
    }
}

pf::EdgeInsets ActivityCell::insetsForItemAtIndexPath(pf::CollectionView *, pf::CollectionViewMosaicLayout *,
                                                      const pf::IndexPath &)
{
    // Every item gets the same insets, whatever its position.
    return {2, 2, 0, 2};
}
