// A row (or item) of a section in a table or collection view.
#pragma once

#include <QHashFunctions>
#include <compare>

namespace pf {

struct IndexPath {
    int section = -1;
    int row = -1;

    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }
    bool isValid() const { return section >= 0 && row >= 0; }

    auto operator<=>(const IndexPath &) const = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}

} // namespace pf
