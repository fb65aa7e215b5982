// Where the parts of a table lie along its height: the table header, then per section a header, the
// rows and a footer, then the table footer. Plain arithmetic over prefix sums, so lookups by position
// take logarithmic time whatever the number of rows.
#pragma once

#include "platform/ui/IndexPath.h"

#include <QtGlobal>
#include <vector>

namespace pf {

class TableLayout {
public:
    void clear();
    void setTableHeaderHeight(qreal height);
    // Sections are appended in order after the table header.
    void appendSection(qreal headerHeight, const std::vector<qreal> &rowHeights, qreal footerHeight);
    void setTableFooterHeight(qreal height);

    int sectionCount() const { return int(m_sections.size()); }
    int rowCount(int section) const;
    qreal contentHeight() const;
    qreal tableHeaderHeight() const { return m_tableHeader; }
    qreal tableFooterTop() const { return sectionsBottom(); }

    // Tops and heights; an index path or section out of range gives 0.
    qreal rowTop(const IndexPath &path) const;
    qreal rowHeight(const IndexPath &path) const;
    qreal sectionTop(int section) const;
    qreal sectionBottom(int section) const;
    qreal headerHeight(int section) const;
    qreal footerTop(int section) const;
    qreal footerHeight(int section) const;

    // The rows that overlap [top, bottom), in order.
    std::vector<IndexPath> rowsBetween(qreal top, qreal bottom) const;
    // The sections that overlap [top, bottom).
    std::vector<int> sectionsBetween(qreal top, qreal bottom) const;
    // The row at `y`, or an invalid path (a header, a footer, or outside the rows).
    IndexPath rowAt(qreal y) const;

private:
    struct Section {
        qreal top = 0;
        qreal header = 0;
        std::vector<qreal> rowTops; // size rows + 1, the last is where the footer starts
        qreal footer = 0;
    };
    qreal sectionsBottom() const;
    int firstSectionEndingAfter(qreal y) const;

    qreal m_tableHeader = 0;
    qreal m_tableFooter = 0;
    std::vector<Section> m_sections;
};

} // namespace pf
