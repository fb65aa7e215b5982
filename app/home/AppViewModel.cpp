/*
 * Serves the app grid's collection view: prepareLayout registers AppCell and makes this model its
 * data source and delegate, and reloadData swaps in new entries and redraws. The position count is
 * rounded up to whole rows of four. Any position past the entries, or holding an entry that ISNull
 * flags or that is not an object, shows as a blank cell and ignores taps.
 */
#include "app/home/AppViewModel.h"

#include "app/common/ISNull.h"
#include "app/home/AppCell.h"
#include "platform/ui/Color.h"

AppViewModel::AppViewModel(pf::CollectionView *collectionView) : m_collectionView(collectionView) {}

// Detaches from the collection view, if it still exists, so it calls nothing on a destroyed model.
AppViewModel::~AppViewModel()
{
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

void AppViewModel::prepareLayout()
{
    if (!m_collectionView)
        return;
    m_collectionView->setScrollEnabled(false);
    m_collectionView->registerClassForCellWithReuseIdentifier<AppCell>(kCellIdentifier);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->setBackgroundColor(pf::Color::whiteColor());
}

void AppViewModel::reloadData(const std::optional<QJsonArray> &data)
{
    // std::nullopt keeps the current entries and only redraws.
    if (data)
        m_data = *data;
    if (m_collectionView)
        m_collectionView->reloadData();
}

int AppViewModel::paddedCount(int entries)
{
    // Rounds up to a multiple of 4: 5 entries give (5 + 3) / 4 × 4 = 8 positions, 4 give 4, and
    // none give 0.
    return (entries + 3) / 4 * 4;
}

int AppViewModel::numberOfItemsInSection(pf::CollectionView *, int)
{
    return paddedCount(int(m_data.size()));
}

pf::CollectionViewCell *AppViewModel::cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                             const pf::IndexPath &indexPath)
{
    auto *cell = static_cast<AppCell *>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const int row = indexPath.row;
    // Padding positions read as undefined and fall into the blank case below.
    const QJsonValue entry = row < m_data.size() ? m_data.at(row) : QJsonValue();
    if (ISNull::isNilOfSender(entry) || !entry.isObject()) {
        cell->clear();
        return cell;
    }
    const QJsonObject item = entry.toObject();
    cell->fill(item.value(QLatin1String("name")).toString(), item.value(QLatin1String("img")).toString());
    return cell;
}

void AppViewModel::didSelectItemAtIndexPath(pf::CollectionView *, const pf::IndexPath &indexPath)
{
    const int row = indexPath.row;
    // Taps on padding positions, or made while no delegate is set, do nothing.
    if (row >= m_data.size() || !m_delegate)
        return;
    const QJsonValue entry = m_data.at(row);
    if (ISNull::isNilOfSender(entry) || !entry.isObject())
        return;
    m_delegate->AppViewSelectItem(entry.toObject());
}
